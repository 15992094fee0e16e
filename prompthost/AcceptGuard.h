// Keeps a window's accepting answer (Yes to a signature, OK to a certificate or a key file) from being given
// by a key meant for another program. A window that pops up and takes the keyboard would otherwise turn a
// Return typed into a chat or a terminal at that moment into a signature. So the accepting button is enabled
// only once the window has had the keyboard for a short delay without interruption, starting anew each time
// it gets the keyboard back; and a key already held down when the window got the keyboard, or pressed
// during the delay (by its own time stamp), is swallowed until it is released, so that neither it nor its
// repeats answer anything. Refusing (No, Cancel, Escape, the close box) is not held back; only Return and
// Space on No wait like any other, as the guard cannot know where a key typed blindly was meant to go.
#pragma once

#include <wx/timer.h>
#include <wx/toplevel.h>

#include <chrono>
#include <cstdint>
#include <set>

namespace PromptHost {

class AcceptGuard {
 public:
  static constexpr std::chrono::milliseconds kDelay{500};

  // `accepting` is disabled until the delay has passed. When it has, and the keyboard focus is still on
  // `restingFocus` (where the window put it, the user has not moved it), the focus goes to
  // `focusWhenArmed`; either may be null. The guard lives as long as the window.
  AcceptGuard(wxTopLevelWindow& window, wxWindow* accepting, wxWindow* restingFocus = nullptr,
              wxWindow* focusWhenArmed = nullptr);
  ~AcceptGuard();
  AcceptGuard(const AcceptGuard&) = delete;
  AcceptGuard& operator=(const AcceptGuard&) = delete;

  // True once the window has had the keyboard for the delay. Every accepting action checks it, also those
  // that do not go through the button (Return in a field, a double click in a list).
  bool Armed() const { return m_armed; }

 private:
  void OnShow(wxShowEvent& event);
  void OnActivate(wxActivateEvent& event);
  void StartDelay();
  void Arm();
  void OnCharHook(wxKeyEvent& event);
  void Hold(int key);
  void ForgetReleasedKeys();

  wxTopLevelWindow& m_window;
  wxWindow* m_accepting;
  wxWindow* m_restingFocus;
  wxWindow* m_focusWhenArmed;
  bool m_active = false;
  bool m_armed = false;
  // When the window got the keyboard, on the clock of key events (prompthost/KeyboardClock.h).
  std::uint32_t m_activeSince = 0;
  wxTimer m_delay;
  wxTimer m_releasePoll;
  // Keys that must be released before they count.
  std::set<int> m_held;
};

}  // namespace PromptHost
