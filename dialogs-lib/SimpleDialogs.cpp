// The message box, the question, the open and save panels and the certificate view.
#include <cstring>

#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

namespace Key = HostProtocol::Key;
namespace Window = HostProtocol::Window;

// Both limits are inclusive and compared after a cast to unsigned, so one test also refuses
// negative values: -1 becomes the largest unsigned value, far above 2.
constexpr unsigned kLastIcon = 2;
constexpr unsigned kLastDefaultAnswer = 1;

// What both file dialogs need before the host is asked: a host, a title and a buffer, which is cleared.
std::int64_t PrepareFileDialog(const char* title, char* path, unsigned int pathSize) {
  if (g_appPath.empty()) {
    return Status::kAppPathNotSet;
  }
  if (title == nullptr || path == nullptr || pathSize == 0) {
    return Status::kInvalidArgument;
  }
  // Reached only once the checks have passed, so a refused call leaves the buffer as it was. Both
  // callers convert their texts after this, so title and proposed name must not lie inside the
  // path buffer.
  std::memset(path, 0, pathSize);
  return Status::kOk;
}

}  // namespace

// Checks the arguments before the host path, so a bad icon gives kInvalidArgument even while no
// path is set; the question and the file dialogs test the path first. No language is passed to
// this window.
std::int64_t Dialog::displayMessage(const char* message, const char* info, int icon) {
  return Guarded([&]() -> std::int64_t {
    if (message == nullptr || static_cast<unsigned>(icon) > kLastIcon) {
      return Status::kInvalidArgument;
    }
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    ArgumentList arguments = WindowArguments(Window::kMessageBox, {{Key::kMessage, TextArgument(message, "message")}});
    const std::string infoText = OptionalTextArgument(info, "info");
    // An empty text adds no key at all, so the arguments hold either a non-empty info text or
    // none.
    if (!infoText.empty()) {
      AppendArguments(arguments, {{Key::kInfo, infoText}});
    }
    AppendArguments(arguments, {{Key::kIcon, std::to_string(icon)}});
    return ReadPlainAnswer(RunHost(arguments), Window::kMessageBox);
  });
}

// defaultAnswer goes to the host unchanged under the button key, 0 for yes and 1 for no. *answer
// is handed only to the answer reader, so a call refused before the host runs does not change it.
std::int64_t Dialog::displayConfirmDialog(const char* message, const char* info, int defaultAnswer, bool* answer) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (message == nullptr || static_cast<unsigned>(defaultAnswer) > kLastDefaultAnswer || answer == nullptr) {
      return Status::kInvalidArgument;
    }
    ArgumentList arguments = WindowArguments(
        Window::kYesNoDialog, {{Key::kLanguage, language}, {Key::kMessage, TextArgument(message, "message")}});
    const std::string infoText = OptionalTextArgument(info, "info");
    if (!infoText.empty()) {
      AppendArguments(arguments, {{Key::kInfo, infoText}});
    }
    AppendArguments(arguments, {{Key::kButton, std::to_string(defaultAnswer)}});
    return ReadYesNoAnswer(RunHost(arguments), *answer);
  });
}

std::int64_t Dialog::displayFileOpenDialog(const char* title, const char* /*unused*/, char* path,
                                           unsigned int pathSize, const char* filter) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (const std::int64_t status = PrepareFileDialog(title, path, pathSize); status != Status::kOk) {
      return status;
    }
    // The filter's key is passed even when its text is empty, unlike the info text of the message
    // box.
    const ArgumentList arguments =
        WindowArguments(Window::kFileOpen, {{Key::kLanguage, language},
                                            {Key::kMessage, TextArgument(title, "title")},
                                            {Key::kFileFilter, OptionalTextArgument(filter, "file filter")}});
    // Passes false for logAnswer, where the save dialog passes true; both use the same reader and
    // tell it by the window name whose answer it gets.
    return ReadFileAnswer(RunHost(arguments), Window::kFileOpen, /*logAnswer=*/false, path, pathSize);
  });
}

std::int64_t Dialog::displayFileSaveDialog(const char* title, const char* proposedName, char* path,
                                           unsigned int pathSize, const char* filter) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (const std::int64_t status = PrepareFileDialog(title, path, pathSize); status != Status::kOk) {
      return status;
    }
    const ArgumentList arguments = WindowArguments(
        Window::kFileSave, {{Key::kLanguage, language},
                            {Key::kMessage, TextArgument(title, "title")},
                            {Key::kFileFilter, OptionalTextArgument(filter, "file filter")},
                            {Key::kFileName, OptionalTextArgument(proposedName, "proposed file name")}});
    return ReadFileAnswer(RunHost(arguments), Window::kFileSave, /*logAnswer=*/true, path, pathSize);
  });
}

// Missing or empty data has its own status, kNoCertificateData, and is tested before the host
// path. The bytes are only encoded here, not parsed, so a malformed certificate still reaches the
// host.
std::int64_t Dialog::displayCertificate(unsigned char* data, unsigned int count) {
  return Guarded([&]() -> std::int64_t {
    if (data == nullptr || count == 0) {
      return Status::kNoCertificateData;
    }
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    const ArgumentList arguments =
        WindowArguments(Window::kDisplayCert, {{Key::kCertificate, Base64::Encode(data, count)}});
    return ReadPlainAnswer(RunHost(arguments), Window::kDisplayCert);
  });
}

}  // namespace OrvDialogs
