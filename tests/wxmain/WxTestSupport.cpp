#include "WxTestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <memory>

#include <wx/evtloop.h>

namespace OrvTest {

void RunEventsFor(std::chrono::milliseconds duration) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    loop->DispatchTimeout(5);
    while (loop->Pending()) loop->Dispatch();
    loop->ProcessIdle();
  }
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    RunEventsFor(std::chrono::milliseconds(5));
  }
  return true;
}

namespace {

Window FindByTitle(Display* display, Window parent, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, parent, &name) && name) {
    const bool match = title == name;
    XFree(name);
    if (match) return parent;
  }
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i], title);
  if (children) XFree(children);
  return found;
}

}  // namespace

std::vector<wxRect> ServerShapeOf(const std::string& title) {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display) return {};
  const Window window = FindByTitle(display.get(), DefaultRootWindow(display.get()), title);
  if (!window) return {};
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display.get(), window, ShapeBounding, &count, &ordering);
  std::vector<wxRect> result;
  for (int i = 0; i < count; ++i) result.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  if (rects) XFree(rects);
  return result;
}

bool Covers(const std::vector<wxRect>& rectangles, const wxPoint& point) {
  return std::any_of(rectangles.begin(), rectangles.end(),
                     [&](const wxRect& r) { return r.Contains(point); });
}

}  // namespace OrvTest
