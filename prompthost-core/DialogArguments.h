// What each of the simple dialogs (message box, question, file open and save, certificate view) reads from
// the command line before the window system starts. Every reader returns 0, or 1 when a required value is
// missing or unusable; none of these dialogs answers a refusal.
#pragma once

#include <string>

#include "dialogs-common/Certificate.h"

namespace PromptHost {

struct MessageBoxArguments {
  std::string message;
  // May be empty.
  std::string info;
  // 0 note, 1 caution, 2 stop.
  int icon = 0;
};

struct YesNoDialogArguments {
  int language = 0;
  std::string message;
  // May be empty.
  std::string info;
  // The default answer, 0 yes, 1 no.
  int button = 0;
};

struct FileDialogArguments {
  int language = 0;
  std::string title;
  // Empty when the caller passed none.
  std::string filter;
  // The save dialog's proposal; empty when none came.
  std::string defaultFileName;
};

struct CertificateViewArguments {
  OrvDialogs::Certificate::Bytes der;
};

int ReadMessageBoxArguments(MessageBoxArguments& arguments);
int ReadYesNoDialogArguments(YesNoDialogArguments& arguments);
int ReadFileOpenArguments(FileDialogArguments& arguments);
int ReadFileSaveArguments(FileDialogArguments& arguments);
int ReadCertificateViewArguments(CertificateViewArguments& arguments);

}  // namespace PromptHost
