// What a screen reader learns of a window: its accessible name, role and description, and the label
// that names a control. wxWidgets gives windows no accessible objects on GTK, so these are set on the
// toolkit's own object of the widget; owner-drawn controls would otherwise be silent panels.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

namespace OrvSignerDlg::wxExtensions::Accessible {

enum class Role {
  // The window itself, for a control that only holds the keyboard focus on the window's behalf.
  Frame,
  PushButton,
  ProgressBar,
  Image,
};

void SetName(wxWindow& window, const wxString& name);
void SetRole(wxWindow& window, Role role);
// Spoken after the name; for an image, what it shows.
void SetDescription(wxWindow& window, const wxString& description);
// `control` is named by `label`: each refers to the other, and the control takes the label's text as its
// name.
void SetLabelledBy(wxWindow& control, wxWindow& label);

// The name, role and description as set (or as the toolkit gives them), for tests.
wxString GetName(wxWindow& window);
wxString GetDescription(wxWindow& window);
bool HasRole(wxWindow& window, Role role);

}  // namespace OrvSignerDlg::wxExtensions::Accessible
