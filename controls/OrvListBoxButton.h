// One entry of the list box: a round button drawn as part of the list's single rounded box, its label
// left-aligned.
#pragma once

#include "controls/ListBoxLogic.h"
#include "controls/OrvRoundButton.h"

namespace OrvSignerDlg::wxExtensions {

class OrvListBoxButton : public OrvRoundButton {
 public:
  using DrawStyle = ListEntryDrawStyle;

  OrvListBoxButton(wxWindow* parent, int id, const wxString& label, OrvRoundButtonViewInfo viewInfo,
                   DrawStyle drawStyle);
  ~OrvListBoxButton() override;

  DrawStyle GetDrawStyle() const { return m_drawStyle; }
  // Repaints when the style changes.
  void SetDrawStyle(DrawStyle drawStyle);

 protected:
  wxSize DoGetBestSize() const override;
  void Draw(wxGraphicsContext& gc) override;

 private:
  DrawStyle m_drawStyle;
};

}  // namespace OrvSignerDlg::wxExtensions
