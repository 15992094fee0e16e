// The look of a round button in one of its visual states.
#pragma once

#include <wx/colour.h>

namespace OrvSignerDlg::wxExtensions {

class OrvRoundButtonViewInfo {
 public:
  // White background, black text, radius 1, no border.
  OrvRoundButtonViewInfo();
  OrvRoundButtonViewInfo(wxColour backgroundColour, wxColour textColour, int radius, bool border,
                         wxColour borderColour);

  bool operator==(const OrvRoundButtonViewInfo&) const = default;

  wxColour backgroundColour;
  wxColour textColour;
  int radius;
  // Whether an outline is drawn while the button has no focus.
  bool border;
  wxColour borderColour;
};

// The border colour of looks without border: black with alpha 0.
wxColour NoBorderColour();

}  // namespace OrvSignerDlg::wxExtensions
