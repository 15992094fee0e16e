/*
 * Builds the whole dialog in its constructor: the icon beside the texts, and below them the
 * buttons. A pressed button ends the modal loop with its own id, which becomes ShowModal's result,
 * so the caller tells the answers apart by the ids it passed in.
 */
#include "prompthost/AlertDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "prompthost/BoundedText.h"
#include "prompthost/Foreground.h"

namespace PromptHost {
namespace {

constexpr int kTextWidth = 380;
constexpr int kBorder = 12;
// A longer text scrolls in a box of this many lines.
constexpr int kMostTextLines = 16;

}  // namespace

AlertDialog::AlertDialog(AlertIcon icon, std::string_view message, std::string_view info,
                         const std::vector<AlertButton>& buttons, int escapeId, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "OrvSign", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
  auto* texts = new wxBoxSizer(wxVERTICAL);
  BoundedText messageText(this, FromDIP(kTextWidth), kMostTextLines);
  if (!info.empty()) {
    // As in the toolkit's own message dialogs, the message stands out in bold above an informative text.
    messageText.SetFont(GetFont().Bold());
  }
  // The font has to be set by now: SetText measures the wrapping in it, and bold set afterwards
  // would run wider than the measured lines.
  messageText.SetText(message);
  texts->Add(messageText.Sizer(), wxSizerFlags().Expand());
  if (!info.empty()) {
    BoundedText infoText(this, FromDIP(kTextWidth), kMostTextLines);
    infoText.SetText(info);
    texts->Add(infoText.Sizer(), wxSizerFlags().Expand().Border(wxTOP, FromDIP(8)));
  }

  auto* content = new wxBoxSizer(wxHORIZONTAL);
  content->Add(CreateAlertIcon(this, icon),
               wxSizerFlags().Top().Border(wxRIGHT, FromDIP(kBorder)));
  content->Add(texts, wxSizerFlags(1).Expand());

  auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
  buttonRow->AddStretchSpacer();
  wxButton* first = nullptr;
  for (const AlertButton& entry : buttons) {
    auto* button = new wxButton(this, entry.id, entry.label);
    // The id is captured by value because `entry` refers into the caller's list, which need not
    // exist any more when the button is pressed.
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
  // Centring uses the window's size, so it follows the fit to the content.
  CentreOnScreen();
  BringToFrontWhenShown(*this, first);
}

}  // namespace PromptHost
