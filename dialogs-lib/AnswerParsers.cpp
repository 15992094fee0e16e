/*
 * Turns the text and exit status of a finished host run into an operation's status and output
 * values. Readers of windows with fields parse them first and hold the result aside, then call
 * Refusal, which checks the answer and takes over the host's log. When Refusal yields a status,
 * the reader returns it and leaves the caller's outputs as they were. Otherwise the parsed values
 * are stored, or a bad field or a too small buffer decides the status.
 */
#include "dialogs-lib/AnswerParsers.h"

#include <cstring>
#include <optional>
#include <string>

#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Status.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-common/Wipe.h"
#include "dialogs-lib/LibraryLog.h"

namespace OrvDialogs {
namespace {

namespace Window = HostProtocol::Window;
using HostProtocol::AnswerFault;

constexpr const char* kCertificateIndexOutOfRange = "Index vybraného certifikátu neodpovídá povolenému obsahu\n";

bool IsAnswerOf(std::string_view output, std::string_view window) {
  if (output.empty()) {
    return false;
  }
  if (!IsValidUtf8(output) || !output.starts_with(window)) {
    AppendLogLine("Chybná odpověď od " + std::string(window) + " okna.\n");
    return false;
  }
  return true;
}

// False when the answer carries no "-log".
bool TakeOverHostLog(std::optional<std::string_view> hostLog) {
  if (!hostLog) {
    AppendLogLine("Odpověď z GUI neobsahovala log.\n");
    return false;
  }
  if (hostLog->empty()) {
    AppendLogLine("log z GUI aplikace je prazdný");
    return true;
  }
  // Bytes that are not UTF-8 are shown as '\xNN', so that the library's log stays valid text.
  AppendLogLine("log z GUI aplikace: " + EscapeInvalidUtf8(Base64::DecodeUntilForeign(*hostLog)) + " \n");
  return true;
}

// What every answer goes through before its fields are read: nullopt when they are read, else the status
// the operation returns.
std::optional<std::int64_t> Refusal(const HostOutput& run, std::string_view window, bool logAnswer = false) {
  const std::optional<std::string_view> hostLog = HostProtocol::AnswerLog(run.text);
  const bool answered = IsAnswerOf(run.text, window);
  if (answered && logAnswer) {
    AppendLogLine(run.text);
  }
  // The short circuit keeps the host's log out of the library's log when the answer was not
  // accepted.
  const bool logged = answered && TakeOverHostLog(hostLog);
  // Tested before `answered`, so the host's own status wins over a bad answer: a run that ended
  // with 5 and printed nothing returns 5, not the general failure.
  if (run.status != Status::kOk) {
    return run.status;
  }
  if (!answered) {
    return Status::kFailure;
  }
  // An accepted answer without a log also ends the reading, but with success: the optional then
  // holds 0, which the readers treat as a value to return, with their outputs unset.
  return logged ? std::nullopt : std::optional<std::int64_t>(Status::kOk);
}

// Copies the text and its NUL into a buffer of `size` bytes; false (buffer untouched) when it does not fit.
bool CopyToBuffer(const std::string& text, char* buffer, unsigned int size) {
  // Equality is refused too, because the NUL needs a byte: with size 4, "abc" fits and "abcd" does
  // not. Size 0 refuses even an empty text.
  if (text.size() >= size) {
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::int64_t Refused(const char* logLine) {
  AppendLogLine(logLine);
  return Status::kFailure;
}

// Writes `index` only when parsing found no fault, so the caller's variable keeps its old value on
// a refusal. The two faults give the same status and differ only in the line logged.
std::int64_t StoreIndex(const HostProtocol::ChosenIndex& chosen, unsigned int& index, const char* formatError,
                         const char* rangeError) {
  switch (chosen.fault) {
    case AnswerFault::kNone:
      index = chosen.index;
      return Status::kOk;
    case AnswerFault::kFormat:
      return Refused(formatError);
    case AnswerFault::kIndexOutOfRange:
      break;
  }
  return Refused(rangeError);
}

}  // namespace

// Each reader parses the fields before the shared checks: parsing has no effect of its own, and the log
// lines then come in the order of the checks.

std::int64_t ReadPlainAnswer(HostOutput run, std::string_view window) {
  return Refusal(run, window).value_or(Status::kOk);
}

std::int64_t ReadYesNoAnswer(HostOutput run, bool& yes) {
  const std::optional<bool> answer = HostProtocol::ParseYesNoDialogAnswer(run.text);
  if (const std::optional<std::int64_t> refusal = Refusal(run, Window::kYesNoDialog)) {
    return *refusal;
  }
  // Reached only for an accepted answer with a log and exit status 0, so an unreadable choice in
  // an answer refused earlier gets no log line of its own.
  if (!answer) {
    return Refused("Wrong YesNoDialog response!");
  }
  yes = *answer;
  return Status::kOk;
}

std::int64_t ReadFileAnswer(HostOutput run, std::string_view window, bool logAnswer, char* path,
                            unsigned int pathSize) {
  const std::string chosen = HostProtocol::ParseFileDialogAnswer(run.text);
  if (const std::optional<std::int64_t> refusal = Refusal(run, window, logAnswer)) {
    return *refusal;
  }
  return CopyToBuffer(chosen, path, pathSize) ? Status::kOk : Status::kBufferTooSmall;
}

std::int64_t ReadCertificateSelectAnswer(HostOutput run, unsigned int count, unsigned int& index) {
  const HostProtocol::ChosenIndex chosen = HostProtocol::ParseCertificateSelectAnswer(run.text, count);
  if (const std::optional<std::int64_t> refusal = Refusal(run, Window::kCertificateSelect)) {
    return *refusal;
  }
  return StoreIndex(chosen, index, "Neočekávaný formát odpovědi z okna SelectCertificate\n",
                     kCertificateIndexOutOfRange);
}

std::int64_t ReadSelectItemAnswer(HostOutput run, unsigned int count, unsigned int& index) {
  const HostProtocol::ChosenIndex chosen = HostProtocol::ParseSelectItemAnswer(run.text, count);
  if (const std::optional<std::int64_t> refusal = Refusal(run, Window::kSelectItem)) {
    return *refusal;
  }
  return StoreIndex(chosen, index, "Neočekávaný formát odpovědi z okna SelectItem\n",
                     "Index vybrané položky neodpovídá obsahu seznamu\n");
}

std::int64_t ReadSignatureConfirmAnswer(HostOutput run, unsigned int count, bool& decision, unsigned int& index) {
  const HostProtocol::SignatureChoice choice = HostProtocol::ParseSignatureConfirmAnswer(run.text, count);
  if (const std::optional<std::int64_t> refusal = Refusal(run, Window::kSignatureConfirm)) {
    return *refusal;
  }
  // An empty `sign` leaves the caller's decision alone.
  if (choice.sign) {
    decision = *choice.sign;
  }
  return StoreIndex({choice.fault, choice.index}, index, "Neočekávaný formát odpovědi z okna ConfirmSignature\n",
                     kCertificateIndexOutOfRange);
}

std::int64_t ReadSelectPKCS12Answer(HostOutput run, char* path, unsigned int pathSize, char* password,
                                    unsigned int passwordSize) {
  HostProtocol::PKCS12Choice choice = HostProtocol::ParseSelectPKCS12Answer(run.text);
  // The refusal is not returned at once as in the other readers: the parsed password must be
  // overwritten first, and both returns come after that.
  const std::optional<std::int64_t> refusal = Refusal(run, Window::kSelectPKCS12);
  // The path is copied first, so when only the password is too long, the path buffer is already
  // filled although the status reports a too small buffer.
  const bool fits =
      !refusal && CopyToBuffer(choice.path, path, pathSize) && CopyToBuffer(choice.password, password, passwordSize);
  WipeText(choice.password);
  if (refusal) {
    return *refusal;
  }
  return fits ? Status::kOk : Status::kBufferTooSmall;
}

}  // namespace OrvDialogs
