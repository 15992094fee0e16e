/*
 * Builds the host's answer lines by passing each window's result to the Protocol function of the
 * same name, with HostLog::Base64() as the last argument. The log is read during that call, so a
 * line meant to travel with the answer has to be logged before. Nothing is written here; the
 * caller gets the finished string.
 */
#include "prompthost-core/Answers.h"

#include "dialogs-common/HostProtocol.h"
#include "prompthost-core/HostLog.h"

namespace PromptHost {

namespace Protocol = OrvDialogs::HostProtocol;

std::string MessageBoxAnswer() { return Protocol::MessageBoxAnswer(HostLog::Base64()); }

std::string YesNoDialogAnswer(bool yes) { return Protocol::YesNoDialogAnswer(yes, HostLog::Base64()); }

std::string FileDialogAnswer(std::string_view window, std::string_view path) {
  return Protocol::FileDialogAnswer(window, path, HostLog::Base64());
}

std::string DisplayCertAnswer() { return Protocol::DisplayCertAnswer(HostLog::Base64()); }

// selectedCert is passed on for both values of sign.
std::string SignatureConfirmAnswer(bool sign, std::uint32_t selectedCert) {
  return Protocol::SignatureConfirmAnswer(sign, selectedCert, HostLog::Base64());
}

std::string CertificateSelectAnswer(std::uint32_t selectedCert) {
  return Protocol::CertificateSelectAnswer(selectedCert, HostLog::Base64());
}

std::string SelectItemAnswer(std::uint32_t selectedItem) {
  return Protocol::SelectItemAnswer(selectedItem, HostLog::Base64());
}

std::string SelectPKCS12Answer(std::string_view path, std::string_view password) {
  return Protocol::SelectPKCS12Answer(path, password, HostLog::Base64());
}

}  // namespace PromptHost
