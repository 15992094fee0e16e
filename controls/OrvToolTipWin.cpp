/*
 * Shows a popup beside its parent and, with fade-out on, dims it from a recorded start time. Show
 * then sizes and places the popup, starts the timer and records the start; each tick derives the
 * opacity from the time elapsed and finally hides the popup through Show, which stops the timer.
 * Without fade-out, Show only changes visibility, and neither size nor place is set there.
 */
#include "controls/OrvToolTipWin.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/sizer.h>

namespace OrvSignerDlg::wxExtensions {

namespace {
// No border at creation: the popup paints its own.
constexpr int kCreationFlags = 16;
constexpr int kTickMilliseconds = 15;
}  // namespace

OrvToolTipWin::OrvToolTipWin(wxWindow* parent, const std::string& text, OrvToolTipAlign align, bool fadeOut)
    : wxPopupWindow(parent, kCreationFlags),
      m_fadeOut(fadeOut),
      m_align(align),
      m_timer(this),
      m_topLevel(wxGetTopLevelParent(parent)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetWindowStyle(wxBORDER_SIMPLE);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);
  // Has to come before SetText, which writes to this control.
  m_text = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  SetText(text);
  sizer->Add(m_text, 0, wxEXPAND | wxALL, 5);
  BindEvents();
}

OrvToolTipWin::~OrvToolTipWin() {
  m_timer.Stop();
  // Must name the same event, method and object as the Bind call in BindEvents, or the handler is
  // not found.
  if (m_topLevel) m_topLevel->Unbind(wxEVT_MOVE, &OrvToolTipWin::OnParentMove, this);
}

void OrvToolTipWin::BindEvents() {
  Bind(wxEVT_PAINT, &OrvToolTipWin::OnPaint, this);
  Bind(wxEVT_TIMER, &OrvToolTipWin::OnTimerTick, this, m_timer.GetId());
  if (m_topLevel) m_topLevel->Bind(wxEVT_MOVE, &OrvToolTipWin::OnParentMove, this);
}

// SetLabelText escapes ampersands, so "A & B" appears as written. Text that is not valid UTF-8
// converts to an empty string.
void OrvToolTipWin::SetText(const std::string& text) { m_text->SetLabelText(wxString::FromUTF8(text)); }

std::string OrvToolTipWin::GetText() const {
  const wxString label = m_text->GetLabelText();
  const wxScopedCharBuffer utf8 = label.utf8_str();
  if (!utf8) return {};
  return std::string(utf8.data(), utf8.length());
}

void OrvToolTipWin::MoveToParent() {
  const wxWindow* parent = GetParent();
  Move(ToolTipPosition(parent->GetScreenPosition(), parent->GetSize().y, GetSize().y, m_align));
}

// Only the start time moves: the timer keeps its state, and the opacity follows at the next tick.
void OrvToolTipWin::RefreshFadeout() { m_shownAt = Clock::now(); }

bool OrvToolTipWin::Show(bool show) {
  if (!m_fadeOut) return wxPopupWindow::Show(show);
  if (!show) {
    m_timer.Stop();
    return wxPopupWindow::Show(false);
  }
  // Size comes before position, because MoveToParent passes the popup's current height to
  // ToolTipPosition.
  SetClientSize(GetSizer()->GetMinSize());
  MoveToParent();
  // A timer that is always due would starve the toolkit's own redraws and idle work until the
  // tooltip is gone; ticks about sixty times a second fade just as smoothly.
  m_timer.Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
  m_shownAt = Clock::now();
  return wxPopupWindow::Show(true);
}

void OrvToolTipWin::Tick(Clock::time_point now) {
  if (!IsShown()) return;
  // The step depends on elapsed time and not on a count of ticks, so late or dropped timer events
  // do not slow the fade.
  const FadeOutStep step = FadeOutAt(now - m_shownAt);
  m_opacity = step.opacity;
  SetTransparent(step.opacity);
  // Goes through this class's Show so that the timer stops with the popup.
  if (step.hide) Show(false);
}

void OrvToolTipWin::OnTimerTick(wxTimerEvent&) { Tick(Clock::now()); }

void OrvToolTipWin::OnParentMove(wxMoveEvent& event) {
  MoveToParent();
  // Lets the top-level window's other move handlers run as well.
  event.Skip();
}

void OrvToolTipWin::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  const wxSize size = GetSize();
  gc->SetPen(wxPen(m_borderColour, 1, wxPENSTYLE_SOLID));
  gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  // One pixel less each way keeps the right and bottom lines inside: at width 100 the right edge
  // is drawn at x 99.
  gc->DrawRectangle(0, 0, size.x - 1, size.y - 1);
}

}  // namespace OrvSignerDlg::wxExtensions
