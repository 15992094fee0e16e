// The C++ interface of libOrvGUIDialogs. The dialog operations return the status codes listed in
// OrvGUIDialogs.h and never throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs-common/DialogsExport.h"
#include "dialogs-common/Util.h"
// Beside this header both in the sources and where it is installed.
#include "OrvGUIDialogs.h"

namespace OrvDialogs {

// 0 Czech, 1 Slovak, 2 English; any other number (taken as unsigned) follows the operating system's locale
// from the next dialog on.
ORV_DIALOGS_EXPORT void SetLanguage(int language);
ORV_DIALOGS_EXPORT void SetAppPath(const char* path);
ORV_DIALOGS_EXPORT void SetOrvSignVersion(const char* version);
// The library's log, or null while nothing was logged; valid until the next call that appends to it.
ORV_DIALOGS_EXPORT const char* GetLogBuffer();

ORV_DIALOGS_EXPORT bool languageIsSet();
// Sets the language from LC_ALL, LC_MESSAGES or LANG (the first one set): "cs" Czech, "sk" Slovak, else
// English.
ORV_DIALOGS_EXPORT void SetCurrentOSLanguage();
// Appends the text and a line feed to the log.
ORV_DIALOGS_EXPORT void logMsg(const char* text);
// The extensions a file filter allows, or nothing for no restriction (also for a null filter). Throws
// std::invalid_argument for a filter group without an extension list in brackets.
ORV_DIALOGS_EXPORT std::optional<std::vector<std::string>> getFileTypesFromString(const char* filter);

class ORV_DIALOGS_EXPORT Dialog {
 public:
  Dialog() = delete;

  static std::int64_t displayMessage(const char* message, const char* info, int icon);
  static std::int64_t displayConfirmDialog(const char* message, const char* info, int defaultAnswer, bool* answer);
  static std::int64_t displayFileOpenDialog(const char* title, const char* unused, char* path, unsigned int pathSize,
                                            const char* filter);
  static std::int64_t displayFileSaveDialog(const char* title, const char* proposedName, char* path,
                                            unsigned int pathSize, const char* filter);
  static std::int64_t displayCertificate(unsigned char* data, unsigned int count);
  static std::int64_t displayReinsertCardDialog(const char* readerAndCard);
  static std::int64_t switchTextReinsertCardDialog(int insert);
  static std::int64_t closeReinsertCardDialog();
  static std::int64_t displaySelectCertificateDialog(const OGD_Certificate* certs, unsigned int count,
                                                     unsigned int* index);
  static std::int64_t displaySelectItemDialog(const char* const* items, unsigned int count, unsigned int* index);
  static std::int64_t displayConfirmSignatureDialog(const OGD_Certificate* certs, unsigned int count,
                                                    unsigned int* index, const char* data, const char* rtf,
                                                    const char* hashAlg, const char* hashValue, bool* decision);
  // `proposedPath` may be the same memory as `path`.
  static std::int64_t displaySelectPKCS12Dialog(const char* proposedPath, char* path, unsigned int pathSize,
                                                char* password, unsigned int passwordSize);
};

}  // namespace OrvDialogs
