#include "prompthost/CertificateSelectController.h"

#include "prompthost-core/Answers.h"
#include "prompthost/Foreground.h"

#include <utility>

namespace PromptHost {
namespace {

AppStrings InLanguage(int language) {
  AppStrings strings;
  strings.setLanguage(language);
  return strings;
}

}  // namespace

CertificateSelectController::CertificateSelectController(AppDelegate& delegate, CertificateSelectArguments arguments)
    : CertificateSelectDialog(nullptr, InLanguage(arguments.language)), ControllerEnd(*this, delegate) {
  setCertificates(std::move(arguments.certs), arguments.selectedCertIndex);
  if (loadCerts()) {
    selectCurrentRow();
  }
  CentreOnScreen();
}

// OK and Cancel answer alike: the index selected last.
void CertificateSelectController::closeSheet(int /*code*/) {
  end(m_lastErr, [this] { return CertificateSelectAnswer(selectedCertIndex()); });
}

CertificateSelectSheet::CertificateSelectSheet(wxWindow& parent, const AppStrings& strings, AppDelegate& delegate)
    : CertificateSelectDialog(&parent, strings), m_delegate(delegate) {
  // The list follows the arrow keys only while its window has the keyboard: the sheet takes it as the
  // host's own windows do, also where no window manager hands it over.
  BringToFrontWhenShown(*this, tableView());
}

void CertificateSelectSheet::showSheet(std::vector<OrvDialogs::Certificate> certs, std::uint32_t selectedCertIndex,
                                       DidEndSheet didEnd) {
  m_didEnd = std::move(didEnd);
  m_lastErr = 0;
  setCertificates(std::move(certs), selectedCertIndex);
  if ((!rowsLoaded() && !loadCerts()) || !selectCurrentRow()) {
    return;  // ended already, with the error in the delegate
  }
  if (!m_shown) {
    CentreOnParent();
    m_shown = true;
  }
  ShowWindowModalThenDo([this](int) {
    if (m_didEnd) {
      std::exchange(m_didEnd, nullptr)(m_returnCode ? 1 : 0);
    }
  });
}

void CertificateSelectSheet::closeSheet(int code) {
  m_returnCode = code == 1;
  m_delegate.setLastError(m_lastErr);
  if (IsModal()) {
    EndModal(code == 1 ? wxID_OK : wxID_CANCEL);
  } else if (m_didEnd) {
    // Ended before it was shown: the parent still hears of it.
    std::exchange(m_didEnd, nullptr)(m_returnCode ? 1 : 0);
  }
}

}  // namespace PromptHost
