/*
 * Reads typed values from the stored argument pairs and writes text to standard output.
 * setArguments must run before the readers, since they search g_arguments through ReadRaw and
 * Lookup. On top of these lie readers for plain text, integers, bounded choices and base64 text,
 * and most getCmd methods only join a key to one of them. A reader sets its output only on
 * success, so a default the caller put there beforehand survives a return of 1.
 */
#include "prompthost-core/AppUtils.h"

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>

#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Utf8.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {
namespace {

namespace Key = OrvDialogs::HostProtocol::Key;

// Owns the strings that the views from Lookup point into; replacing them through setArguments
// invalidates earlier views.
std::vector<std::string> g_arguments;

constexpr unsigned kLanguageCount = 3;
constexpr unsigned kIconCount = 3;
constexpr unsigned kButtonCount = 2;

// A key as the log names it: without its dash.
std::string_view Name(std::string_view key) { return key.substr(1); }

// The value after the key; keys sit at even positions, so a value that begins with a dash is still a value.
std::optional<std::string_view> Lookup(std::string_view key) {
  // The bound leaves out a last key that has no value after it. Only the first pair with the key
  // counts: if its value is empty, a later pair with the same key is not looked at.
  for (std::size_t i = 0; i + 1 < g_arguments.size(); i += 2) {
    if (g_arguments[i] == key) {
      if (g_arguments[i + 1].empty()) {
        return std::nullopt;
      }
      return g_arguments[i + 1];
    }
  }
  return std::nullopt;
}

// The key must have at least one character, as Name calls substr(1), which throws on an empty
// view.
void LogNotFound(std::string_view key) { HostLog::LogLine(FormatText("object %@ not found", {Name(key)})); }

int ReadRaw(std::string_view key, std::string_view& value, bool logAbsence = true) {
  const std::optional<std::string_view> found = Lookup(key);
  if (!found) {
    if (logAbsence) {
      LogNotFound(key);
    }
    return 1;
  }
  value = *found;
  return 0;
}

int ReadNumber(std::string_view key, std::int32_t& number) {
  std::string_view text;
  if (ReadRaw(key, text) != 0) {
    return 1;
  }
  // Presence is the only test here: "abc" is read as 0 and still counts as success.
  number = AppUtils::ParseInteger(text);
  return 0;
}

// Numbers compared as unsigned, so that negative ones are out of range too.
int ReadChoice(std::string_view key, unsigned count, const char* unknownFormat, int& choice) {
  std::int32_t number = 0;
  if (ReadNumber(key, number) != 0) {
    return 1;
  }
  // With a count of 3, the number 2 passes and 3 is refused; -1 becomes 4294967295 and is refused
  // as well.
  if (static_cast<std::uint32_t>(number) >= count) {
    HostLog::LogLine(FormatText(unknownFormat, {std::int64_t{number}}));
    return 1;
  }
  choice = number;
  return 0;
}

int ReadIndex(std::string_view key, std::uint32_t& index) {
  std::int32_t number = 0;
  if (ReadNumber(key, number) != 0) {
    return 1;
  }
  // The conversion wraps modulo 2^32, so "-1" becomes 4294967295; no range is checked at this
  // level.
  index = static_cast<std::uint32_t>(number);
  return 0;
}

int ReadBase64Text(std::string_view key, std::string& text) {
  std::string_view encoded;
  if (ReadRaw(key, encoded) != 0) {
    return 1;
  }
  std::string decoded = OrvDialogs::Base64::DecodeSkippingForeign(encoded);
  if (!OrvDialogs::IsValidUtf8(decoded)) {
    HostLog::LogLine(FormatText("value of %@ is not valid UTF-8", {Name(key)}));
    return 1;
  }
  text = std::move(decoded);
  return 0;
}

}  // namespace

void AppUtils::setArguments(std::vector<std::string> arguments) { g_arguments = std::move(arguments); }

void AppUtils::writeToStdout(std::string_view text) {
  while (!text.empty()) {
    // write may take only part of the text, so the loop drops what was written and sends the rest.
    // After an interrupted call nothing is dropped and the same bytes are tried again.
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Zero ends the loop too, as it could otherwise go round without progress.
    if (written <= 0) {
      return;  // the reader has gone; the exit status still tells the outcome
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

int AppUtils::getCmdText(std::string_view key, std::string& value) {
  std::string_view text;
  if (ReadRaw(key, text) != 0) {
    return 1;
  }
  if (!OrvDialogs::IsValidUtf8(text)) {
    HostLog::LogLine(FormatText("value of %@ is not valid UTF-8", {Name(key)}));
    return 1;
  }
  value = text;
  return 0;
}

int AppUtils::getCmdWindow(std::string& window) { return getCmdText(Key::kWindow, window); }

int AppUtils::getCmdLanguage(int& language) {
  return ReadChoice(Key::kLanguage, kLanguageCount, "unknown language number %d", language);
}

int AppUtils::getCmdMessage(std::string& message) { return getCmdText(Key::kMessage, message); }
int AppUtils::getCmdInfo(std::string& info) { return getCmdText(Key::kInfo, info); }
int AppUtils::getCmdIcon(int& icon) { return ReadChoice(Key::kIcon, kIconCount, "unknown icon number %d", icon); }

int AppUtils::getCmdButton(int& button) {
  return ReadChoice(Key::kButton, kButtonCount, "unknown button number %d", button);
}

int AppUtils::getCmdFileFilter(std::string& filter) {
  std::string_view text;
  // The steps of getCmdText are repeated here because that method would log the absence; a filter
  // that is present but not UTF-8 is still logged.
  if (ReadRaw(Key::kFileFilter, text, /*logAbsence=*/false) != 0) {
    return 1;
  }
  if (!OrvDialogs::IsValidUtf8(text)) {
    HostLog::LogLine(FormatText("value of %@ is not valid UTF-8", {Name(Key::kFileFilter)}));
    return 1;
  }
  filter = text;
  return 0;
}

int AppUtils::getCmdDefaultFilename(std::string& filename) { return getCmdText(Key::kFileName, filename); }
int AppUtils::getCmdCertificate(std::string& certificate) { return getCmdText(Key::kCertificate, certificate); }
int AppUtils::getCmdData(std::string& data) { return ReadBase64Text(Key::kData, data); }
int AppUtils::getCmdRtf(std::string& rtf) { return ReadBase64Text(Key::kRtf, rtf); }
int AppUtils::getCmdHashAlg(std::string& hashAlg) { return getCmdText(Key::kHashAlg, hashAlg); }
int AppUtils::getCmdHashVal(std::string& hashVal) { return getCmdText(Key::kHashValue, hashVal); }
int AppUtils::getCmdVersion(std::string& version) { return getCmdText(Key::kVersion, version); }
int AppUtils::getCmdSelectedCert(std::uint32_t& index) { return ReadIndex(Key::kSelectedCert, index); }
int AppUtils::getCmdCerts(std::string& certs) { return getCmdText(Key::kCertificates, certs); }
int AppUtils::getCmdSelectedItem(std::uint32_t& index) { return ReadIndex(Key::kSelectedItem, index); }
int AppUtils::getCmdItems(std::string& items) { return getCmdText(Key::kItems, items); }

std::int32_t AppUtils::ParseInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // 2147483648, the magnitude of the smallest 32-bit integer and one more than the largest.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Clamping at each digit keeps the intermediate value at or below 21474836489, so the 64-bit
    // arithmetic cannot overflow however many digits follow.
    magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
  }
  // "-2147483648" keeps its full magnitude, while "2147483648" is cut to 2147483647, so the cast
  // below loses nothing.
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

}  // namespace PromptHost
