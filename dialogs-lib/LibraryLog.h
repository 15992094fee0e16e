// The library's log: what the library and the hosts it started have to say, read by the caller with
// OGD_GetLog. Used under LibraryLock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OrvDialogs {

// Empty until the first line.
extern std::optional<std::string> g_logBuffer;

// Appends the text and a line feed.
void AppendLogLine(std::string_view text);

}  // namespace OrvDialogs
