/*
 * Turns the command line of five controller windows into filled argument structs and a status. The
 * certificate and list windows go through an internal reader that fetches the values in a fixed
 * order and checks the preselected index against the decoded list; Refused then logs a general
 * line and folds a non-zero status into one value. The PKCS12 and card readers fetch their values
 * directly. Values land in the struct as they are read, so a refusal leaves the earlier ones in
 * place, while a decoded list is moved in after its index has been checked.
 */
#include "prompthost-core/ControllerArguments.h"

#include <exception>

#include "dialogs-common/PropertyList.h"
#include "dialogs-common/Status.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {
namespace {

using namespace OrvDialogs;

constexpr const char* kCertificatesNotProcessed = "CertSelCtrl: Unable to process input args";
constexpr const char* kItemsNotProcessed = "ListSelCtrl: Unable to process input args";

// The preselected index and the certificate list, shared by the confirmation and the selection window.
int ReadCertificates(std::uint32_t& selectedCertIndex, std::vector<Certificate>& certs) {
  try {
    std::string encoded;
    // The index goes straight into the caller's variable, so it can stay set even when a later
    // step refuses.
    if (AppUtils::getCmdSelectedCert(selectedCertIndex) != 0 || AppUtils::getCmdCerts(encoded) != 0) {
      return static_cast<int>(Status::kInvalidArgument);
    }
    // Decoding into a local vector leaves certs as it was when decoding fails or the index is out
    // of range.
    std::vector<Certificate> decoded;
    if (Certificate::decodeCertificateArrayFromPropertyList(encoded, decoded) != 0) {
      return static_cast<int>(Status::kFailure);
    }
    // The index counts from zero: with three certificates 0 to 2 pass and 3 is refused, and an
    // empty list refuses 0 as well.
    if (selectedCertIndex >= decoded.size()) {
      HostLog::LogLine(
          FormatText("CertSelCtrl: Unable to get cert at index %d", {std::int64_t{selectedCertIndex}}));
      return static_cast<int>(Status::kCertificateWithoutData);
    }
    HostLog::LogLine("CertSelCtrl: arguments processed.");
    certs = std::move(decoded);
    return 0;
  } catch (const std::exception&) {
    HostLog::LogLine("CertSelCtrl: Unable co decode cert array from JSON.");
    return static_cast<int>(Status::kFailure);
  }
}

// Any refusal of the selection windows ends them with 1, whatever the reader said.
int Refused(int status, const char* logLine) {
  if (status == 0) {
    return 0;
  }
  // For an index out of range this is the second line in the log, after the one that names the
  // index.
  HostLog::LogLine(logLine);
  return static_cast<int>(Status::kInvalidArgument);
}

// The language is read first, so a refusal at a later value still leaves it set for the window's
// answer.
int ReadSignatureConfirm(SignatureConfirmArguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  std::string rtf;
  if (AppUtils::getCmdVersion(arguments.version) != 0 || AppUtils::getCmdData(arguments.plainText) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  // A non-zero result is no refusal here. The local string keeps rtfText unset in that case, while
  // a preview that was read, even an empty one, sets it.
  if (AppUtils::getCmdRtf(rtf) == 0) {
    arguments.rtfText = std::move(rtf);
  }
  if (AppUtils::getCmdHashAlg(arguments.hashAlg) != 0 || AppUtils::getCmdHashVal(arguments.hashValue) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return ReadCertificates(arguments.selectedCertIndex, arguments.certs);
}

int ReadCertificateSelect(CertificateSelectArguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return ReadCertificates(arguments.selectedCertIndex, arguments.certs);
}

int ReadListSelect(ListSelectArguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  std::string encoded;
  if (AppUtils::getCmdSelectedItem(arguments.selectedEntryIndex) != 0 || AppUtils::getCmdItems(encoded) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  try {
    // A list that does not decode counts as empty, so every index is out of it.
    std::vector<std::string> items;
    if (DecodeStringArray(encoded, items) != 0) {
      items.clear();
    }
    if (arguments.selectedEntryIndex >= items.size()) {
      HostLog::LogLine(
          FormatText("ListSelCtrl: Unable to get item at index %d", {std::int64_t{arguments.selectedEntryIndex}}));
      return static_cast<int>(Status::kCertificateWithoutData);
    }
    HostLog::LogLine("ListSelCtrl: arguments processed.");
    // Reached with a checked index, so after a 0 selectedEntryIndex names an item of this list.
    arguments.items = std::move(items);
    return 0;
  } catch (const std::exception&) {
    HostLog::LogLine("ListSelCtrl: Unable to decode the item array.");
    return static_cast<int>(Status::kFailure);
  }
}

}  // namespace

int ReadSignatureConfirmArguments(SignatureConfirmArguments& arguments) {
  return Refused(ReadSignatureConfirm(arguments), kCertificatesNotProcessed);
}

int ReadCertificateSelectArguments(CertificateSelectArguments& arguments) {
  return Refused(ReadCertificateSelect(arguments), kCertificatesNotProcessed);
}

int ReadListSelectArguments(ListSelectArguments& arguments) {
  return Refused(ReadListSelect(arguments), kItemsNotProcessed);
}

int ReadSelectPKCS12Arguments(SelectPKCS12Arguments& arguments) {
  if (AppUtils::getCmdLanguage(arguments.language) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  // Optional: an absent proposal leaves the path field empty.
  AppUtils::getCmdDefaultFilename(arguments.defaultFilePath);
  return 0;
}

// The message is read before the language, so a failed message leaves the language at the value it
// came in with.
int ReadReinsertCardArguments(ReinsertCardArguments& arguments) {
  if (AppUtils::getCmdMessage(arguments.readerCardText) != 0 || AppUtils::getCmdLanguage(arguments.language) != 0) {
    return static_cast<int>(Status::kInvalidArgument);
  }
  return 0;
}

}  // namespace PromptHost
