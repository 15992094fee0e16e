/*
 * Supplies the shared colours, panel, fonts, labels and exit buttons from which the factories
 * assemble their title bars. The controls are created with new and belong to their wxWidgets
 * parent, which deletes them, so a caller must not delete the returned pointers.
 */
#include "signerdlg/windows/TitleBarParts.h"

namespace OrvSignerDlg::TitleBarParts {

// The colour is built on the first call, so no wxColour is constructed during static
// initialisation, and the reference stays valid afterwards.
const wxColour& LightBackground() {
  static const wxColour colour(243, 243, 243);
  return colour;
}

const wxColour& LightTitleColour() {
  static const wxColour colour(33, 33, 33);
  return colour;
}

const wxColour& LightTextColour() {
  static const wxColour colour(97, 97, 97);
  return colour;
}

wxExtensions::OrvPanel* CreatePanel(wxWindow* parent, const wxColour& background) {
  auto* panel = new wxExtensions::OrvPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                           wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  panel->SetBackgroundColour(background);
  return panel;
}

wxFont LabelFont(const wxWindow* parent, int points) {
  return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                parent->GetFont().GetFaceName());
}

// The label starts empty; its id is what tells the title from the message inside a panel.
wxStaticText* CreateLabel(wxWindow* panel, int id, const wxFont& font, long style) {
  auto* label = new wxStaticText(panel, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style,
                                 "staticText");
  label->SetFont(font);
  return label;
}

wxExtensions::OrvExitButton* CreateExitButton(wxWindow* panel, const wxColour& normal,
                                              const wxColour& hover) {
  auto* button = new wxExtensions::OrvExitButton(panel, wxID_CANCEL);
  button->SetNormalColour(normal);
  button->SetHoverColour(hover);
  button->SetSize(kExitButtonSide, kExitButtonSide);
  return button;
}

wxExtensions::OrvExitButton* CreateLightExitButton(wxWindow* panel) {
  auto* button = CreateExitButton(panel, wxColour(187, 187, 187), wxColour(120, 120, 120));
  button->SetCanFocus(true);
  return button;
}

}  // namespace OrvSignerDlg::TitleBarParts
