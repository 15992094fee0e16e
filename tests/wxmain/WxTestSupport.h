// Helpers for window tests run under the test main of this folder.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace OrvTest {

// Lets the toolkit handle events (paint, size, timers) for about `duration`.
void RunEventsFor(std::chrono::milliseconds duration);

// Lets the toolkit handle events until `condition` holds; false when it still does not after `bound`.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(10));

// The rectangles of a top-level window's bounding shape as the X server holds them, found by the
// window's title (make it unique). Empty when no such window or no shape is set.
std::vector<wxRect> ServerShapeOf(const std::string& title);

// Whether `point` lies inside any of `rectangles`.
bool Covers(const std::vector<wxRect>& rectangles, const wxPoint& point);

}  // namespace OrvTest
