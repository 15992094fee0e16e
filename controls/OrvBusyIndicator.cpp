#include "controls/OrvBusyIndicator.h"

#include <cairo.h>

#include <cmath>

#include "controls/AccessibleWidget.h"

namespace OrvSignerDlg::wxExtensions {

namespace {

// Only the width is used: a non-square window gets a circle fitted to its width.
double Diameter(const wxSize& size) { return size.x - 2; }

int DevicePixels(int length, double scale) { return static_cast<int>(std::ceil(length * scale)); }

// An opaque image of `size` in the display's pixels, drawn on in the window's own units.
cairo_surface_t* ImageSurface(const wxSize& size, double scale) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, DevicePixels(size.x, scale), DevicePixels(size.y, scale));
  cairo_surface_set_device_scale(surface, scale, scale);
  return surface;
}

void SetSourceColour(cairo_t* cr, const wxColour& colour) {
  cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
}

// A stroke of the indicator's pen with round ends along its circle, from `start` to `end` radians.
void StrokeArc(cairo_t* cr, double radius, double start, double end, const wxColour& colour) {
  SetSourceColour(cr, colour);
  cairo_set_line_width(cr, OrvBusyIndicator::kPenWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  cairo_arc(cr, 1 + radius, 1 + radius, radius, start, end);
  cairo_stroke(cr);
}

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
  m_ring.reset();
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

void OrvBusyIndicator::SurfaceDeleter::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

bool OrvBusyIndicator::UpdateRing(double scale) {
  const wxSize size = GetSize();
  // The square around the ring takes the colour of what surrounds it.
  const wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
  if (m_ring && m_ringBackground == background && m_ringScale == scale &&
      cairo_image_surface_get_width(m_ring.get()) == DevicePixels(size.x, scale) &&
      cairo_image_surface_get_height(m_ring.get()) == DevicePixels(size.y, scale)) {
    return true;
  }
  m_ring.reset();
  m_frame.reset();
  m_ringBackground = background;
  m_ringScale = scale;
  if (size.x <= 0 || size.y <= 0) return false;
  m_ring.reset(ImageSurface(size, scale));
  m_frame.reset(ImageSurface(size, scale));
  cairo_t* cr = cairo_create(m_ring.get());
  SetSourceColour(cr, background);
  cairo_paint(cr);
  const double radius = Diameter(size) / 2;
  StrokeArc(cr, radius, 0, 2 * M_PI, m_emptyProgressionColour);
  cairo_destroy(cr);
  return cairo_surface_status(m_ring.get()) == CAIRO_STATUS_SUCCESS &&
         cairo_surface_status(m_frame.get()) == CAIRO_STATUS_SUCCESS;
}

void OrvBusyIndicator::ComposeFrame(const wxRect& area) {
  cairo_t* cr = cairo_create(m_frame.get());
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  cairo_set_source_surface(cr, m_ring.get(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double radius = Diameter(GetSize()) / 2;
  StrokeArc(cr, radius, DegreesToRadians(m_angle), DegreesToRadians(m_angle + kArcDegrees), m_progressionColour);
  cairo_destroy(cr);
}

void OrvBusyIndicator::OnPaint(wxPaintEvent&) {
  // Shown on the screen: from now on the arc moves.
  if (!m_timer.IsRunning() && IsShownOnScreen()) {
    StartAnimating();
  }
  // The toolkit's paint context, clipped to what needs painting; a paint context of our own around it
  // would cost more than the frame.
  cairo_t* target = GTKPaintContext();
  if (!target) return;
  double scale = 1.0;
  cairo_surface_get_device_scale(cairo_get_target(target), &scale, nullptr);
  if (!UpdateRing(scale)) return;
  const wxRect area = GetUpdateRegion().GetBox();
  ComposeFrame(area);
  cairo_save(target);
  cairo_rectangle(target, area.x, area.y, area.width, area.height);
  cairo_clip(target);
  cairo_set_source_surface(target, m_frame.get(), 0, 0);
  cairo_paint(target);
  cairo_restore(target);
}

}  // namespace OrvSignerDlg::wxExtensions
