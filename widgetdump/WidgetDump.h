// A record of every window on the screen for checks that look at the program from outside: with
// ORV_WIDGET_DUMP naming a file, the program rewrites that file a few times a second with one JSON object
// holding each top-level window's tree: class, name, text, place on the screen, best size, and the colours
// the text is drawn in and on. Without the variable nothing runs.
#pragma once

#include <memory>

#include <wx/timer.h>

namespace WidgetDump {

// Starts the record when the environment asks for it; the record stops when the returned timer is
// destroyed, which must happen before the toolkit is cleaned up. Null when not asked for.
std::unique_ptr<wxTimer> StartFromEnvironment();

}  // namespace WidgetDump
