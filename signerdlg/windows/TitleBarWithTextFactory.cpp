/*
 * Stacks an exit row, a centred row with logo and title, and the message label in one vertical
 * sizer. The panel owns the sizer and is the parent of the controls, so returning the panel hands
 * over the whole tree.
 */
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "controls/AccessibleWidget.h"
#include "signerdlg/windows/Images.h"
#include "signerdlg/windows/TitleBarFactory.h"
#include "signerdlg/windows/TitleBarParts.h"

namespace OrvSignerDlg {

using namespace TitleBarParts;

wxWindow* TitleBarWithTextFactory::CreateTitleBar(wxWindow* parent, bool exitButton) const {
  auto* panel = CreatePanel(parent, LightBackground());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  panel->SetSizer(sizer);

  // The exit row stays in the layout (with no height) when there is no button.
  auto* exitRow = new wxBoxSizer(wxHORIZONTAL);
  // The spacer takes all free width and so pushes the button to the right edge.
  exitRow->AddStretchSpacer(1);
  if (exitButton) exitRow->Add(CreateLightExitButton(panel), 0, wxRIGHT | wxTOP, 10);
  sizer->Add(exitRow, 0, wxEXPAND, 0);

  auto* logo = new wxStaticBitmap(panel, kLogoId, LogoBitmap(), wxDefaultPosition, wxDefaultSize, 0,
                                  "staticBitmap");
  wxExtensions::Accessible::SetDescription(*logo, "OrvSign logo");
  auto* title = CreateLabel(panel, kTitleId, LabelFont(parent, kTitlePoints));
  auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
  titleRow->AddStretchSpacer(1);
  titleRow->Add(logo, 0, wxTOP, 5);
  titleRow->Add(title, 0, wxLEFT, 14);
  titleRow->AddStretchSpacer(1);
  // The border of 30 lies on the right only, so the centred logo and title sit 15 pixels left of
  // the panel's middle.
  sizer->Add(titleRow, 0, wxEXPAND | wxRIGHT, 30);

  sizer->AddSpacer(5);
  auto* text = CreateLabel(panel, kTextId, LabelFont(parent, kTextPoints), wxALIGN_CENTRE);
  text->SetForegroundColour(LightTextColour());
  sizer->Add(text, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 1);
  sizer->AddSpacer(5);
  return panel;
}

}  // namespace OrvSignerDlg
