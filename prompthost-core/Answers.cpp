#include "prompthost-core/Answers.h"

#include "dialogs-common/Base64.h"
#include "dialogs-common/Wipe.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {
namespace {

std::string Base64Of(std::string_view text) {
  return OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string WithLog(std::string_view window) { return FormatText("%@ %@ %@", {window, "-log", HostLog::Base64()}); }

}  // namespace

std::string MessageBoxAnswer() { return WithLog("MessageBox"); }

std::string YesNoDialogAnswer(bool yes) { return WithLog(yes ? "YesNoDialog yes" : "YesNoDialog no"); }

std::string FileDialogAnswer(std::string_view window, std::string_view path) {
  return FormatText("%@ '%@' %@ %@", {window, Base64Of(path), "-log", HostLog::Base64()});
}

std::string DisplayCertAnswer() { return WithLog("DisplayCert"); }

std::string SignatureConfirmAnswer(bool sign, std::uint32_t selectedCert) {
  return FormatText("%@ %@ %d %@ %d %@ %@", {"SignatureConfirm", "-result", std::int64_t{sign ? 1 : 0},
                                             "-selectedCert", std::int64_t{selectedCert}, "-log", HostLog::Base64()});
}

std::string CertificateSelectAnswer(std::uint32_t selectedCert) {
  return FormatText("%@ -selectedCert %d %@ %@",
                    {"CertificateSelect", std::int64_t{selectedCert}, "-log", HostLog::Base64()});
}

std::string SelectItemAnswer(std::uint32_t selectedItem) {
  return FormatText("%@ -selectedItem %d %@ %@", {"SelectItem", std::int64_t{selectedItem}, "-log", HostLog::Base64()});
}

std::string SelectPKCS12Answer(std::string_view path, std::string_view password) {
  // Built in one buffer of its final size, and the encoded password wiped: no copy of the password is
  // left behind in freed memory.
  constexpr std::string_view kWindow = "SelectPKCS12 ";
  constexpr std::string_view kLog = " -log ";
  const std::string encodedPath = Base64Of(path);
  std::string encodedPassword = Base64Of(password);
  const std::string log = HostLog::Base64();
  std::string answer;
  answer.reserve(kWindow.size() + encodedPath.size() + 1 + encodedPassword.size() + kLog.size() + log.size());
  answer.append(kWindow).append(encodedPath).append(" ").append(encodedPassword).append(kLog).append(log);
  OrvDialogs::WipeText(encodedPassword);
  return answer;
}

}  // namespace PromptHost
