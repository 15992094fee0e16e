#include "prompthost/WindowSystem.h"
#include "prompthost/SelectPKCS12Controller.h"

#include <limits.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/AccessibleWidget.h"
#include "dialogs-common/Status.h"
#include "dialogs-common/Wipe.h"
#include "prompthost-core/Answers.h"
#include "prompthost-core/TextBounds.h"
#include "prompthost/CancelOkRow.h"
#include "prompthost/FieldSizes.h"
#include "prompthost/RecentFiles.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kBorder = 12;
constexpr int kFieldWidth = 340;

}  // namespace

SelectPKCS12Controller::SelectPKCS12Controller(AppDelegate& delegate, SelectPKCS12Arguments arguments)
    : wxDialog(nullptr, wxID_ANY, wxEmptyString), ControllerEnd(*this, delegate) {
  m_appStrings.setLanguage(arguments.language);
  const auto text = [this](std::string_view key) { return FromUtf8(m_appStrings.getString(key).value_or("")); };
  SetTitle(text("browsePKCS12"));

  m_focusSink = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
  auto* lblPKCS12File = new wxStaticText(this, wxID_ANY, text("PKCS12file"));
  // As wide, in characters, as at 96 dpi: a desktop with larger fonts still sees as much of the path.
  m_tfPKCS12File = new wxTextCtrl(this, wxID_ANY, FromUtf8(ProposedFileText(arguments.defaultFilePath, PATH_MAX - 1)),
                                  wxDefaultPosition, wxSize(FontScaledWidth(*this, kFieldWidth), -1),
                                  wxTE_PROCESS_ENTER);
  auto* btnBrowse = new wxButton(this, wxID_ANY, text("browse"));
  auto* lblPassword = new wxStaticText(this, wxID_ANY, text("PKCS12password"));
  m_tfPassword = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD | wxTE_PROCESS_ENTER);
  for (wxTextCtrl* field : {m_tfPKCS12File, m_tfPassword}) KeepToolkitFieldHeight(*field);
  wxSizer* buttons = CancelOkRow(this, text("cancel"), [this] { cancel(); }, [this] { accept(); });

  auto* fields = new wxFlexGridSizer(3, FromDIP(wxSize(8, 8)));
  fields->AddGrowableCol(1);
  fields->Add(lblPKCS12File, wxSizerFlags().CentreVertical());
  fields->Add(m_tfPKCS12File, wxSizerFlags().Expand());
  fields->Add(btnBrowse);
  fields->Add(lblPassword, wxSizerFlags().CentreVertical());
  fields->Add(m_tfPassword, wxSizerFlags().Expand());
  fields->Add(m_focusSink);

  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(fields, wxSizerFlags().Expand().Border(wxALL, FromDIP(kBorder)));
  layout->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kBorder)));
  SetSizerAndFit(layout);
  // Tab goes from the path to the password; Browse comes after them.
  m_tfPassword->MoveAfterInTabOrder(m_tfPKCS12File);
  namespace Accessible = OrvSignerDlg::wxExtensions::Accessible;
  Accessible::SetLabelledBy(*m_tfPKCS12File, *lblPKCS12File);
  Accessible::SetLabelledBy(*m_tfPassword, *lblPassword);
  // The window opens with the keyboard on the sink, which a screen reader announces as the window.
  Accessible::SetName(*m_focusSink, GetTitle());
  Accessible::SetRole(*m_focusSink, Accessible::Role::Frame);

  btnBrowse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { browse(); });
  // Return in either field answers OK at once: through the default button the toolkit would show the
  // button pressed for a quarter of a second first.
  for (wxTextCtrl* field : {m_tfPKCS12File, m_tfPassword}) {
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { accept(); });
  }
  m_acceptGuard = std::make_unique<AcceptGuard>(*this, FindWindow(wxID_OK));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { cancel(); });
  CentreOnScreen();
}

void SelectPKCS12Controller::removeFocusFromControls() {
  // A proposed path must not look selected, as if the field had the keyboard.
  m_tfPKCS12File->SetInsertionPointEnd();
  m_focusSink->SetFocus();
}

void SelectPKCS12Controller::browse() {
  KeepPathsOutOfRecentFiles();
  wxFileDialog panel(this, GetTitle(), wxEmptyString, wxEmptyString, wxFileSelectorDefaultWildcardStr,
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (ShowModalOrCancel(panel, wxID_CANCEL) == wxID_OK) {
    m_tfPKCS12File->ChangeValue(panel.GetPath());
  }
}

void SelectPKCS12Controller::cancel() {
  m_lastErr = static_cast<std::int32_t>(OrvDialogs::Status::kCancelled);
  closeSheet(0);
}

void SelectPKCS12Controller::accept() {
  if (m_acceptGuard->Armed()) {
    closeSheet(1);
  }
}

void SelectPKCS12Controller::closeSheet(int code) {
  end(m_lastErr, [this, accepted = code == 1] {
    const std::string path = ToUtf8(m_tfPKCS12File->GetValue());
    // After Cancel the password typed so far is not sent at all.
    std::string password = accepted ? SecretToUtf8(m_tfPassword->GetValue()) : std::string();
    std::string answer = SelectPKCS12Answer(path, password);
    OrvDialogs::WipeText(password);
    m_tfPassword->ChangeValue(wxEmptyString);
    return answer;
  });
}

void SelectPKCS12Controller::closeWindow() { end(m_lastErr); }

}  // namespace PromptHost
