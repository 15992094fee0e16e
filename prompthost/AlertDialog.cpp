#include "prompthost/AlertDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "prompthost/DocumentView.h"
#include "prompthost/Foreground.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kTextWidth = 380;
constexpr int kBorder = 12;

// Beyond this many bytes a label would be taller than the screen and take long to wrap.
constexpr std::size_t kLongestLabelText = 4000;
constexpr int kLongTextHeight = 260;

// A wrapped label, or for a long text a read-only box that scrolls and lays out only what is in sight.
wxWindow* WrappedText(wxWindow* parent, std::string_view text, int width) {
  if (text.size() > kLongestLabelText) {
    auto* view = new DocumentView(parent, parent->FromDIP(wxSize(width, kLongTextHeight)));
    view->SetDocument(DocumentRows::FromPlainText(text));
    return view;
  }
  auto* label = new wxStaticText(parent, wxID_ANY, FromUtf8(text));
  label->Wrap(parent->FromDIP(width));
  return label;
}

}  // namespace

AlertDialog::AlertDialog(AlertIcon icon, std::string_view message, std::string_view info,
                         const std::vector<AlertButton>& buttons, int escapeId)
    : wxDialog(nullptr, wxID_ANY, "OrvSign", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* texts = new wxBoxSizer(wxVERTICAL);
  wxWindow* messageLabel = WrappedText(this, message, kTextWidth);
  texts->Add(messageLabel, wxSizerFlags().Expand());
  if (!info.empty()) {
    // As in the toolkit's own message dialogs, the message stands out in bold above an informative text.
    messageLabel->SetFont(messageLabel->GetFont().Bold());
    texts->Add(WrappedText(this, info, kTextWidth), wxSizerFlags().Expand().Border(wxTOP, FromDIP(8)));
  }

  auto* content = new wxBoxSizer(wxHORIZONTAL);
  content->Add(new wxStaticBitmap(this, wxID_ANY, AlertIconBitmap(icon)),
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
