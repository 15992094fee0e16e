/*
 * Builds the blue title bar as one horizontal row: an empty white title label between two equal
 * stretch spacers, then the exit button if one is wanted. The spacers share only the width left of
 * the button, so the title is centred in that part.
 */
#include <wx/sizer.h>

#include "signerdlg/windows/TitleBarFactory.h"
#include "signerdlg/windows/TitleBarParts.h"

namespace OrvSignerDlg {

using namespace TitleBarParts;

wxWindow* TitleBarBlueFactory::CreateTitleBar(wxWindow* parent, bool exitButton) const {
  auto* panel = CreatePanel(parent, wxColour(21, 101, 192));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  panel->SetSizer(sizer);

  auto* title = CreateLabel(panel, kTitleId, LabelFont(parent, kTitlePoints), wxALIGN_CENTRE);
  title->SetForegroundColour(*wxWHITE);
  sizer->AddStretchSpacer(1);
  sizer->Add(title, 0, wxLEFT | wxTOP | wxBOTTOM, 11);
  sizer->AddStretchSpacer(1);
  // Left out of keyboard navigation (the exit button's default).
  if (exitButton) sizer->Add(CreateExitButton(panel, *wxWHITE, *wxBLACK), 0, wxRIGHT | wxTOP, 11);
  return panel;
}

}  // namespace OrvSignerDlg
