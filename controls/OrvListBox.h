// A single-selection list of text entries drawn as one rounded box; the selected entry is a blue
// rounded bar. A click or the Up and Down keys select; the owner reads GetSelectedIndex().
#pragma once

#include <vector>

#include <wx/sizer.h>
#include <wx/window.h>

#include "controls/OrvListBoxButton.h"
#include "controls/OrvRoundButtonViewInfo.h"

namespace OrvSignerDlg::wxExtensions {

class OrvListBox : public wxWindow {
 public:
  explicit OrvListBox(wxWindow* parent);
  ~OrvListBox() override;

  void AppendString(const wxString& text);
  // Selects the entry at `index`; -1 deselects. Any other index outside the list raises
  // std::out_of_range and changes nothing.
  void Select(long index);
  long GetSelectedIndex() const { return m_selectedIndex; }
  // Removes and destroys the entry at `index`; an index outside the list raises std::out_of_range and
  // changes nothing.
  void Remove(long index);

  std::size_t GetCount() const { return m_buttons.size(); }
  OrvListBoxButton* GetEntry(std::size_t index) const { return m_buttons.at(index); }

  // The unselected entries follow the new colour.
  bool SetBackgroundColour(const wxColour& colour) override;

 private:
  void BindEvents();
  void OnKeyDown(wxKeyEvent& event);
  void OnEntryClicked(wxCommandEvent& event);
  void UpdateDrawStyles();
  void CheckIndex(long index, const char* operation) const;
  static void SetLook(OrvListBoxButton* entry, const OrvRoundButtonViewInfo& look);

  std::vector<OrvListBoxButton*> m_buttons;
  OrvRoundButtonViewInfo m_unselectedViewInfo;
  OrvRoundButtonViewInfo m_selectedViewInfo;
  long m_selectedIndex = -1;
  wxBoxSizer* m_sizer;
};

}  // namespace OrvSignerDlg::wxExtensions
