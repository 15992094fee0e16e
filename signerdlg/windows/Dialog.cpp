#include "signerdlg/windows/Dialog.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <wx/display.h>
#include <wx/font.h>
#include <wx/settings.h>

#include "controls/WindowSystem.h"
#include "log/OrvLog.h"
#include "signerdlg/windows/TextWrapping.h"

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

// Gives every label under `window` but `skip` its text's size as its minimum. The toolkit's own best size of
// a label is taken before the frame is first on the screen without the desktop's font scaling, and is
// kept while a window manager holds the frame's first show back; the text itself measures right at once.
void FixLabelSizes(wxWindow* window, const wxWindow* skip) {
  for (wxWindow* child : window->GetChildren()) {
    auto* label = wxDynamicCast(child, wxStaticText);
    if (label && label != skip) label->SetMinSize(TextBestSize(label));
    FixLabelSizes(child, skip);
  }
}

// Widths of the label's text in its own font.
class LabelMeasure : public TextWrapping::TextMeasure {
 public:
  explicit LabelMeasure(const wxWindow* label) : m_label(label) {}
  int Width(std::wstring_view text) const override {
    return m_label->GetTextExtent(wxString(text.data(), text.size())).x;
  }

 private:
  const wxWindow* m_label;
};

// The border above and below `label` in its row.
int VerticalBorder(wxSizer* row, wxWindow* label) {
  const wxSizerItem* item = row ? row->GetItem(label) : nullptr;
  if (!item) return 0;
  const int border = item->GetBorder();
  return (item->GetFlag() & wxTOP ? border : 0) + (item->GetFlag() & wxBOTTOM ? border : 0);
}

}  // namespace

Dialog::Dialog(const TitleBarFactory& titleBarFactory, bool stayOnTop, bool exitButton)
    : m_dialog(std::make_unique<wxExtensions::OrvDialog>(stayOnTop ? wxSTAY_ON_TOP : 0)) {
  wxExtensions::OrvDialog* frame = m_dialog.get();
  // The title-bar factory takes its face name from this font: the desktop's own face.
  frame->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                        wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName()));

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
  // The toolkit's mark of a dialog stays: without it, the window manager's close of a modal run is dropped.
  frame->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | (frame->GetExtraStyle() & wxTOPLEVEL_EX_DIALOG));

  // Bound once: every show sends the event, and a handler bound per show would pile up.
  frame->Bind(wxEVT_INIT_DIALOG, [frame](wxInitDialogEvent& event) {
    event.Skip();
    frame->Centre(wxBOTH);
    frame->Raise();
  });
  // The window manager's close (Alt+F4) does what the title bar's exit button does; without one (the busy
  // dialog) the user cannot close the window, which stays until the client hides it.
  frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
    if (!event.CanVeto()) {
      event.Skip();
      return;
    }
    event.Veto();
    if (wxWindow* exitButton = frame->FindWindow(wxID_CANCEL)) {
      wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
      click.SetEventObject(exitButton);
      exitButton->ProcessWindowEvent(click);
    }
  });
}

Dialog::~Dialog() = default;

// The size is taken before the frame is shown and again once it is up: until the toolkit has realised
// a frame, it measures the frame's labels without their fonts.
void Dialog::ShowCommon() {
  ShowPlatform();
  UpdateDialogSize();
  // Wakes the event loop so that the show is processed at once.
  m_dialog->CallAfter([] {});
}

void Dialog::Show() {
  ShowCommon();
  m_dialog->Show();
  ResizeShownFrame();
}

void Dialog::ShowModal() {
  if (!wxExtensions::DisplayHasInputDevices()) {
    OrvLog::Error() << "The display has no input devices, so no one could answer a modal dialog: "
                       "it is not shown and ends as closed";
    m_wasSuccessful = false;
    return;
  }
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
  wxString unwrapped = wxString::FromUTF8(text);
  // A hidden frame's label takes the text when the frame is sized for its show: a label costs the toolkit
  // more than all the rest of the request, and a hidden one shows nothing.
  if (!m_dialog->IsShown()) {
    m_unwrappedText = std::move(unwrapped);
    return;
  }
  // The toolkit takes a label anew even when it is the same; a client that repeats its text pays nothing.
  if (unwrapped == m_unwrappedText && m_text->GetLabelText() == unwrapped) {
    return;
  }
  m_unwrappedText = std::move(unwrapped);
  m_text->SetLabelText(m_unwrappedText);
}

void Dialog::SetTitle(std::string title) {
  const wxString text = wxString::FromUTF8(title);
  if (m_title) m_title->SetLabelText(text);
  // The frame shows no title of its own; this one names the window for screen readers and window lists.
  m_dialog->SetTitle(text);
}

void Dialog::SetMinWidth(unsigned int width) { m_minWidth = width; }

void Dialog::SetMaxWidth(unsigned int width) { m_maxWidth = width; }

bool Dialog::WasSuccessful() { return m_wasSuccessful; }

void Dialog::ShowPlatform() {}

void Dialog::UpdateDialogSize() {
  FixLabelSizes(m_dialog.get(), m_text);
  // Wrapped from the text as given, not from the label's lines of an earlier wrap, so that new width
  // limits can widen it again.
  WrapText(m_text, m_unwrappedText.ToStdWstring());
  DoResize();
}

wxRect Dialog::WorkArea() const { return wxDisplay(m_dialog.get()).GetClientArea(); }

void Dialog::WrapText(wxStaticText* label) { WrapText(label, label->GetLabelText().ToStdWstring()); }

void Dialog::WrapText(wxStaticText* label, const std::wstring& text) {
  // Measured with the label hidden: the width the rest of its row needs, and the height the rest of the
  // frame needs.
  wxSizer* row = label->GetContainingSizer();
  label->Hide();
  label->InvalidateBestSize();
  const int rowMinWidth = row ? row->GetMinSize().x : 0;
  const int otherHeight = m_dialog->GetSizer()->GetMinSize().y + VerticalBorder(row, label);
  // The frame stays within the screen's work area: the text is never wider than it leaves room for, and
  // a text with more lines than fit is cut and ends with an ellipsis.
  const wxRect workArea = WorkArea();
  const int width =
      DialogSizing::BoundedTextWidth(DialogSizing::WrapWidth(rowMinWidth, m_minWidth, m_maxWidth), workArea.width);
  const std::size_t maxLines = DialogSizing::MaxLines(workArea.height - otherHeight, label->GetTextExtent("Ag").y);
  label->SetLabelText(TextWrapping::Wrap(text, width, maxLines, LabelMeasure(label)).text);
  const wxSize best = TextBestSize(label);
  label->SetMinSize(wxSize(DialogSizing::LabelMinWidth(best.x), best.y));
  label->Show();
}

void Dialog::DoResize() {
  const wxSize min = m_dialog->GetSizer()->GetMinSize();
  const wxRect workArea = WorkArea();
  // The sizer fills the client area; whatever a window manager puts round it must fit on the work area too.
  const wxSize decoration = m_dialog->GetSize() - m_dialog->GetClientSize();
  m_dialog->SetClientSize(std::min(DialogSizing::FrameWidth(min.x, m_minWidth), workArea.width - decoration.x),
                          std::min(min.y, workArea.height - decoration.y));
  // The size event comes only when the display server has answered; lay out for the new size now.
  m_dialog->Layout();
}

}  // namespace OrvSignerDlg
