#include "prompthost/AlertDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "prompthost/Foreground.h"

namespace PromptHost {
namespace {

constexpr int kTextWidth = 380;
constexpr int kBorder = 12;

// Beyond this many characters a label would be taller than the screen and take long to wrap.
constexpr std::size_t kLongestLabelText = 4000;
constexpr int kLongTextHeight = 260;

// A wrapped label, or for a long text a read-only box that scrolls and lays its text out as it is shown.
wxWindow* WrappedText(wxWindow* parent, const wxString& text, int width) {
  if (text.length() > kLongestLabelText) {
    return new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, parent->FromDIP(wxSize(width, kLongTextHeight)),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
  }
  auto* label = new wxStaticText(parent, wxID_ANY, text);
  label->Wrap(parent->FromDIP(width));
  return label;
}

}  // namespace

AlertDialog::AlertDialog(const wxArtID& icon, const wxString& message, const wxString& info,
                         const std::vector<AlertButton>& buttons, int escapeId)
    : wxDialog(nullptr, wxID_ANY, "OrvSign", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* texts = new wxBoxSizer(wxVERTICAL);
  wxWindow* messageLabel = WrappedText(this, message, kTextWidth);
  messageLabel->SetFont(messageLabel->GetFont().Bold());
  texts->Add(messageLabel, wxSizerFlags().Expand());
  if (!info.empty()) {
    texts->Add(WrappedText(this, info, kTextWidth), wxSizerFlags().Expand().Border(wxTOP, FromDIP(8)));
  }

  auto* content = new wxBoxSizer(wxHORIZONTAL);
  content->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(icon, wxART_MESSAGE_BOX)),
               wxSizerFlags().Top().Border(wxRIGHT, FromDIP(kBorder)));
  content->Add(texts, wxSizerFlags(1).Expand());

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  buttonRow->AddStretchSpacer();
  wxButton* first = nullptr;
  for (const AlertButton& entry : buttons) {
    auto* button = new wxButton(this, entry.id, entry.label);
    button->Bind(wxEVT_BUTTON, [this, id = entry.id](wxCommandEvent&) { EndModal(id); });
    buttonRow->Add(button, wxSizerFlags().Border(wxLEFT, FromDIP(6)));
    if (first == nullptr) {
      first = button;
    }
  }
  if (first != nullptr) {
    first->SetDefault();
  }
  SetEscapeId(escapeId);

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(content, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(buttonRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizerAndFit(layout);
  CentreOnScreen();
  BringToFrontWhenShown(*this, first);
}

}  // namespace PromptHost
