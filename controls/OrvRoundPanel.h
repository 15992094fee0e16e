// A window painted as a filled rounded rectangle; its corners show the colour that lies behind them,
// also through nested round panels.
#pragma once

#include <wx/window.h>

class wxGraphicsContext;

namespace OrvSignerDlg::wxExtensions {

class OrvRoundPanel : public wxWindow {
 public:
  static constexpr int kCornerSquare = 10;
  static constexpr double kCornerRadius = 9.0;

  OrvRoundPanel(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxPanelNameStr);
  ~OrvRoundPanel() override;

  // The colour painted into one corner square: `bottom` selects the bottom corners, `right` the
  // right ones.
  wxColour CornerColour(bool bottom, bool right) const;

 protected:
  void Paint(wxPaintEvent& event);
  void PaintCorner(wxGraphicsContext& gc, bool bottom, bool right);
};

// The corner square of a window of `size`, in that window's coordinates.
wxRect CornerSquare(const wxSize& size, bool bottom, bool right);

}  // namespace OrvSignerDlg::wxExtensions
