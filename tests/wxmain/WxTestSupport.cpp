/*
 * Pumps the active wx event loop from inside a test and counts the events that pass through it, so
 * a test can wait for an effect instead of sleeping. The waits all rest on RunEventsFor, and
 * painting and xdotool input are recognised by counts that a global event filter keeps. An event
 * loop must already be active when these helpers pump events. The shape query instead asks the X
 * server over a connection of its own.
 */
#include "WxTestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace OrvTest {

void RunEventsFor(std::chrono::milliseconds duration) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    // Blocks for at most 5 ms when nothing is queued, so the loop neither spins nor overruns
    // `duration` by much while idle.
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

// Counts every event the toolkit sends to a window, by type and window; a window's counts go with it.
class EventCounter : public wxEventFilter {
 public:
  EventCounter() { wxEvtHandler::AddFilter(this); }
  ~EventCounter() override { wxEvtHandler::RemoveFilter(this); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;

  int FilterEvent(wxEvent& event) override {
    const auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (window == nullptr) return Event_Skip;
    if (event.GetEventType() == wxEVT_DESTROY) {
      // A later window may get the same address and must not inherit these counts, or
      // WaitUntilPainted would return before its first paint.
      std::erase_if(m_counts, [window](const auto& entry) { return entry.first.second == window; });
    } else {
      ++m_counts[{event.GetEventType(), window}];
      // The null key holds the total over all windows; it outlives destroyed windows, so it never
      // falls between two readings.
      ++m_counts[{event.GetEventType(), nullptr}];
    }
    return Event_Skip;
  }

  long Count(wxEventType type, const wxWindow* window) const {
    const auto found = m_counts.find({type, window});
    return found == m_counts.end() ? 0 : found->second;
  }

 private:
  std::map<std::pair<wxEventType, const wxWindow*>, long> m_counts;
};

// Installed before any test creates a window, so that no first paint goes uncounted.
EventCounter g_counter;

}  // namespace

long EventsSeen(wxEventType type, const wxWindow* window) { return g_counter.Count(type, window); }

bool WaitUntilPainted(const wxWindow& window, std::chrono::milliseconds bound) {
  return WaitFor([&] { return EventsSeen(wxEVT_PAINT, &window) > 0; }, bound);
}

bool Xdotool(const std::string& actions, wxEventType witness, int count, std::chrono::milliseconds bound) {
  // Read before the command runs, since the wait is for a rise: with 12 seen before and `count` 2,
  // it ends at 14.
  const long before = EventsSeen(witness);
  if (std::system(("xdotool " + actions).c_str()) != 0) return false;
  return WaitFor([&] { return EventsSeen(witness) >= before + count; }, bound);
}

void SyncWithServer() {
  // False keeps the events that arrive in the queue, for the loop below to dispatch.
  XSync(wxGetX11Display(), False);
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  while (loop->Pending()) loop->Dispatch();
  loop->ProcessIdle();
}

namespace {

// Searches depth first and returns the first window whose name equals `title`, or 0 when there is
// none.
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
  // A separate connection does not see requests still buffered in the toolkit's own, so call
  // SyncWithServer first after changing a shape.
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

// Right and bottom edges are outside: a rectangle at 0 with width 10 covers x from 0 to 9.
bool Covers(const std::vector<wxRect>& rectangles, const wxPoint& point) {
  return std::any_of(rectangles.begin(), rectangles.end(),
                     [&](const wxRect& r) { return r.Contains(point); });
}

}  // namespace OrvTest
