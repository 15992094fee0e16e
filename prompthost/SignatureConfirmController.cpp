/*
 * Builds the signing question, keeps its two changeable parts up to date and turns the user's
 * choice into one answer. The constructor reads the RTF preview, creates the controls and then
 * fills them; later updateShowRtf() refreshes the message part and updateSelectCertificate() the
 * certificate part. The selected index in m_arguments is shared state: the certificate view, the
 * visible buttons, the focus and the answer all depend on it. Yes, a refusal and an error each set
 * m_dlgResult before they meet in closeWindow().
 */
#include "prompthost/WindowSystem.h"
#include "prompthost/SignatureConfirmController.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "dialogs-common/Status.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/CertificateChoice.h"
#include "prompthost-core/TextBounds.h"
#include "prompthost-core/TextFormat.h"
#include "prompthost/CertificateView.h"
#include "prompthost/ControllerEnd.h"
#include "prompthost/ReadableColour.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kBorder = 12;
constexpr int kContentWidth = 600;
constexpr int kMessageHeight = 200;
// The holder's name beside the two certificate buttons, and the validity sentence under them: longer texts
// scroll in a box of that many lines.
constexpr int kSignerWidth = 320;
constexpr int kSignerLines = 3;
constexpr int kValidityLines = 4;
// Far longer than any hash value written out; the field would take seconds to lay out more.
constexpr std::size_t kLongestHashText = 1024;

// The heading's colour tells which of the two views is shown. These are hues: each is drawn as dark or as
// light as the window's background needs (ReadableColour).
const wxColour kFormattedHeading(252, 145, 37);
const wxColour kPlainHeading(75, 145, 51);
const wxColour kRenewalColour(*wxRED);

wxStaticText* Label(wxWindow* parent, bool bold = false) {
  auto* label = new wxStaticText(parent, wxID_ANY, wxEmptyString);
  if (bold) {
    label->SetFont(label->GetFont().Bold());
  }
  return label;
}

}  // namespace

SignatureConfirmController::SignatureConfirmController(AppDelegate& delegate, SignatureConfirmArguments arguments)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      ControllerEnd(*this, delegate),
      m_arguments(std::move(arguments)) {
  m_appStrings.setLanguage(m_arguments.language);
  // Without RTF the document stays empty and updateShowRtf() hides the switch that would show it.
  if (m_arguments.rtfText) {
    m_rtfDocument = ReadRtf(*m_arguments.rtfText);
  }
  // The controls must exist before the guard below, which takes the Yes button and the document
  // view, and before the texts are filled in.
  buildLayout();
  // Until Yes may answer, the keyboard rests on the document; then it goes to Yes, unless the user moved it.
  m_acceptGuard = std::make_unique<AcceptGuard>(*this, m_btnYes, m_tvSignedMsg, m_btnYes);

  // The value is cut before it goes into the sentence, so that a very long version from the
  // arguments cannot stretch the label and the window with it. The hash algorithm's name is
  // treated the same way.
  m_lblAbout->SetLabelText(FromUtf8(FormatText(m_appStrings.getString("orvsignVersion").value_or(""),
                                               {CutText(m_arguments.version, kLongestInlineText)})));
  SetTitle(Text("title"));
  m_lblActionConfirm->SetLabelText(Text("actionConfirm"));
  m_lblCertAdd->SetLabelText(Text("signWithCertAdd"));
  m_lblHash->SetLabelText(FromUtf8(FormatText(m_appStrings.getString("messageHash").value_or(""),
                                              {CutText(m_arguments.hashAlg, kLongestInlineText)})));
  m_tfHashValue->ChangeValue(FromUtf8(CutText(m_arguments.hashValue, kLongestHashText)));
  m_btnYes->SetLabel(Text("yes"));
  m_btnNo->SetLabel(Text("no"));
  m_btnCancel->SetLabel(Text("cancel"));
  updateShowRtf();
  // Comes last because it fits the window to its contents, which include the texts set above.
  updateSelectCertificate();
  CentreOnScreen();
}

