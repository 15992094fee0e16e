#include "prompthost-core/StdinCommands.h"

#include <algorithm>
#include <array>
#include <string>

#include "dialogs-common/HostProtocol.h"

namespace PromptHost {
namespace {

using namespace OrvDialogs::HostProtocol;

constexpr std::string_view kPrefix = Window::kReinsertCard;

const std::array<std::string, 3>& Commands() {
  static const std::array<std::string, 3> commands{CardCommand(Command::kInsert), CardCommand(Command::kRemove),
                                                   CardCommand(Command::kClose)};
  return commands;
}

bool IsCommand(std::string_view text) { return std::ranges::find(Commands(), text) != Commands().end(); }

bool MayGrowIntoCommand(std::string_view text) {
  return std::ranges::any_of(Commands(), [text](std::string_view command) {
    return command.size() > text.size() && command.starts_with(text);
  });
}

// Where the next command may have begun at the end of `text`: the start of its longest tail that is a
// beginning of the prefix, or npos.
std::size_t StartOfCutPrefix(std::string_view text) {
  for (std::size_t start = 1; start < text.size(); ++start) {
    const std::string_view tail = text.substr(start);
    if (tail.size() < kPrefix.size() && kPrefix.starts_with(tail)) {
      return start;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> StdinCommands::Take(std::string_view data) {
  m_pending.append(data);
  std::vector<std::string> texts;
  for (std::size_t next; (next = m_pending.find(kPrefix, 1)) != std::string::npos;) {
    texts.push_back(m_pending.substr(0, next));
    m_pending.erase(0, next);
  }
  // The last text: complete, still growing, followed by the beginning of the next one, or no command.
  if (m_pending.empty() || MayGrowIntoCommand(m_pending)) {
    return texts;
  }
  const std::size_t cut = IsCommand(m_pending) ? std::string::npos : StartOfCutPrefix(m_pending);
  texts.push_back(m_pending.substr(0, cut));
  m_pending.erase(0, cut == std::string::npos ? m_pending.size() : cut);
  return texts;
}

}  // namespace PromptHost
