/*
 * Shows a card prompt whose bold request line switches between removing and inserting the card,
 * above a fixed explanation and the reader and card text. The constructor creates the controls,
 * puts them into the sizer and only then calls setIsRemoveAction(), which needs both the label and
 * the sizer. Cancel, the close box and a failed text lookup all meet in closeWindow(), which hands
 * m_lastErr to end().
 */
#include "prompthost/ReinsertCardController.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "dialogs-common/Status.h"
#include "prompthost-core/HostLog.h"
#include "prompthost/AlertIcons.h"
#include "prompthost/BoundedText.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kBorder = 12;
constexpr int kTextWidth = 420;
// A longer reader and card text scrolls in a box of this many lines.
constexpr int kReaderCardLines = 6;

}  // namespace

ReinsertCardController::ReinsertCardController(AppDelegate& delegate, ReinsertCardArguments arguments)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString), ControllerEnd(*this, delegate) {
  // The language is set before the first lookup, because the texts below are taken from
  // m_appStrings at once.
  m_appStrings.setLanguage(arguments.language);
  // A missing key gives an empty text here; setIsRemoveAction() instead treats a missing request
  // as a failure and closes the prompt.
  const auto text = [this](std::string_view key) { return FromUtf8(m_appStrings.getString(key).value_or("")); };
  SetTitle(text("orvSign"));

  m_lblBig = new wxStaticText(this, wxID_ANY, wxEmptyString);
  m_lblBig->SetFont(m_lblBig->GetFont().Bold().Scaled(1.4f));
  auto* lblReinsert = new wxStaticText(this, wxID_ANY, text("reinsertCardLong"));
  lblReinsert->Wrap(FromDIP(kTextWidth));
  BoundedText lblReaderCard(this, FromDIP(kTextWidth), kReaderCardLines);
  lblReaderCard.SetFont(GetFont().Italic());
  lblReaderCard.SetText(arguments.readerCardText);
  auto* btnCancel = new wxButton(this, wxID_CANCEL, text("cancel"));
  m_btnCancel = btnCancel;

  auto* texts = new wxBoxSizer(wxVERTICAL);
  // Room for the longer of the two requests, so the window keeps its size when they switch.
  texts->SetMinSize(FromDIP(wxSize(kTextWidth, -1)));
  texts->Add(m_lblBig, wxSizerFlags().Expand());
  texts->Add(lblReinsert, wxSizerFlags().Expand().Border(wxTOP, FromDIP(10)));
  texts->Add(lblReaderCard.Sizer(), wxSizerFlags().Expand().Border(wxTOP, FromDIP(10)));
  auto* content = new wxBoxSizer(wxHORIZONTAL);
  content->Add(CreateAlertIcon(this, AlertIcon::Warning),
               wxSizerFlags().Top().Border(wxRIGHT, FromDIP(kBorder)));
  content->Add(texts, wxSizerFlags(1).Expand());
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(content, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(btnCancel, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizer(layout);

  btnCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { closeWindow(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { closeWindow(); });
  setIsRemoveAction(true);
  CentreOnScreen();
}

void ReinsertCardController::setIsRemoveAction(bool isRemoveAction) {
  m_isRemoveAction = isRemoveAction;
  const std::optional<std::string> request = m_appStrings.getString(isRemoveAction ? "removeCard" : "insertCard");
  if (!request) {
    HostLog::LogLine("Unable to load appString.");
    raiseError(static_cast<std::int32_t>(OrvDialogs::Status::kFailure));
    return;
  }
  m_lblBig->SetLabelText(FromUtf8(*request));
  // Fits the window and its minimum size to the new request before Layout() places the controls.
  GetSizer()->SetSizeHints(this);
  Layout();
}

void ReinsertCardController::raiseError(std::int32_t status) {
  // Stored before closing, since closeWindow() passes m_lastErr on. Without a failure it is still
  // 0, also after Cancel.
  m_lastErr = status;
  closeWindow();
}

void ReinsertCardController::closeWindow() { end(m_lastErr); }

}  // namespace PromptHost
