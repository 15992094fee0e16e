#include "controls/OrvDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/region.h>

#include "controls/OrvButton.h"
#include "controls/RoundedOutline.h"
#include "controls/WindowSystem.h"

#ifdef __WXGTK__
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#endif

namespace OrvSignerDlg::wxExtensions {

namespace {
const wxColour kBorderColour(64, 64, 64);

// Cuts `window`'s outline in the display's own pixels: the toolkit's shape is counted in logical pixels,
// which on a display scaled by 2 gives the corners steps of two pixels. False where there is no X window
// (not realised yet, or another display server).
bool ShapeInDevicePixels(wxWindow& window, const wxSize& size, int radius, double scale) {
#ifdef __WXGTK__
  GdkWindow* gdkWindow = gtk_widget_get_window(static_cast<GtkWidget*>(window.GetHandle()));
  if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return false;
  const auto device = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
  std::vector<XRectangle> rectangles;
  for (const OutlineSpan& span : RoundedRectangleSpans(device(size.x), device(size.y), device(radius)))
    rectangles.push_back({static_cast<short>(span.x), static_cast<short>(span.y),
                          static_cast<unsigned short>(span.width), static_cast<unsigned short>(span.height)});
  XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow), ShapeBounding, 0, 0,
                          rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet, Unsorted);
  return true;
#else
  (void)window, (void)size, (void)radius, (void)scale;
  return false;
#endif
}

#ifdef __WXGTK__
// Clears what lies outside the rounded outline once the frame and all its children have drawn, the title
// bar's square corners too. The edge is antialiased; the compositor shows what is behind the corners.
gboolean ClearOutsideOutline(GtkWidget* widget, cairo_t* cairo, gpointer) {
  const double width = gtk_widget_get_allocated_width(widget);
  const double height = gtk_widget_get_allocated_height(widget);
  const double radius = std::min({static_cast<double>(OrvDialog::kOutlineRadius), width / 2, height / 2});
  cairo_save(cairo);
  cairo_new_path(cairo);
  cairo_rectangle(cairo, 0, 0, width, height);
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, width - radius, radius, radius, -M_PI / 2, 0);
  cairo_arc(cairo, width - radius, height - radius, radius, 0, M_PI / 2);
  cairo_arc(cairo, radius, height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cairo, radius, radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cairo);
  cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cairo);
  cairo_restore(cairo);
  return FALSE;
}
#endif

}  // namespace

OrvDialog::OrvDialog(long style) : m_transparentCorners(DisplayComposites()) {
  // The toolkit gives a window a visual with an alpha channel only when asked before it creates it.
  if (m_transparentCorners) SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
  Create(nullptr, wxID_ANY, "OrvDialog", wxDefaultPosition, wxDefaultSize,
         style | wxBORDER_NONE | wxFRAME_SHAPED, "dialog");
  if (m_transparentCorners) {
#ifdef __WXGTK__
    auto* window = static_cast<GtkWidget*>(GetHandle());
    // Left to the toolkit, the top-level window paints the theme's opaque background under everything,
    // and tells a Wayland compositor that the whole window is opaque, which then copies the cleared
    // corners as they are instead of blending them.
    gtk_widget_set_app_paintable(window, TRUE);
    GtkCssProvider* transparent = gtk_css_provider_new();
    gtk_css_provider_load_from_data(transparent, "* { background-color: transparent; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(transparent),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(transparent);
    g_signal_connect_after(window, "draw", G_CALLBACK(ClearOutsideOutline), nullptr);
#endif
  } else {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
  }
  SetBackgroundColour(*wxWHITE);
  // Every paint context asks for the foreground colour; left to the toolkit's default, that is looked up
  // in its style machinery each time, which costs more than the paint itself at an animation's frame
  // rate. Fixed here, it is not passed on: the children keep their own defaults.
  SetForegroundColour(GetForegroundColour());
  m_inheritFgCol = false;
  BindEvents();
}

OrvDialog::~OrvDialog() {
  // A click inside a drag handle can close the frame before the button is released; no window may be
  // destroyed while it holds the mouse.
  for (wxWindow* captured = GetCapture(); captured && IsDescendant(captured); captured = GetCapture())
    captured->ReleaseMouse();
}

void OrvDialog::BindEvents() {
  Bind(wxEVT_SIZE, &OrvDialog::OnResize, this);
  Bind(wxEVT_PAINT, &OrvDialog::OnPaint, this);
  // A scaled display is shaped through the X window, which exists only once the frame is shown.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) MakeWindowRound(GetClientSize(), kOutlineRadius);
  });
  // The whole background is painted in OnPaint; erasing first would only flicker.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_CHAR_HOOK, &OrvDialog::OnCharHook, this);
}

