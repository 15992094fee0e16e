// The C interface: each function sets one setting or forwards to one dialog operation. Nothing thrown
// inside crosses this boundary.
#include "dialogs-lib/OrvGUIDialogs.h"

#include "dialogs-common/FileFilter.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {

// Part of the C++ interface and not run through Guarded, so an exception for a malformed filter
// reaches the caller. Null is answered before the parser is called.
std::optional<std::vector<std::string>> getFileTypesFromString(const char* filter) {
  return filter == nullptr ? std::nullopt : ParseFileFilter(filter);
}

}  // namespace OrvDialogs

using OrvDialogs::Dialog;

namespace {

// The highest number OGD_SetLanguage accepts. It has to stay one below kLanguageCount in
// LibraryState.cpp, or this check and languageIsSet would disagree on which numbers are languages.
constexpr unsigned int kLastLanguage = 2;

// Runs a setter that returns nothing and gives kOk when it finishes. Guarded turns an exception,
// such as a failed allocation while a text is copied, into kFailure and a log line. The setter
// locks again inside Guarded's lock, which works only because LibraryLock is recursive.
template <typename Body>
int GuardedSetting(Body&& body) noexcept {
  return static_cast<int>(OrvDialogs::Guarded([&]() -> std::int64_t {
    body();
    return OrvDialogs::Status::kOk;
  }));
}

}  // namespace

extern "C" {

int64_t OGD_MessageBox(const char* message, const char* info, int icon) {
  return Dialog::displayMessage(message, info, icon);
}

int64_t OGD_YesNoDialog(const char* message, const char* info, int defaultAnswer, bool* answer) {
  return Dialog::displayConfirmDialog(message, info, defaultAnswer, answer);
}

int64_t OGD_FileOpenDialog(const char* title, const char* unused, char* path, unsigned int pathSize,
                           const char* filter) {
  return Dialog::displayFileOpenDialog(title, unused, path, pathSize, filter);
}

int64_t OGD_FileSaveDialog(const char* title, const char* proposedName, char* path, unsigned int pathSize,
                           const char* filter) {
  return Dialog::displayFileSaveDialog(title, proposedName, path, pathSize, filter);
}

int OGD_SetAppPath(const char* path) {
  return GuardedSetting([&] { OrvDialogs::SetAppPath(path); });
}

// Stricter than the C++ SetLanguage: 3 and above are refused here and leave the current language
// as it was, so this function cannot switch back to following the operating system.
int OGD_SetLanguage(unsigned int language) {
  if (language > kLastLanguage) {
    return static_cast<int>(OrvDialogs::Status::kInvalidArgument);
  }
  OrvDialogs::SetLanguage(static_cast<int>(language));
  return static_cast<int>(OrvDialogs::Status::kOk);
}

int OGD_SetOrvSignVersion(const char* version) {
  // Null is a valid argument and clears the version, so the result is still kOk.
  return GuardedSetting([&] { OrvDialogs::SetOrvSignVersion(version); });
}

int64_t OGD_DisplayCertificate(unsigned char* data, unsigned int count) {
  return Dialog::displayCertificate(data, count);
}

int64_t OGD_ConfirmSignature(const OGD_Certificate* certs, unsigned int count, unsigned int* index,
                             const char* data, const char* rtf, const char* hashAlg, const char* hashValue,
                             bool* decision) {
  return Dialog::displayConfirmSignatureDialog(certs, count, index, data, rtf, hashAlg, hashValue, decision);
}

int64_t OGD_ReinsertCardShow(const char* readerAndCard) { return Dialog::displayReinsertCardDialog(readerAndCard); }

int64_t OGD_ReinsertCardSwitchText(int insert) { return Dialog::switchTextReinsertCardDialog(insert); }

int64_t OGD_ReinsertCardClose(void) { return Dialog::closeReinsertCardDialog(); }

int64_t OGD_SelectCertificate(const OGD_Certificate* certs, unsigned int count, unsigned int* index) {
  return Dialog::displaySelectCertificateDialog(certs, count, index);
}

int64_t OGD_SelectItem(const char* const* items, unsigned int count, unsigned int* index) {
  return Dialog::displaySelectItemDialog(items, count, index);
}

int64_t OGD_SelectPKCS12(char* path, unsigned int pathSize, char* password, unsigned int passwordSize) {
  // The one buffer serves as both the proposed path and the place for the result, so the caller
  // has to put a text into it before the call, at least an empty one.
  return Dialog::displaySelectPKCS12Dialog(path, path, pathSize, password, passwordSize);
}

// Only a null `log` is an error. While nothing has been logged, the call succeeds and sets `*log`
// to null, so callers must check the pointer as well as the status. The text stays the library's
// and must not be freed.
int OGD_GetLog(const char** log) {
  if (log == nullptr) {
    return static_cast<int>(OrvDialogs::Status::kInvalidArgument);
  }
  *log = OrvDialogs::GetLogBuffer();
  return static_cast<int>(OrvDialogs::Status::kOk);
}

}  // extern "C"
