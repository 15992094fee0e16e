/*
 * Looks the program up on disk at each call and keeps no result; the first candidate that passes
 * wins.
 */
#include "dialogs-lib/HostExecutable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace OrvDialogs {
namespace {

// A directory can pass the X_OK test too, since there the bit means search permission, so S_ISREG
// must rule it out.
bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindHostExecutable(const std::string& appPath) {
  for (const std::string& candidate :
       {appPath, appPath + "/PromptHost", appPath + "/Contents/MacOS/PromptHost"}) {
    if (IsExecutableFile(candidate)) {
      return candidate;
    }
  }
  throw std::runtime_error("no executable PromptHost at '" + appPath + "'");
}

}  // namespace OrvDialogs
