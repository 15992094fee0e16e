/*
 * Prefers X11 only with a non-empty display and no chosen backend; an empty choice still counts as
 * a choice.
 */
#include "support/DisplayBackends.h"

namespace OrvUtils {

std::optional<std::string> PreferredDisplayBackends(const char* chosenBackends, const char* x11Display) {
  if (chosenBackends != nullptr || x11Display == nullptr || *x11Display == '\0') {
    return std::nullopt;
  }
  return "x11,*";
}

}  // namespace OrvUtils
