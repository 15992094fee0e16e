#include "prompthost/AcceptGuard.h"

#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "prompthost/KeyboardClock.h"

namespace PromptHost {
namespace {

// The keys that answer: those that press a button or accept a field or a list row, and Escape.
constexpr std::array<int, 4> kAnsweringKeys{WXK_RETURN, WXK_NUMPAD_ENTER, WXK_SPACE, WXK_ESCAPE};
constexpr int kReleasePollMs = 20;

bool IsAnsweringKey(int key) {
  return std::find(kAnsweringKeys.begin(), kAnsweringKeys.end(), key) != kAnsweringKeys.end();
}

}  // namespace

AcceptGuard::AcceptGuard(wxTopLevelWindow& window, wxWindow* accepting, wxWindow* restingFocus,
                         wxWindow* focusWhenArmed)
    : m_window(window), m_accepting(accepting), m_restingFocus(restingFocus), m_focusWhenArmed(focusWhenArmed) {
  if (m_accepting != nullptr) {
    m_accepting->Disable();
  }
  // A window shown over another may get the keyboard without an activation (no window manager): its
  // delay starts when it is shown.
  m_window.Bind(wxEVT_SHOW, &AcceptGuard::OnShow, this);
  m_window.Bind(wxEVT_ACTIVATE, &AcceptGuard::OnActivate, this);
  m_window.Bind(wxEVT_CHAR_HOOK, &AcceptGuard::OnCharHook, this);
  m_delay.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Arm(); });
  m_releasePoll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ForgetReleasedKeys(); });
}

AcceptGuard::~AcceptGuard() {
  // The window outlives its members while it is taken down.
  m_window.Unbind(wxEVT_SHOW, &AcceptGuard::OnShow, this);
  m_window.Unbind(wxEVT_ACTIVATE, &AcceptGuard::OnActivate, this);
  m_window.Unbind(wxEVT_CHAR_HOOK, &AcceptGuard::OnCharHook, this);
}

void AcceptGuard::OnShow(wxShowEvent& event) {
  event.Skip();
  if (event.IsShown()) {
    StartDelay();
  }
}

void AcceptGuard::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (event.GetActive()) {
    StartDelay();
    return;
  }
  m_active = false;
  m_armed = false;
  m_delay.Stop();
  if (m_accepting != nullptr) {
    m_accepting->Disable();
  }
}

void AcceptGuard::StartDelay() {
  m_active = true;
  m_armed = false;
  if (m_accepting != nullptr) {
    m_accepting->Disable();
  }
  // Taken when we get to the event, which is no earlier than the window was shown or got the keyboard.
  m_activeSince = KeyboardClockNow(m_window);
  for (const int key : kAnsweringKeys) {
    if (wxGetKeyState(static_cast<wxKeyCode>(key))) {
      Hold(key);
    }
  }
  m_delay.StartOnce(static_cast<int>(kDelay.count()));
}

void AcceptGuard::Arm() {
  if (!m_active || m_armed) {
    return;
  }
  m_delay.Stop();
  m_armed = true;
  if (m_accepting != nullptr) {
    m_accepting->Enable();
  }
  if (m_focusWhenArmed != nullptr && m_focusWhenArmed->IsShownOnScreen() &&
      wxWindow::FindFocus() == m_restingFocus) {
    m_focusWhenArmed->SetFocus();
  }
}

void AcceptGuard::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (!m_active) {
    // The keyboard came back without the toolkit saying so (a window over another, without a window
    // manager): the delay starts now.
    StartDelay();
  }
  if (IsAnsweringKey(key)) {
    if (m_held.count(key) != 0) {
      return;
    }
    // Judged by the key's own time, not by when we get to it: a busy start may leave a Return typed at
    // once waiting until after the delay.
    const bool pressedInTheDelay =
        KeyboardClockSpan(m_activeSince, static_cast<std::uint32_t>(event.GetTimestamp())) <
                         static_cast<std::int32_t>(kDelay.count());
    if (pressedInTheDelay) {
      if (key == WXK_ESCAPE) {
        event.Skip();
        return;
      }
      // Neither the press nor its repeats answer, whatever has the keyboard.
      Hold(key);
      return;
    }
    // The key shows that the delay has passed, also when its timer has yet to fire.
    Arm();
  }
  event.Skip();
}

void AcceptGuard::Hold(int key) {
  m_held.insert(key);
  if (!m_releasePoll.IsRunning()) {
    m_releasePoll.Start(kReleasePollMs);
  }
}

void AcceptGuard::ForgetReleasedKeys() {
  for (auto key = m_held.begin(); key != m_held.end();) {
    key = wxGetKeyState(static_cast<wxKeyCode>(*key)) ? std::next(key) : m_held.erase(key);
  }
  if (m_held.empty()) {
    m_releasePoll.Stop();
  }
}

}  // namespace PromptHost
