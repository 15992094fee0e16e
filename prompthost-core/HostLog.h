// The host's own log: a process-wide text, absent until the first line, that travels back base64-encoded
// after "-log" in every answer line. It never holds a secret.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace PromptHost::HostLog {

// Appends the text and a line feed.
void LogLine(std::string_view text);
// "Exception occured:" with the text and the call stack.
void LogException(std::string_view what);
std::optional<std::string> Text();
// Base64 of the log's UTF-8 bytes; empty while nothing was logged.
std::string Base64();
// Forgets everything logged so far (the log is absent again).
void Clear();

}  // namespace PromptHost::HostLog
