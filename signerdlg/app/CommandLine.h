// Reading the dialog server's command line: log threshold, schemas directory, log file.
#pragma once

#include <optional>
#include <string>

#include "log/OrvLog.h"

namespace OrvSignerDlg {

// Program name plus three arguments.
inline constexpr int kExpectedArgumentCount = 4;

// A decimal integer as the standard conversion reads one (leading white space and a sign allowed,
// trailing text ignored), of which the low eight bits are the level. Empty when the text holds no
// integer or one that does not fit an int.
std::optional<OrvLog::LogLevel> ParseLogLevel(const std::string& text);

}  // namespace OrvSignerDlg
