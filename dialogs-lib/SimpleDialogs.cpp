// The message box, the question, the open and save panels and the certificate view.
#include <cstring>

#include "dialogs-common/Base64.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

constexpr unsigned kLastIcon = 2;
constexpr unsigned kLastDefaultAnswer = 1;

// The open and save panels answer "<window> '<base64 path>' -log <log>".
// What both file dialogs need before the host is asked: a host, a title and a buffer, which is cleared.
std::int64_t PrepareFileDialog(const char* title, char* path, unsigned int pathSize) {
  if (g_appPath.empty()) {
    return Status::kAppPathNotSet;
  }
  if (title == nullptr || path == nullptr || pathSize == 0) {
    return Status::kInvalidArgument;
  }
  std::memset(path, 0, pathSize);
  return Status::kOk;
}

std::int64_t RunFileDialog(std::string_view window, const ArgumentList& arguments, char* path, unsigned int pathSize,
                           RunOptions options) {
  const HostReply reply = RunHost(window, arguments, options);
  if (!reply.answer) {
    return reply.status;
  }
  return ParseFileAnswer(*reply.answer, path, pathSize);
}

}  // namespace

std::int64_t Dialog::displayMessage(const char* message, const char* info, int icon) {
  return Guarded([&]() -> std::int64_t {
    if (message == nullptr || static_cast<unsigned>(icon) > kLastIcon) {
      return Status::kInvalidArgument;
    }
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    ArgumentList arguments{"-window", "MessageBox", "-message", TextArgument(message, "message")};
    const std::string infoText = OptionalTextArgument(info, "info");
    if (!infoText.empty()) {
      arguments.insert(arguments.end(), {"-info", infoText});
    }
    arguments.insert(arguments.end(), {"-icon", std::to_string(icon)});
    return RunHost("MessageBox", arguments).status;
  });
}

std::int64_t Dialog::displayConfirmDialog(const char* message, const char* info, int defaultAnswer, bool* answer) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (message == nullptr || static_cast<unsigned>(defaultAnswer) > kLastDefaultAnswer || answer == nullptr) {
      return Status::kInvalidArgument;
    }
    ArgumentList arguments{"-window", "YesNoDialog", "-lang", language, "-message", TextArgument(message, "message")};
    const std::string infoText = OptionalTextArgument(info, "info");
    if (!infoText.empty()) {
      arguments.insert(arguments.end(), {"-info", infoText});
    }
    arguments.insert(arguments.end(), {"-button", std::to_string(defaultAnswer)});

    const HostReply reply = RunHost("YesNoDialog", arguments);
    if (!reply.answer) {
      return reply.status;
    }
    return ParseYesNoAnswer(*reply.answer, *answer);
  });
}

std::int64_t Dialog::displayFileOpenDialog(const char* title, const char* /*unused*/, char* path,
                                           unsigned int pathSize, const char* filter) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (const std::int64_t status = PrepareFileDialog(title, path, pathSize); status != Status::kOk) {
      return status;
    }
    const ArgumentList arguments{"-window", "FileOpen", "-lang", language, "-message", TextArgument(title, "title"),
                                 "-fileFilter", OptionalTextArgument(filter, "file filter")};
    return RunFileDialog("FileOpen", arguments, path, pathSize, {});
  });
}

std::int64_t Dialog::displayFileSaveDialog(const char* title, const char* proposedName, char* path,
                                           unsigned int pathSize, const char* filter) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (const std::int64_t status = PrepareFileDialog(title, path, pathSize); status != Status::kOk) {
      return status;
    }
    const ArgumentList arguments{"-window",      "FileSave",
                                 "-lang",        language,
                                 "-message",     TextArgument(title, "title"),
                                 "-fileFilter",  OptionalTextArgument(filter, "file filter"),
                                 "-filename",    OptionalTextArgument(proposedName, "proposed file name")};
    return RunFileDialog("FileSave", arguments, path, pathSize, {.logAnswer = true});
  });
}

std::int64_t Dialog::displayCertificate(unsigned char* data, unsigned int count) {
  return Guarded([&]() -> std::int64_t {
    if (data == nullptr || count == 0) {
      return Status::kNoCertificateData;
    }
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    const ArgumentList arguments{"-window", "DisplayCert", "-cert", Base64::Encode(data, count)};
    return RunHost("DisplayCert", arguments).status;
  });
}

}  // namespace OrvDialogs
