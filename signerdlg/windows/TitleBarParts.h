// The pieces every title-bar factory builds the same way.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/stattext.h>

#include "controls/OrvExitButton.h"
#include "controls/OrvPanel.h"

namespace OrvSignerDlg::TitleBarParts {

inline constexpr int kTitlePoints = 14;
inline constexpr int kTextPoints = 12;
inline constexpr int kExitButtonSide = 11;

// Colours of the two light title bars: fixed, like the background, so that the theme's text colour
// (white under a dark theme) never lands on the light grey.
const wxColour& LightBackground();
const wxColour& LightTitleColour();
const wxColour& LightTextColour();

wxExtensions::OrvPanel* CreatePanel(wxWindow* parent, const wxColour& background);
// A font of `points` in the face of `parent`'s font, default family, normal style and weight.
wxFont LabelFont(const wxWindow* parent, int points);
wxStaticText* CreateLabel(wxWindow* panel, int id, const wxFont& font, long style = 0);
wxExtensions::OrvExitButton* CreateExitButton(wxWindow* panel, const wxColour& normal,
                                              const wxColour& hover);
// The light variants' exit button: grey, and reachable with the keyboard.
wxExtensions::OrvExitButton* CreateLightExitButton(wxWindow* panel);

}  // namespace OrvSignerDlg::TitleBarParts
