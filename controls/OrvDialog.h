// The borderless top-level window of every dialog: a rounded outline, a white background with a thin
// dark border, and moved by dragging the windows registered as drag areas (it has no system title bar).
// Where the display composites (a Wayland compositor, an X screen with a compositing manager) the corners
// are drawn transparent; elsewhere the X window's shape cuts them.
// Escape presses its Cancel (the button with id wxID_CANCEL), where it has one.
#pragma once

#include <wx/dialog.h>

namespace OrvSignerDlg::wxExtensions {

class OrvDialog : public wxDialog {
 public:
  static constexpr int kOutlineRadius = 9;
  static constexpr double kCornerRadius = 6.0;

  // The background is white whatever the desktop's theme, so text on it takes this fixed dark colour
  // rather than the theme's (which is light under a dark theme).
  static wxColour TextColour() { return wxColour(33, 33, 33); }

  explicit OrvDialog(long style);
  ~OrvDialog() override;

  // Makes `area` and all its present descendants drag handles of this window.
  void AddDraggableArea(wxWindow* area);
  // Cuts the window's outline to a rounded rectangle of the window's current size, where the corners are
  // not drawn transparent.
  void MakeWindowRound(const wxSize& size, int radius);

  // Whether the corners are drawn transparent rather than cut by the window's shape.
  bool HasTransparentCorners() const { return m_transparentCorners; }

  bool IsDragging() const { return m_dragging; }

 private:
  void BindEvents();
  void OnResize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  bool IsCoveredByChild(const wxRect& area) const;
  void OnCharHook(wxKeyEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnHandleLeftDown(wxWindow* handle, wxMouseEvent& event);
  void OnHandleLeftUp(wxWindow* handle, wxMouseEvent& event);

  bool m_transparentCorners = false;
  bool m_dragging = false;
  wxPoint m_dragOffset{0, 0};
};

}  // namespace OrvSignerDlg::wxExtensions
