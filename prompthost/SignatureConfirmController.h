// The last question before a signature: the data to sign (plain, or the formatted preview when one came),
// the hash, the signing certificate with its validity sentence, and Yes and No, or only Cancel when the
// certificate must be renewed first. "View" shows the certificate, "Select" offers the other ones in a
// sheet. One answer, written when the window closes.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <optional>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/ControllerArguments.h"
#include "prompthost-core/RtfReader.h"
#include "prompthost/AcceptGuard.h"
#include "prompthost/BoundedText.h"
#include "prompthost/CertificateSelectController.h"
#include "prompthost/ControllerEnd.h"
#include "prompthost/DocumentView.h"

namespace PromptHost {

class SignatureConfirmController : public wxDialog, public ControllerEnd {
 public:
  SignatureConfirmController(AppDelegate& delegate, SignatureConfirmArguments arguments);

  wxWindow* initialFocus() override;
  void closeWindow() override;

  // The word forms that agree with a number of days, in the window's language.
  std::string correctDayWordForm(std::int64_t days) const { return m_appStrings.dayWord(days); }
  std::string correctRemainsWordForm(std::int64_t days) const { return m_appStrings.remainsWord(days); }

 private:
  void buildLayout();
  void updateShowRtf();
  void updateSelectCertificate();
  void yes();
  void no();
  void showRtf();
  void viewCertificate();
  void selectCertificate();
  void raiseError(std::int32_t status);
  const OrvDialogs::Certificate& currentCertificate() const;
  bool canShowRtf() const { return m_arguments.rtfText.has_value(); }
  wxString Text(std::string_view key) const;

  SignatureConfirmArguments m_arguments;
  AppStrings m_appStrings;
  // The preview read once, when the window is built.
  RtfDocument m_rtfDocument;
  bool m_isRtfShown = false;
  bool m_dlgResult = false;
  std::int32_t m_lastErr = 0;

  wxStaticText* m_lblSignedMsg = nullptr;
  DocumentView* m_tvSignedMsg = nullptr;
  wxButton* m_btnShowRtf = nullptr;
  wxStaticText* m_lblHash = nullptr;
  wxTextCtrl* m_tfHashValue = nullptr;
  wxStaticText* m_lblCertAdd = nullptr;
  std::optional<BoundedText> m_lblSignerCert;
  std::optional<BoundedText> m_lblCertExpiration;
  wxStaticText* m_lblActionConfirm = nullptr;
  wxButton* m_btnYes = nullptr;
  wxButton* m_btnNo = nullptr;
  wxButton* m_btnCancel = nullptr;
  wxStaticText* m_lblAbout = nullptr;
  CertificateSelectSheet* m_sheetController = nullptr;
  std::unique_ptr<AcceptGuard> m_acceptGuard;
};

}  // namespace PromptHost
