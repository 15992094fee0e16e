// Which display backends the window toolkit may use. Our windows are shaped and place themselves; an X
// server does both, a Wayland compositor neither (it decides where a window goes, and cuts no outline).
// Under a Wayland session that offers an X server beside it (Xwayland), the X server therefore comes first.
#pragma once

#include <optional>
#include <string>

namespace OrvUtils {

// `chosenBackends` is the user's own choice (GDK_BACKEND), `x11Display` the X display (DISPLAY); either
// may be null. Returns the backends to allow, in order, or nothing to leave the toolkit's own order: when
// the user chose, or when there is no X display to prefer. The others stay allowed as a fallback, for an
// X display that cannot be opened.
std::optional<std::string> PreferredDisplayBackends(const char* chosenBackends, const char* x11Display);

}  // namespace OrvUtils
