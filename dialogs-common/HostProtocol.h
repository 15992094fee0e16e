// What the library and PromptHost say to each other. The library starts the host with pairs of a key and a
// value ("-window" "YesNoDialog" "-lang" "0" ...); the host answers with one line on its standard output,
// which begins with the window's name and carries the host's log, base64-encoded, after "-log"; the
// re-insert-card window also reads commands on its standard input. The library builds the command line and
// parses the answer, the host reads the one and builds the other: both spell every word from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvDialogs::HostProtocol {

// The value of "-window", which the answer line repeats first.
namespace Window {
inline constexpr std::string_view kMessageBox = "MessageBox";
inline constexpr std::string_view kYesNoDialog = "YesNoDialog";
inline constexpr std::string_view kFileOpen = "FileOpen";
inline constexpr std::string_view kFileSave = "FileSave";
inline constexpr std::string_view kDisplayCert = "DisplayCert";
inline constexpr std::string_view kCertificateSelect = "CertificateSelect";
inline constexpr std::string_view kSelectItem = "SelectItem";
inline constexpr std::string_view kSignatureConfirm = "SignatureConfirm";
inline constexpr std::string_view kSelectPKCS12 = "SelectPKCS12";
inline constexpr std::string_view kReinsertCard = "ReinsertCard";
}  // namespace Window

// The keys as they stand on the command line, dash included; some also name a field of an answer.
namespace Key {
inline constexpr std::string_view kWindow = "-window";
inline constexpr std::string_view kLanguage = "-lang";
inline constexpr std::string_view kMessage = "-message";
inline constexpr std::string_view kInfo = "-info";
inline constexpr std::string_view kIcon = "-icon";
inline constexpr std::string_view kButton = "-button";
inline constexpr std::string_view kFileFilter = "-fileFilter";
inline constexpr std::string_view kFileName = "-filename";
inline constexpr std::string_view kCertificate = "-cert";
inline constexpr std::string_view kCertificates = "-certs";
inline constexpr std::string_view kSelectedCert = "-selectedCert";
inline constexpr std::string_view kItems = "-items";
inline constexpr std::string_view kSelectedItem = "-selectedItem";
inline constexpr std::string_view kVersion = "-version";
inline constexpr std::string_view kData = "-data";
inline constexpr std::string_view kRtf = "-rtf";
inline constexpr std::string_view kHashAlg = "-hashAlg";
inline constexpr std::string_view kHashValue = "-hashVal";
// Answer fields only.
inline constexpr std::string_view kResult = "-result";
inline constexpr std::string_view kLog = "-log";
}  // namespace Key

// The re-insert-card window's commands: its name, a space and a verb, with no line end.
namespace Command {
inline constexpr std::string_view kInsert = "insert";
inline constexpr std::string_view kRemove = "remove";
inline constexpr std::string_view kClose = "close";
}  // namespace Command
std::string CardCommand(std::string_view verb);

// The answer lines. `log` is the host's log, already base64-encoded.
std::string MessageBoxAnswer(std::string_view log);
std::string YesNoDialogAnswer(bool yes, std::string_view log);
// `window` is FileOpen or FileSave; the path's bytes go in base64 between single quotes, empty after Cancel.
std::string FileDialogAnswer(std::string_view window, std::string_view path, std::string_view log);
std::string DisplayCertAnswer(std::string_view log);
std::string SignatureConfirmAnswer(bool sign, std::uint32_t selectedCert, std::string_view log);
std::string CertificateSelectAnswer(std::uint32_t selectedCert, std::string_view log);
std::string SelectItemAnswer(std::uint32_t selectedItem, std::string_view log);
// Built in one buffer of its final size, and its encoded copy of the password wiped: no copy of the
// password is left behind in freed memory.
std::string SelectPKCS12Answer(std::string_view path, std::string_view password, std::string_view log);

// The parsers of the answers, tolerant as the library has always been: tokens are split at every single
// space, numbers are decimal with an optional sign, base64 fields skip characters outside the alphabet.

// The token after "-log" anywhere in the answer, empty when none follows; nullopt without "-log".
std::optional<std::string_view> AnswerLog(std::string_view answer);

// True for "yes", false for "no"; nullopt for any other answer.
std::optional<bool> ParseYesNoDialogAnswer(std::string_view answer);
// The decoded path of a FileOpen or FileSave answer; empty when there is none.
std::string ParseFileDialogAnswer(std::string_view answer);

enum class AnswerFault { kNone, kFormat, kIndexOutOfRange };

struct ChosenIndex {
  AnswerFault fault = AnswerFault::kNone;
  std::uint32_t index = 0;
};
// The index after "-selectedCert" or "-selectedItem", below `count`.
ChosenIndex ParseCertificateSelectAnswer(std::string_view answer, std::uint32_t count);
ChosenIndex ParseSelectItemAnswer(std::string_view answer, std::uint32_t count);

struct SignatureChoice {
  AnswerFault fault = AnswerFault::kNone;
  // Read before the index, so present also when the index is refused.
  std::optional<bool> sign;
  std::uint32_t index = 0;
};
SignatureChoice ParseSignatureConfirmAnswer(std::string_view answer, std::uint32_t count);

// The caller wipes the password once it has used it.
struct PKCS12Choice {
  std::string path;
  std::string password;
};
PKCS12Choice ParseSelectPKCS12Answer(std::string_view answer);

}  // namespace OrvDialogs::HostProtocol
