#include "signerdlg/windows/Dialog.h"

#include <wx/font.h>

namespace OrvSignerDlg {

namespace {

wxStaticText* FindLabel(wxWindow* titleBar, int id) {
  return wxDynamicCast(titleBar->FindWindow(id), wxStaticText);
}

// The best size of a label's text, measured from the text. The toolkit's own best size does not do
// here: a label that has not been shown yet is measured without its font, and a label that has been
// counts its old minimum size in.
wxSize TextBestSize(const wxStaticText* label) {
  const wxSize text = label->GetTextExtent(label->GetLabelText());
  // The toolkit adds the same pixel, against wrapping the text needlessly.
  return wxSize(text.x + 1, text.y);
}

}  // namespace

Dialog::Dialog(const TitleBarFactory& titleBarFactory, bool stayOnTop, bool exitButton)
    : m_dialog(std::make_unique<wxExtensions::OrvDialog>(stayOnTop ? wxSTAY_ON_TOP : 0)) {
  wxExtensions::OrvDialog* frame = m_dialog.get();
  // The title-bar factory takes its face name from this font.
  frame->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                        "Yu Gothic UI"));

  auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
  frame->SetSizer(frameSizer);
  auto* innerSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(innerSizer, 1, wxEXPAND, 0);

  wxWindow* titleBar = titleBarFactory.CreateTitleBar(frame, exitButton);
  innerSizer->Add(titleBar, 0, wxEXPAND, 0);
  frame->AddDraggableArea(titleBar);

  m_title = FindLabel(titleBar, kTitleId);
  m_text = FindLabel(titleBar, kTextId);
  if (!m_text) {
    // A title bar without a message label: the text is kept, though no sizer shows it.
    m_text = new wxStaticText(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              "staticText");
  }

  // The label keeps its size until the next show measures it; the toolkit would otherwise lay out the
  // text anew on every change, which costs more than all the rest of a SetText request.
  m_text->SetWindowStyleFlag(m_text->GetWindowStyleFlag() | wxST_NO_AUTORESIZE);

  m_contentSizer = new wxBoxSizer(wxVERTICAL);
  innerSizer->Add(m_contentSizer, 1, wxEXPAND | wxLEFT | wxRIGHT, 1);
  frame->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
}

Dialog::~Dialog() = default;

// The size is taken before the frame is shown and again once it is up: until the toolkit has realised
// a frame, it measures the frame's labels without their fonts.
void Dialog::ShowCommon() {
  ShowPlatform();
  UpdateDialogSize();
  wxExtensions::OrvDialog* frame = m_dialog.get();
  frame->Bind(wxEVT_INIT_DIALOG, [frame](wxInitDialogEvent& event) {
    event.Skip();
    frame->Centre(wxBOTH);
    frame->Raise();
  });
  // Wakes the event loop so that the show is processed at once.
  frame->CallAfter([] {});
}

void Dialog::Show() {
  ShowCommon();
  m_dialog->Show();
  ResizeShownFrame();
}

void Dialog::ShowModal() {
  ShowCommon();
  // Runs inside the modal loop, once the frame is up; no other request is handled meanwhile.
  m_dialog->CallAfter([this] { ResizeShownFrame(); });
  m_wasSuccessful = m_dialog->ShowModal() == wxID_OK;
}

void Dialog::ResizeShownFrame() {
  UpdateDialogSize();
  m_dialog->Centre(wxBOTH);
}

void Dialog::Hide() { m_dialog->Show(false); }

void Dialog::Update() { m_dialog->Update(); }

void Dialog::Layout() { m_dialog->Layout(); }

void Dialog::Fit() { m_dialog->Fit(); }

void Dialog::SetText(std::string text) {
  m_unwrappedText = wxString::FromUTF8(text);
  m_text->SetLabelText(m_unwrappedText);
}

void Dialog::SetTitle(std::string title) {
  if (m_title) m_title->SetLabelText(wxString::FromUTF8(title));
}

void Dialog::SetMinWidth(unsigned int width) { m_minWidth = width; }

void Dialog::SetMaxWidth(unsigned int width) { m_maxWidth = width; }

bool Dialog::WasSuccessful() { return m_wasSuccessful; }

void Dialog::ShowPlatform() {}

void Dialog::UpdateDialogSize() {
  // The toolkit wraps the label's current text, line breaks of an earlier wrap included; starting from
  // the text as given lets new width limits widen it again.
  m_text->SetLabelText(m_unwrappedText);
  WrapText(m_text);
  DoResize();
}

void Dialog::WrapText(wxStaticText* label) {
  // Measured with the label hidden: the width the rest of its row needs.
  wxSizer* row = label->GetContainingSizer();
  label->Hide();
  const int rowMinWidth = row ? row->GetMinSize().x : 0;
  label->Wrap(DialogSizing::WrapWidth(rowMinWidth, m_minWidth, m_maxWidth));
  const wxSize best = TextBestSize(label);
  label->SetMinSize(wxSize(DialogSizing::LabelMinWidth(best.x), best.y));
  label->Show();
}

void Dialog::DoResize() {
  const wxSize min = m_dialog->GetSizer()->GetMinSize();
  m_dialog->SetSize(DialogSizing::FrameWidth(min.x, m_minWidth), min.y);
  // The size event comes only when the display server has answered; lay out for the new size now.
  m_dialog->Layout();
}

}  // namespace OrvSignerDlg
