#pragma once

#include <string>

namespace OrvDialogs {

// The PromptHost executable of a configured path: the path itself when it is an executable file, else
// "<path>/PromptHost" or the application bundle's "<path>/Contents/MacOS/PromptHost". Throws
// std::runtime_error when none of them is an executable file.
std::string FindHostExecutable(const std::string& appPath);

}  // namespace OrvDialogs
