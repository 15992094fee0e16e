// The small cross that closes a dialog from its title bar.
#pragma once

#include "controls/OrvButton.h"

namespace OrvSignerDlg::wxExtensions {

class OrvExitButton : public OrvButton {
 public:
  OrvExitButton(wxWindow* parent, int id);
  ~OrvExitButton() override;

  void SetNormalColour(const wxColour& colour);
  void SetHoverColour(const wxColour& colour);
  const wxColour& GetNormalColour() const { return m_normalColour; }
  const wxColour& GetHoverColour() const { return m_hoverColour; }
  // The colour the cross is drawn in right now.
  const wxColour& GetCurrentColour() const { return *m_currentColour; }

 protected:
  // The layout size is the size set on the button.
  wxSize DoGetBestSize() const override { return GetSize(); }

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void UseColour(const wxColour* colour);

  wxColour m_hoverColour = *wxWHITE;
  wxColour m_normalColour = *wxBLACK;
  const wxColour* m_currentColour = &m_normalColour;
};

}  // namespace OrvSignerDlg::wxExtensions