// Creates the controls, arranges them and connects their events. The order of creation is also the
// Tab order, from the document down to the answer buttons, so moving a line here changes how the
// keyboard travels.
void SignatureConfirmController::buildLayout() {
  m_lblSignedMsg = Label(this, true);
  m_tvSignedMsg = new DocumentView(this, FromDIP(wxSize(kContentWidth, kMessageHeight)));
  m_btnShowRtf = new wxButton(this, wxID_ANY, wxEmptyString);
  m_lblHash = Label(this, true);
  // Two lines, so that a long hash value wraps instead of hiding its end.
  m_tfHashValue = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_CHARWRAP | wxTE_NO_VSCROLL);
  m_tfHashValue->SetFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE));
  // Two character heights plus room for the frame: with a character height of 17 at 96 dpi this is
  // 17 * 2 + 12 = 46 pixels.
  m_tfHashValue->SetMinSize(wxSize(-1, m_tfHashValue->GetCharHeight() * 2 + FromDIP(12)));
  m_lblCertAdd = Label(this, true);
  // Both bounded texts are optionals because they need the window and its scaled sizes, so they
  // are filled here. Code that dereferences them must run after this method.
  m_lblSignerCert.emplace(this, FromDIP(kSignerWidth), kSignerLines);
  m_lblSignerCert->SetFont(GetFont().Scaled(1.15f));
  // The two buttons take their names from the window's texts: the certificate's detail, and the choice
  // of another certificate. Their first letters, like that of the preview switch, reach them with Alt.
  auto* btnView = new wxButton(this, wxID_ANY, "&" + Text("certDetail"));
  auto* btnSelect = new wxButton(this, wxID_ANY, "&" + Text("selectCert"));
  m_lblCertExpiration.emplace(this, FromDIP(kContentWidth), kValidityLines);
  m_lblActionConfirm = Label(this, true);
  // All three buttons exist from the start; updateSelectCertificate() shows either Yes and No or
  // Cancel alone.
  m_btnYes = new wxButton(this, wxID_YES);
  m_btnNo = new wxButton(this, wxID_NO);
  m_btnCancel = new wxButton(this, wxID_CANCEL);
  m_lblAbout = Label(this);
  m_lblAbout->SetFont(m_lblAbout->GetFont().Smaller());
  m_lblAbout->SetForegroundColour(ReadableColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), GetBackgroundColour()));

  const int border = FromDIP(kBorder);
  auto* certificateRow = new wxBoxSizer(wxHORIZONTAL);
  certificateRow->Add(m_lblSignerCert->Sizer(), wxSizerFlags(1).CentreVertical());
  certificateRow->Add(btnView, wxSizerFlags().Border(wxLEFT, FromDIP(6)));
  certificateRow->Add(btnSelect, wxSizerFlags().Border(wxLEFT, FromDIP(6)));

  auto* answerRow = new wxBoxSizer(wxHORIZONTAL);
  answerRow->Add(m_lblActionConfirm, wxSizerFlags().CentreVertical());
  // The buttons stay on the right also when the question is hidden.
  answerRow->AddStretchSpacer();
  answerRow->Add(m_btnYes, wxSizerFlags().Border(wxLEFT, FromDIP(6)));
  answerRow->Add(m_btnNo, wxSizerFlags().Border(wxLEFT, FromDIP(6)));
  answerRow->Add(m_btnCancel, wxSizerFlags().Border(wxLEFT, FromDIP(6)));

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(m_lblSignedMsg, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->AddSpacer(FromDIP(6));
  // The only row with a stretch factor: height gained by resizing the window goes to the document,
  // while the other rows keep theirs.
  layout->Add(m_tvSignedMsg, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, border));
  layout->AddSpacer(FromDIP(6));
  layout->Add(m_btnShowRtf, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT, border));
  layout->Add(m_lblHash, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(m_tfHashValue, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, border));
  layout->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(m_lblCertAdd, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(certificateRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(m_lblCertExpiration->Sizer(), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(answerRow, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, border));
  layout->Add(m_lblAbout, wxSizerFlags().Border(wxALL, border));
  SetSizer(layout);

  m_btnShowRtf->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { showRtf(); });
  btnView->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { viewCertificate(); });
  btnSelect->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { selectCertificate(); });
  m_btnYes->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { yes(); });
  m_btnNo->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { no(); });
  // Cancel, Escape and the close box all refuse to sign.
  m_btnCancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { no(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { no(); });
}

wxString SignatureConfirmController::Text(std::string_view key) const {
  return FromUtf8(m_appStrings.getString(key).value_or(""));
}

// Picks the control that suits the present state, both at opening and after the certificate sheet.
// Cancel gets the focus when renewal is required, since Yes is hidden then. Otherwise it is Yes
// once the guard is armed, and before that the document, so that an early key press does not land
// on the answer.
wxWindow* SignatureConfirmController::initialFocus() {
  if (currentCertificate().forceRenew()) {
    return m_btnCancel;
  }
  return m_acceptGuard->Armed() ? static_cast<wxWindow*>(m_btnYes) : m_tvSignedMsg;
}

// Looks the certificate up at each call, so a changed index takes effect at once. The list must
// not be empty and the index must lie inside it, as at() throws otherwise; the constructor already
// depends on this through updateSelectCertificate().
const OrvDialogs::Certificate& SignatureConfirmController::currentCertificate() const {
  return m_arguments.certs.at(m_arguments.selectedCertIndex);
}

