/*
 * Builds the output in a single left-to-right pass over the format, so a placeholder inside an
 * inserted text is copied as it is and takes no argument.
 */
#include "prompthost-core/TextFormat.h"

namespace PromptHost {
namespace {

void Append(std::string& out, const FormatArgument& argument) {
  if (const auto* text = std::get_if<std::string_view>(&argument)) {
    out += *text;
  } else {
    out += std::to_string(std::get<std::int64_t>(argument));
  }
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  std::string out;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char following = i + 1 < format.size() ? format[i + 1] : '\0';
    // The argument's own type decides how it is written, not the letter: %d given a text inserts
    // that text.
    if (c == '%' && (following == '@' || following == 'd')) {
      if (next != arguments.end()) {
        Append(out, *next++);
      }
      ++i;
    } else if (c == '%' && following == '%') {
      out += '%';
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace PromptHost
