#include "controls/OrvBusyIndicator.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "controls/AccessibleWidget.h"

namespace OrvSignerDlg::wxExtensions {

namespace {

// Only the width is used: a non-square window gets a circle fitted to its width.
double Diameter(const wxSize& size) { return size.x - 2; }

}  // namespace

OrvBusyIndicator::OrvBusyIndicator(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kSize, kSize), 0, "panel"),
      m_timer(this),
      m_progressionColour(GetDefaultProgressionColor()),
      m_emptyProgressionColour(GetDefaultEmptyProgressionColor()) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BindEvents();
  m_lastTick = Clock::now();
  Accessible::SetRole(*this, Accessible::Role::ProgressBar);
  Accessible::SetName(*this, "In progress");
}

OrvBusyIndicator::~OrvBusyIndicator() { m_timer.Stop(); }

void OrvBusyIndicator::BindEvents() {
  Bind(wxEVT_PAINT, &OrvBusyIndicator::OnPaint, this);
  // Painting covers every pixel it is asked for; erasing first would only flicker.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_TIMER, &OrvBusyIndicator::OnArcTimer, this, m_timer.GetId());
  Bind(wxEVT_SHOW, &OrvBusyIndicator::OnShow, this);
}

wxColour OrvBusyIndicator::GetDefaultProgressionColor() { return wxColour(39, 117, 189); }

wxColour OrvBusyIndicator::GetDefaultEmptyProgressionColor() { return wxColour(187, 187, 187); }

void OrvBusyIndicator::SetProgressionColor(const wxColour& colour) {
  m_progressionColour = colour;
  Refresh(true);
}

void OrvBusyIndicator::SetEmptyProgressionColor(const wxColour& colour) {
  m_emptyProgressionColour = colour;
  m_ring = wxBitmap();
  Refresh(true);
}

wxSize OrvBusyIndicator::DoGetBestSize() const { return wxSize(kSize, kSize); }

PixelBox OrvBusyIndicator::ArcBox(double angle) const {
  const double radius = Diameter(GetSize()) / 2;
  return ArcBounds(1 + radius, 1 + radius, radius, angle, kArcDegrees, kPenWidth);
}

void OrvBusyIndicator::Tick(Clock::time_point now) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_lastTick);
  m_lastTick = now;
  const PixelBox before = ArcBox(m_angle);
  m_angle = AdvanceArcAngle(m_angle, elapsed, m_speed);
  const PixelBox dirty = Union(before, ArcBox(m_angle));
  RefreshRect(wxRect(dirty.x, dirty.y, dirty.width, dirty.height), false);
}

void OrvBusyIndicator::StartAnimating() {
  // The arc goes on from where it stopped.
  m_lastTick = Clock::now();
  m_timer.Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
}

void OrvBusyIndicator::OnArcTimer(wxTimerEvent&) {
  // Hiding a window above this one sends this one no event: the tick notices instead, and the next paint
  // on the screen starts the timer again.
  if (!IsShownOnScreen()) {
    m_timer.Stop();
    return;
  }
  Tick(Clock::now());
}

void OrvBusyIndicator::OnShow(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) {
    m_timer.Stop();
  }
}

const wxBitmap& OrvBusyIndicator::Ring() {
  const wxSize size = GetSize();
  // The square around the ring takes the colour of what surrounds it.
  const wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
  if (m_ring.IsOk() && m_ring.GetSize() == size && m_ringBackground == background) {
    return m_ring;
  }
  m_ring = wxBitmap();
  m_ringBackground = background;
  if (size.x <= 0 || size.y <= 0) {
    return m_ring;
  }
  m_ring.Create(size, 24);
  wxMemoryDC dc(m_ring);
  dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
  dc.Clear();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (gc) {
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetPen(wxPen(m_emptyProgressionColour, static_cast<int>(kPenWidth), wxPENSTYLE_SOLID));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    const double diameter = Diameter(size);
    gc->DrawEllipse(1, 1, diameter, diameter);
  }
  return m_ring;
}

void OrvBusyIndicator::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  // Shown on the screen: from now on the arc moves.
  if (!m_timer.IsRunning() && IsShownOnScreen()) {
    StartAnimating();
  }
  const wxBitmap& ring = Ring();
  if (!ring.IsOk()) return;
  dc.DrawBitmap(ring, 0, 0, false);

  // Where the paint context draws through a graphics context already (GTK 3), the arc goes through that
  // one: making another for each frame cost as much as the stroke.
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  std::unique_ptr<wxGraphicsContext> own;
  if (!gc) {
    own.reset(wxGraphicsContext::Create(dc));
    gc = own.get();
  }
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc->SetPen(wxPen(m_progressionColour, static_cast<int>(kPenWidth), wxPENSTYLE_SOLID));
  const double radius = Diameter(GetSize()) / 2;
  wxGraphicsPath arc = gc->CreatePath();
  arc.AddArc(1 + radius, 1 + radius, radius, DegreesToRadians(m_angle), DegreesToRadians(m_angle + kArcDegrees),
             true);
  gc->StrokePath(arc);
}

}  // namespace OrvSignerDlg::wxExtensions