// Escape does what the dialog's Cancel does. Our buttons are drawn by us, so the toolkit, which looks for
// one of its own buttons, does not find it.
void OrvDialog::OnCharHook(wxKeyEvent& event) {
  auto* cancel = dynamic_cast<OrvButton*>(FindWindow(wxID_CANCEL));
  if (event.GetKeyCode() == WXK_ESCAPE && cancel && cancel->IsShownOnScreen() && cancel->IsEnabled()) {
    cancel->SendClick();
    return;
  }
  event.Skip();
}

void OrvDialog::OnResize(wxSizeEvent& event) {
  Layout();
  Refresh(true);
  MakeWindowRound(event.GetSize(), kOutlineRadius);
}

void OrvDialog::MakeWindowRound(const wxSize& size, int radius) {
  if (size.x <= 0 || size.y <= 0) return;
  // Built from the geometry: its cost does not grow with the window, unlike a region read from a drawing.
  // The shape cuts the client window, which is all of the frame on a bare display; a window manager's
  // guess at a frame round it must not cut the bottom off.
  const wxSize current = GetClientSize();
  if (!HasFlag(wxFRAME_SHAPED) || m_transparentCorners) return;
  const double scale = GetContentScaleFactor();
  if (scale > 1) {
    // Not given to the toolkit meanwhile: it would lay its own shape over this one when it realises the frame.
    ShapeInDevicePixels(*this, current, radius, scale);
    return;
  }
  wxRegion region;
  for (const OutlineSpan& span : RoundedRectangleSpans(current.x, current.y, radius))
    region.Union(span.x, span.y, span.width, span.height);
  SetShape(region);
}

// A child that paints its own background paints every pixel of its area: what lies under it is never seen.
bool OrvDialog::IsCoveredByChild(const wxRect& area) const {
  for (const wxWindow* child : GetChildren())
    if (child->IsShown() && child->GetBackgroundStyle() == wxBG_STYLE_PAINT && child->GetRect().Contains(area))
      return true;
  return false;
}

void OrvDialog::OnPaint(wxPaintEvent&) {
  // A busy indicator asks for its square many times a second, and the toolkit asks this window for the
  // same square first; a paint handler that draws nothing needs no paint context here.
  const wxRect dirty = GetUpdateRegion().GetBox();
  if (IsCoveredByChild(dirty)) return;
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  const wxSize size = GetClientSize();
  gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc->SetPen(*wxTRANSPARENT_PEN);
  // Away from the rounded border the same pixels come from a plain rectangle.
  if (wxRect(size).Deflate(static_cast<int>(kCornerRadius) + 2).Contains(dirty)) {
    gc->DrawRectangle(dirty.x, dirty.y, dirty.width, dirty.height);
    return;
  }
  gc->DrawRoundedRectangle(0, 0, size.x - 1, size.y - 1, kCornerRadius);

  // Stroked twice: one antialiased stroke of 1 pixel comes out too pale.
  gc->SetPen(wxPen(kBorderColour, 1, wxPENSTYLE_SOLID));
  gc->SetBrush(*wxTRANSPARENT_BRUSH);
  for (int stroke = 0; stroke < 2; ++stroke)
    gc->DrawRoundedRectangle(0, 0, size.x - 1, size.y - 1, kCornerRadius);
}

void OrvDialog::AddDraggableArea(wxWindow* area) {
  area->Bind(wxEVT_LEFT_DOWN, [this, area](wxMouseEvent& event) { OnHandleLeftDown(area, event); });
  area->Bind(wxEVT_LEFT_UP, [this, area](wxMouseEvent& event) { OnHandleLeftUp(area, event); });
  for (wxWindow* child : area->GetChildren()) AddDraggableArea(child);
}

void OrvDialog::OnHandleLeftDown(wxWindow* handle, wxMouseEvent& event) {
  event.Skip();
  // Capturing twice would nest the capture, and the single release on button up would not undo it.
  if (!handle->HasCapture()) handle->CaptureMouse();
  auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
  if (!source) return;
  m_dragOffset = ScreenToClient(source->ClientToScreen(event.GetPosition()));
  m_dragging = true;
  handle->Bind(wxEVT_MOTION, &OrvDialog::OnMouseMove, this);
  handle->Bind(wxEVT_MOUSE_CAPTURE_LOST, &OrvDialog::OnMouseCaptureLost, this);
}

void OrvDialog::OnHandleLeftUp(wxWindow* handle, wxMouseEvent& event) {
  m_dragging = false;
  if (handle->HasCapture()) handle->ReleaseMouse();
  handle->Unbind(wxEVT_MOTION, &OrvDialog::OnMouseMove, this);
  handle->Unbind(wxEVT_MOUSE_CAPTURE_LOST, &OrvDialog::OnMouseCaptureLost, this);
  event.Skip();
}

void OrvDialog::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!m_dragging) return;
  Move(wxGetMousePosition() - m_dragOffset);
}

void OrvDialog::OnMouseCaptureLost(wxMouseCaptureLostEvent&) { m_dragging = false; }

}  // namespace OrvSignerDlg::wxExtensions
