/*
 * Writes label and value pairs into a read-only text control, one after the other, and keeps
 * copies in m_entries. AddEntry appends just the new line; RerenderEntries rebuilds the text from
 * the copies, which is how a change made through GetEntry reaches the screen.
 */
#include "controls/OrvGreyBlackEntries.h"

namespace OrvSignerDlg::wxExtensions {

namespace {
constexpr int kWidth = 250;
constexpr double kFontScale = 0.9;
}  // namespace

OrvGreyBlackEntries::OrvGreyBlackEntries(wxWindow* parent, wxSizer* sizer, long sizerFlags, long border)
    : m_textCtrl(new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kWidth, -1),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NO_VSCROLL | wxBORDER_NONE,
                                wxDefaultValidator, "text")) {
  m_textCtrl->SetBackgroundColour(parent->GetBackgroundColour());
  // The default pointer: the lines are read, not edited.
  m_textCtrl->SetCursor(wxCursor(wxCURSOR_ARROW));
  m_textCtrl->SetFont(parent->GetFont().Scaled(kFontScale));
  sizer->Add(m_textCtrl, 1, static_cast<int>(sizerFlags) | wxEXPAND, static_cast<int>(border));
  // Must follow Add: until then the control has no containing sizer and FitToSizer does nothing.
  FitToSizer();
}

void OrvGreyBlackEntries::RenderEntry(const OrvGreyBlackEntry& entry) {
  wxTextAttr valueStyle = m_textCtrl->GetDefaultStyle();
  valueStyle.SetTextColour(*wxBLACK);
  valueStyle.SetBackgroundColour(m_textCtrl->GetParent()->GetBackgroundColour());
  wxTextAttr labelStyle = valueStyle;
  labelStyle.SetTextColour(LabelColour());

  // The default style applies to text appended after it is set, so it is switched between the two
  // parts: label "Name" with value "A" gives "Name: " in grey, then "A" in black.
  m_textCtrl->SetDefaultStyle(labelStyle);
  m_textCtrl->AppendText(entry.label + ": ");
  m_textCtrl->SetDefaultStyle(valueStyle);
  m_textCtrl->AppendText(entry.value);
  m_textCtrl->AppendText("\n");
}

void OrvGreyBlackEntries::FitToSizer() {
  if (wxSizer* sizer = m_textCtrl->GetContainingSizer()) sizer->Fit(m_textCtrl);
}

void OrvGreyBlackEntries::AddEntry(const OrvGreyBlackEntry& entry) {
  m_entries.push_back(entry);
  RenderEntry(m_entries.back());
  FitToSizer();
}

void OrvGreyBlackEntries::RerenderEntries() {
  // Without this, the entries would be written a second time below the old lines.
  m_textCtrl->Clear();
  for (const OrvGreyBlackEntry& entry : m_entries) RenderEntry(entry);
  FitToSizer();
}

void OrvGreyBlackEntries::SetBackgroundColour(wxColour colour) {
  m_textCtrl->SetBackgroundColour(colour);
  RerenderEntries();
}

}  // namespace OrvSignerDlg::wxExtensions