// Brings the switch, the heading and the document in line with m_isRtfShown. The button names the
// view it leads to, not the present one: at the start the flag is false, so the plain text is
// shown and the button offers the formatted one. The preview comes from m_rtfDocument and is not
// read again.
void SignatureConfirmController::updateShowRtf() {
  m_btnShowRtf->Show(canShowRtf());
  if (m_isRtfShown) {
    m_btnShowRtf->SetLabel("&" + Text("showPlain"));
    m_lblSignedMsg->SetLabelText(Text("formatedMessage"));
    m_lblSignedMsg->SetForegroundColour(ReadableColour(kFormattedHeading, GetBackgroundColour()));
    m_tvSignedMsg->SetDocument(DocumentRows::FromRtf(m_rtfDocument));
    m_tvSignedMsg->SetLabel(m_lblSignedMsg->GetLabelText());
  } else {
    m_btnShowRtf->SetLabel("&" + Text("showFormated"));
    m_lblSignedMsg->SetLabelText(Text("signedMessage"));
    m_lblSignedMsg->SetForegroundColour(ReadableColour(kPlainHeading, GetBackgroundColour()));
    m_tvSignedMsg->SetDocument(DocumentRows::FromPlainText(m_arguments.plainText));
    m_tvSignedMsg->SetLabel(m_lblSignedMsg->GetLabelText());
  }
  // Only places the controls anew for the changed texts; the window keeps the size the user gave
  // it.
  Layout();
}

// Runs at the start and after each new choice, so it sets both states in full. With forceRenew()
// true, Yes, No and the question disappear, and Cancel becomes the default button and the target
// of Escape. Choosing a certificate that needs no renewal turns all of this back.
void SignatureConfirmController::updateSelectCertificate() {
  const OrvDialogs::Certificate& certificate = currentCertificate();
  m_lblSignerCert->SetText(certificate.subjectStr().value_or(""));
  const bool renewalRequired = certificate.forceRenew();
  m_btnYes->Show(!renewalRequired);
  m_btnNo->Show(!renewalRequired);
  m_lblActionConfirm->Show(!renewalRequired);
  m_btnCancel->Show(renewalRequired);
  (renewalRequired ? m_btnCancel : m_btnYes)->SetDefault();
  // Escape presses the visible refusal.
  SetEscapeId(renewalRequired ? wxID_CANCEL : wxID_NO);

  // Starts from the system font each time. Taking the label's own font would shrink it further
  // with every choice and keep the bold face of an earlier certificate.
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Smaller();
  if (ValidityNeedsAttention(certificate)) {
    font.MakeBold();
    m_lblCertExpiration->SetForegroundColour(ReadableColour(kRenewalColour, GetBackgroundColour()));
  } else {
    m_lblCertExpiration->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  }
  m_lblCertExpiration->SetFont(font);
  m_lblCertExpiration->SetText(certificate.certValidityMsgStr().value_or(""));
  // The sentence may now take more or fewer lines; the window follows it.
  GetSizer()->SetSizeHints(this);
  Layout();
}

// Reached through the switch, which is hidden without RTF, so the formatted view is not entered
// without a preview.
void SignatureConfirmController::showRtf() {
  m_isRtfShown = !m_isRtfShown;
  updateShowRtf();
}

void SignatureConfirmController::viewCertificate() {
  CertificateInfo info;
  // A certificate that cannot be read ends the whole question with a refusal and this status, not
  // just the attempt to view it.
  if (const int status = ReadChosenCertificate(currentCertificate(), info); status != 0) {
    raiseError(status);
    return;
  }
  CertificateViewDialog view(info, m_appStrings.language());
  ShowModalOrCancel(view, wxID_OK);
}

void SignatureConfirmController::selectCertificate() {
  // The sheet is created at the first use and kept for later ones. The callback below reads the
  // choice from it, so the pointer must still be valid then.
  if (m_sheetController == nullptr) {
    m_sheetController = new CertificateSelectSheet(*this, m_appStrings, m_delegate);
  }
  m_sheetController->showSheet(m_arguments.certs, m_arguments.selectedCertIndex, [this](int returnCode) {
    // Only code 1 takes over the choice. If index 0 was selected and the sheet returns 1 with
    // index 2, the window shows certificate 2 and the answer carries 2; with another code it stays
    // at 0.
    if (returnCode == 1) {
      m_arguments.selectedCertIndex = m_sheetController->selectedCertIndex();
      updateSelectCertificate();
    }
    // Back to the answer, so that Return answers rather than opening the sheet again.
    initialFocus()->SetFocus();
  });
}

// Before the guard is armed a press is ignored and the window stays open. The result is set before
// closing because the answer is made from it.
void SignatureConfirmController::yes() {
  if (!m_acceptGuard->Armed()) {
    return;
  }
  m_dlgResult = true;
  closeWindow();
}

// Does not wait for the guard: a refusal counts at once. It leaves m_lastErr at 0, so it is
// reported as an answer and not as an error.
void SignatureConfirmController::no() {
  m_dlgResult = false;
  closeWindow();
}

void SignatureConfirmController::raiseError(std::int32_t status) {
  m_dlgResult = false;
  m_lastErr = status;
  closeWindow();
}

// The answer is made from the members when end() calls the function. If the window is closed from
// outside before any button was pressed, m_dlgResult is still false and the answer is a refusal.
// The index goes along in either case: No with certificate 2 selected gives
// SignatureConfirmAnswer(false, 2).
void SignatureConfirmController::closeWindow() {
  end(m_lastErr, [this] { return SignatureConfirmAnswer(m_dlgResult, m_arguments.selectedCertIndex); });
}

}  // namespace PromptHost
