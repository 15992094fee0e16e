/*
 * Reads the threshold with std::stoi and narrows it to eight bits, so "257" passes as 1 and "-1"
 * as 255.
 */
#include "signerdlg/app/CommandLine.h"

#include <cstdint>
#include <stdexcept>

namespace OrvSignerDlg {

std::optional<OrvLog::LogLevel> ParseLogLevel(const std::string& text) {
  try {
    return static_cast<OrvLog::LogLevel>(static_cast<std::uint8_t>(std::stoi(text, nullptr, 10)));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

}  // namespace OrvSignerDlg
