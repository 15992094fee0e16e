#include <wx/sizer.h>

#include "signerdlg/windows/TitleBarFactory.h"
#include "signerdlg/windows/TitleBarParts.h"

namespace OrvSignerDlg {

using namespace TitleBarParts;

wxWindow* TitleBarWithTextNoLogoFactory::CreateTitleBar(wxWindow* parent, bool exitButton) const {
  auto* panel = CreatePanel(parent, LightBackground());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(sizer);
  wxWindow* exit = exitButton ? CreateLightExitButton(panel) : nullptr;

  // Two stretch spacers centre the title in the width left of the exit button; the title keeps the same
  // margin on its right as on its left, so that a long one does not run into the frame's edge.
  auto* title = CreateLabel(panel, kTitleId, LabelFont(parent, kTitlePoints));
  title->SetForegroundColour(LightTitleColour());
  auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
  titleRow->AddStretchSpacer(1);
  titleRow->Add(title, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  titleRow->AddStretchSpacer(1);
  if (exit) titleRow->Add(exit, 0, wxRIGHT | wxTOP, 10);
  sizer->Add(titleRow, 0, wxEXPAND, 0);

  auto* text = CreateLabel(panel, kTextId, LabelFont(parent, kTextPoints), wxALIGN_CENTRE);
  text->SetForegroundColour(LightTextColour());
  sizer->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);
  return panel;
}

}  // namespace OrvSignerDlg
