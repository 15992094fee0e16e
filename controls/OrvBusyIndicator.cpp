#include "controls/OrvBusyIndicator.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include "controls/ArcAngle.h"

namespace OrvSignerDlg::wxExtensions {

OrvBusyIndicator::OrvBusyIndicator(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kSize, kSize), 0, "panel"),
      m_timer(this),
      m_progressionColour(GetDefaultProgressionColor()),
      m_emptyProgressionColour(GetDefaultEmptyProgressionColor()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BindEvents();
  m_lastTick = Clock::now();
  m_timer.Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
}

OrvBusyIndicator::~OrvBusyIndicator() { m_timer.Stop(); }

void OrvBusyIndicator::BindEvents() {
  Bind(wxEVT_PAINT, &OrvBusyIndicator::OnPaint, this);
  // Painting is buffered and covers the whole window; erasing first would only flicker.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_TIMER, &OrvBusyIndicator::OnArcTimer, this, m_timer.GetId());
}

wxColour OrvBusyIndicator::GetDefaultProgressionColor() { return wxColour(39, 117, 189); }

wxColour OrvBusyIndicator::GetDefaultEmptyProgressionColor() { return wxColour(187, 187, 187); }

void OrvBusyIndicator::SetProgressionColor(const wxColour& colour) {
  m_progressionColour = colour;
  Refresh(true);
}

void OrvBusyIndicator::SetEmptyProgressionColor(const wxColour& colour) {
  m_emptyProgressionColour = colour;
  Refresh(true);
}

wxSize OrvBusyIndicator::DoGetBestSize() const { return wxSize(kSize, kSize); }

void OrvBusyIndicator::Tick(Clock::time_point now) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_lastTick);
  m_lastTick = now;
  m_angle = AdvanceArcAngle(m_angle, elapsed, m_speed);
  Refresh(true);
}

void OrvBusyIndicator::OnArcTimer(wxTimerEvent&) { Tick(Clock::now()); }

void OrvBusyIndicator::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc->SetInterpolationQuality(wxINTERPOLATION_BEST);

  const wxSize size = GetSize();
  // The square around the ring takes the colour of what surrounds it.
  const wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
  gc->SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
  gc->SetPen(*wxTRANSPARENT_PEN);
  gc->DrawRectangle(0, 0, size.x, size.y);

  // Only the width is used: a non-square window gets a circle fitted to its width.
  const double diameter = size.x - 2;
  gc->SetPen(wxPen(m_emptyProgressionColour, 2, wxPENSTYLE_SOLID));
  gc->DrawEllipse(1, 1, diameter, diameter);

  gc->SetPen(wxPen(m_progressionColour, 2, wxPENSTYLE_SOLID));
  wxGraphicsPath arc = gc->CreatePath();
  const double radius = diameter / 2;
  arc.AddArc(1 + radius, 1 + radius, radius, DegreesToRadians(m_angle),
             DegreesToRadians(m_angle + kArcDegrees), true);
  gc->DrawPath(arc);
}

}  // namespace OrvSignerDlg::wxExtensions
