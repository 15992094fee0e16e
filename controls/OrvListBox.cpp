/*
 * Keeps a column of buttons in a sizer and marks at most one as selected by giving it a different
 * look. Clicks and arrow keys both end in Select, which restyles the old and new entries and
 * stores the index. m_buttons holds the entries in display order, so a position in it is also the
 * selection index; Remove therefore has to adjust that index itself.
 */
#include "controls/OrvListBox.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <wx/app.h>

namespace OrvSignerDlg::wxExtensions {

namespace {
constexpr int kEntryRadius = 6;
}

OrvListBox::OrvListBox(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel"),
      m_unselectedViewInfo(GetBackgroundColour(), *wxBLACK, kEntryRadius, false, NoBorderColour()),
      m_selectedViewInfo(wxColour(39, 117, 189), *wxWHITE, kEntryRadius, false, NoBorderColour()),
      m_sizer(new wxBoxSizer(wxVERTICAL)) {
  SetSizer(m_sizer);
  BindEvents();
}

OrvListBox::~OrvListBox() = default;

void OrvListBox::BindEvents() { Bind(wxEVT_KEY_DOWN, &OrvListBox::OnKeyDown, this); }

void OrvListBox::SetLook(OrvListBoxButton* entry, const OrvRoundButtonViewInfo& look) {
  // The same look for all three states: an entry does not change under the pointer or while
  // pressed, only when the selection does.
  entry->SetNormalViewInfo(look);
  entry->SetHoverViewInfo(look);
  entry->SetClickViewInfo(look);
}

void OrvListBox::CheckIndex(long index, const char* operation) const {
  // The sign is tested first, because a negative index cast to std::size_t becomes a huge number.
  // An empty list rejects every index.
  if (index < 0 || static_cast<std::size_t>(index) >= m_buttons.size())
    throw std::out_of_range(std::string("OrvListBox::") + operation + ": index " + std::to_string(index) +
                            " outside the list of " + std::to_string(m_buttons.size()) + " entries");
}

void OrvListBox::AppendString(const wxString& text) {
  auto* entry = new OrvListBoxButton(this, wxID_ANY, text, m_unselectedViewInfo,
                                     OrvListBoxButton::DrawStyle::Last);
  entry->SetFont(GetFont());
  entry->Bind(wxEVT_BUTTON, &OrvListBox::OnEntryClicked, this);
  m_sizer->Add(entry, 0, wxEXPAND, 0);
  m_buttons.push_back(entry);
  // An entry's style depends on its position and on the count, so a new last entry can change the
  // one before it.
  UpdateDrawStyles();
  InvalidateBestSize();
  Layout();
  if (m_buttons.size() == 1) Select(0);
}

void OrvListBox::OnEntryClicked(wxCommandEvent& event) {
  // Looked up by address at each click, since Remove shifts the positions of later entries.
  const auto found = std::find(m_buttons.begin(), m_buttons.end(), event.GetEventObject());
  if (found != m_buttons.end()) Select(found - m_buttons.begin());
}

void OrvListBox::UpdateDrawStyles() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetDrawStyle(DrawStyleFor(i, m_buttons.size()));
}

void OrvListBox::Select(long index) {
  if (index != -1) CheckIndex(index, "Select");
  if (index != -1) SetLook(m_buttons[index], m_selectedViewInfo);
  const bool previousInList =
      m_selectedIndex >= 0 && static_cast<std::size_t>(m_selectedIndex) < m_buttons.size();
  // Selecting the current entry again must not strip the look it was just given. Going from 0 to
  // 2, entry 2 turns selected, entry 0 turns unselected, and then 2 is stored.
  if (index != m_selectedIndex && previousInList) SetLook(m_buttons[m_selectedIndex], m_unselectedViewInfo);
  m_selectedIndex = index;
}

void OrvListBox::Remove(long index) {
  CheckIndex(index, "Remove");
  OrvListBoxButton* entry = m_buttons[index];
  m_buttons.erase(m_buttons.begin() + index);
  m_sizer->Detach(entry);
  entry->Hide();
  // The entry may be removed from within its own click handler: destroy it once that has returned.
  if (wxTheApp)
    wxTheApp->ScheduleForDestruction(entry);
  else
    entry->Destroy();

  UpdateDrawStyles();
  // Takes the old selection and the removed position, both counted before the removal, but the
  // count after it. The result is stored directly, not through Select, which would use the old
  // index on the shortened list: with 2 selected and 0 removed, the selected entry now stands at 1
  // and m_buttons[2] is another entry.
  const long selected = SelectionAfterRemoval(m_selectedIndex, index, m_buttons.size());
  const bool selectedEntryRemoved = index == m_selectedIndex;
  m_selectedIndex = selected;
  if (selectedEntryRemoved && selected != -1) SetLook(m_buttons[selected], m_selectedViewInfo);
  InvalidateBestSize();
  Layout();
}

bool OrvListBox::SetBackgroundColour(const wxColour& colour) {
  const bool changed = wxWindow::SetBackgroundColour(colour);
  // Stored before the loop, so that entries appended or deselected later take the new colour too.
  m_unselectedViewInfo.backgroundColour = colour;
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (static_cast<long>(i) != m_selectedIndex) SetLook(m_buttons[i], m_unselectedViewInfo);
  Refresh(true);
  return changed;
}

void OrvListBox::OnKeyDown(wxKeyEvent& event) {
  const long selected = m_selectedIndex;
  HandleAsNavigationKey(event);
  std::optional<long> next;
  if (event.GetKeyCode() == WXK_UP) next = SelectionAfterKey(selected, ListKey::Up, m_buttons.size());
  if (event.GetKeyCode() == WXK_DOWN) next = SelectionAfterKey(selected, ListKey::Down, m_buttons.size());
  // Empty for keys other than Up and Down; those are skipped below so that handling continues
  // elsewhere.
  if (next) {
    Select(*next);
    return;
  }
  event.Skip();
}

}  // namespace OrvSignerDlg::wxExtensions
