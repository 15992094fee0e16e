// The PKCS#12 file and password. The password never reaches the log: the answer that carries it is not
// logged, and its parser wipes the copies.
#include <cstring>
#include <string.h>

#include "dialogs-common/HostProtocol.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

// The proposed path may be the path buffer itself, whose text is bounded by the buffer's size.
std::string ProposedPath(const char* proposedPath, const char* path, unsigned int pathSize) {
  if (proposedPath == nullptr) {
    return {};
  }
  const std::size_t length = proposedPath == path ? ::strnlen(proposedPath, pathSize) : std::strlen(proposedPath);
  const std::string text(proposedPath, length);
  return TextArgument(text.c_str(), "proposed path");
}

}  // namespace

std::int64_t Dialog::displaySelectPKCS12Dialog(const char* proposedPath, char* path, unsigned int pathSize,
                                               char* password, unsigned int passwordSize) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (path == nullptr || pathSize == 0 || password == nullptr || passwordSize == 0) {
      return Status::kInvalidArgument;
    }
    const std::string proposed = ProposedPath(proposedPath, path, pathSize);
    std::memset(path, 0, pathSize);
    std::memset(password, 0, passwordSize);

    const ArgumentList arguments = WindowArguments(HostProtocol::Window::kSelectPKCS12,
                                                   {{HostProtocol::Key::kLanguage, language},
                                                    {HostProtocol::Key::kFileName, proposed}});
    return ReadSelectPKCS12Answer(RunHost(arguments), path, pathSize, password, passwordSize);
  });
}

}  // namespace OrvDialogs
