// The clock that stamps key events: the X server's, in milliseconds (it wraps after 49 days). Times taken
// from it compare with a key event's own time stamp however late the program gets to the event.
#pragma once

#include <wx/toplevel.h>

#include <cstdint>

namespace PromptHost {

// Now, on the clock of the display that shows `window`.
std::uint32_t KeyboardClockNow(wxTopLevelWindow& window);

// The milliseconds from `earlier` to `later`, negative when `later` comes first.
inline std::int32_t KeyboardClockSpan(std::uint32_t earlier, std::uint32_t later) {
  return static_cast<std::int32_t>(later - earlier);
}

}  // namespace PromptHost
