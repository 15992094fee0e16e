/*
 * Builds the record that describes one look of a round button.
 */
#include "controls/OrvRoundButtonViewInfo.h"

#include <utility>

#include <wx/gdicmn.h>

namespace OrvSignerDlg::wxExtensions {

wxColour NoBorderColour() { return wxColour(0, 0, 0, 0); }

// Delegates to the full constructor, so radius and border, which have no default initialisers, are
// set on this path too.
OrvRoundButtonViewInfo::OrvRoundButtonViewInfo()
    : OrvRoundButtonViewInfo(*wxWHITE, *wxBLACK, 1, false, NoBorderColour()) {}

// Inside each initialiser the name means the parameter, which hides the field of the same name.
OrvRoundButtonViewInfo::OrvRoundButtonViewInfo(wxColour backgroundColour, wxColour textColour, int radius,
                                               bool border, wxColour borderColour)
    : backgroundColour(std::move(backgroundColour)),
      textColour(std::move(textColour)),
      radius(radius),
      border(border),
      borderColour(std::move(borderColour)) {}

}  // namespace OrvSignerDlg::wxExtensions
