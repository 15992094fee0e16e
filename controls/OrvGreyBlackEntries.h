// A list of "label: value" lines in a borderless read-only rich text field: labels grey, values
// black, one entry per line. Not a window itself: it puts its text field into the caller's sizer and
// keeps the entries so that it can show them again.
#pragma once

#include <vector>

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace OrvSignerDlg::wxExtensions {

struct OrvGreyBlackEntry {
  wxString label;
  wxString value;
};

class OrvGreyBlackEntries {
 public:
  // The text field is created on `parent` and added to `sizer` with `sizerFlags` (plus wxEXPAND) and
  // `border`.
  OrvGreyBlackEntries(wxWindow* parent, wxSizer* sizer, long sizerFlags, long border);

  void AddEntry(const OrvGreyBlackEntry& entry);
  void RerenderEntries();
  // Raises std::out_of_range for an index at or past the end.
  OrvGreyBlackEntry& GetEntry(unsigned long index) { return m_entries.at(index); }
  void SetBackgroundColour(wxColour colour);

  wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }

  static wxColour LabelColour() { return wxColour(97, 97, 97); }

 private:
  void RenderEntry(const OrvGreyBlackEntry& entry);
  void FitToSizer();

  std::vector<OrvGreyBlackEntry> m_entries;
  wxTextCtrl* m_textCtrl;
};

}  // namespace OrvSignerDlg::wxExtensions
