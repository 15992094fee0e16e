// Helpers for window tests run under the test main of this folder.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

namespace OrvTest {

// Lets the toolkit handle events (paint, size, timers) for about `duration`.
void RunEventsFor(std::chrono::milliseconds duration);

// Lets the toolkit handle events until `condition` holds; false when it still does not after `bound`.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(10));

// How many events of `type` the toolkit has sent to `window` (to any window when null) since the tests
// began: a test compares it before and after what it caused, to know the toolkit has handled that.
long EventsSeen(wxEventType type, const wxWindow* window = nullptr);

// Lets the toolkit handle events until `window` has been painted: it is on the screen where it says.
bool WaitUntilPainted(const wxWindow& window, std::chrono::milliseconds bound = std::chrono::seconds(10));

// Runs `xdotool <actions>`, then lets the toolkit handle events until `count` more events of `witness`
// (the last of the actions: a key released, a button, a motion) reached windows of this process; false
// when xdotool fails or they do not within `bound`.
bool Xdotool(const std::string& actions, wxEventType witness, int count = 1,
             std::chrono::milliseconds bound = std::chrono::seconds(10));

// A round trip to the X server, then the toolkit handles what it brought: whatever the test caused before
// has reached the server and the events that came of it are handled.
void SyncWithServer();

// The rectangles of a top-level window's bounding shape as the X server holds them, found by the
// window's title (make it unique). Empty when no such window or no shape is set.
std::vector<wxRect> ServerShapeOf(const std::string& title);

// Whether `point` lies inside any of `rectangles`.
bool Covers(const std::vector<wxRect>& rectangles, const wxPoint& point);

}  // namespace OrvTest
