// A small popup with a one-line text and a thin border above or below its parent window. It follows
// the parent's top-level window when that moves, and, when asked to, fades out by itself two seconds
// after it is shown.
#pragma once

#include <chrono>
#include <string>

#include <wx/popupwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "controls/ToolTipLogic.h"

namespace OrvSignerDlg::wxExtensions {

class OrvToolTipWin : public wxPopupWindow {
 public:
  using Clock = std::chrono::steady_clock;

  // `text` is UTF-8. With `fadeOut`, Show places and sizes the popup and starts the fade-out.
  OrvToolTipWin(wxWindow* parent, const std::string& text, OrvToolTipAlign align, bool fadeOut);
  ~OrvToolTipWin() override;

  // UTF-8, shown literally (no mnemonics).
  void SetText(const std::string& text);
  // UTF-8; empty if the text cannot be encoded.
  std::string GetText() const;
  wxStaticText* GetTextCtrl() const { return m_text; }

  void SetBorderColour(const wxColour& colour) { m_borderColour = colour; }
  const wxColour& GetBorderColour() const { return m_borderColour; }

  // Places the popup next to its parent.
  void MoveToParent();
  // Starts the fade-out again from now.
  void RefreshFadeout();
  Clock::time_point GetFadeoutStart() const { return m_shownAt; }
  // The opacity the fade-out last set (255 = opaque).
  unsigned char GetOpacity() const { return m_opacity; }
  // Advances the fade-out to `now`, as every timer tick does.
  void Tick(Clock::time_point now);

  bool Show(bool show = true) override;

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnTimerTick(wxTimerEvent& event);
  void OnParentMove(wxMoveEvent& event);

  bool m_fadeOut;
  wxColour m_borderColour = *wxBLACK;
  wxStaticText* m_text;
  OrvToolTipAlign m_align;
  wxTimer m_timer;
  Clock::time_point m_shownAt{};
  unsigned char m_opacity = 255;
  // The window whose moves the popup follows; it outlives the popup, which is one of its descendants.
  wxWindow* m_topLevel;
};

}  // namespace OrvSignerDlg::wxExtensions
