/*
 * Fills the argument structs of the simple dialogs through AppUtils, giving up at the first
 * required value that fails. Values are stored as they are read, so a refused struct may be partly
 * filled. Optional values are read without looking at the result.
 */
#include "prompthost-core/DialogArguments.h"

#include "dialogs-common/Status.h"
#include "prompthost-core/AppUtils.h"

namespace PromptHost {
namespace {

constexpr int kRefused = static_cast<int>(OrvDialogs::Status::kInvalidArgument);

}  // namespace

int ReadMessageBoxArguments(MessageBoxArguments& arguments) {
  if (AppUtils::getCmdMessage(arguments.message) != 0) {
    return kRefused;
  }
  AppUtils::getCmdInfo(arguments.info);
  return AppUtils::getCmdIcon(arguments.icon) != 0 ? kRefused : 0;
}

int ReadYesNoDialogArguments(YesNoDialogArguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0 || AppUtils::getCmdMessage(arguments.message) != 0) {
    return kRefused;
  }
  AppUtils::getCmdInfo(arguments.info);
  return AppUtils::getCmdButton(arguments.button) != 0 ? kRefused : 0;
}

int ReadFileOpenArguments(FileDialogArguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0 || AppUtils::getCmdMessage(arguments.title) != 0) {
    return kRefused;
  }
  AppUtils::getCmdFileFilter(arguments.filter);
  return 0;
}

int ReadFileSaveArguments(FileDialogArguments& arguments) {
  // The save dialog needs what the open dialog reads, so a refusal there is passed on before the
  // proposed name is fetched.
  if (const int status = ReadFileOpenArguments(arguments); status != 0) {
    return status;
  }
  AppUtils::getCmdDefaultFilename(arguments.defaultFileName);
  return 0;
}

int ReadCertificateViewArguments(CertificateViewArguments& arguments) {
  std::string encoded;
  if (AppUtils::getCmdCertificate(encoded) != 0) {
    return kRefused;
  }
  // Emptiness is the one check made on the decoded bytes; whether they form a certificate is not
  // looked at here.
  arguments.der = OrvDialogs::Certificate::b64StringToData(encoded);
  return arguments.der.empty() ? kRefused : 0;
}

}  // namespace PromptHost
