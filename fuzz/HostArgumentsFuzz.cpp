// PromptHost's command line: the input is split at NUL bytes into arguments, every reader is asked for
// its value, and the lists are decoded as the windows decode them. A reader returns 0 or 1 and nothing
// else; what it hands out is UTF-8 where it promises text.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs-common/Certificate.h"
#include "dialogs-common/PropertyList.h"
#include "dialogs-common/Utf8.h"
#include "fuzz/FuzzCheck.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/CertificateInfo.h"
#include "prompthost-core/FileTypes.h"
#include "prompthost-core/HostLog.h"

using PromptHost::AppUtils;

namespace {

// Splits at each NUL and keeps empty pieces, so n NULs give n + 1 arguments: "a\0\0b" becomes "a",
// "" and "b", and empty input becomes one empty argument.
std::vector<std::string> SplitAtNul(std::string_view bytes) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  for (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos; nul = bytes.find('\0', start)) {
    arguments.emplace_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  // The rest after the last NUL is an argument too, empty when the input ends in NUL.
  arguments.emplace_back(bytes.substr(start));
  return arguments;
}

// The text is judged only on status 0; after status 1 it may still hold what an earlier reader
// left in the shared string.
void CheckText(int status, const std::string& text) {
  ORV_FUZZ_CHECK(status == 0 || status == 1);
  ORV_FUZZ_CHECK(status != 0 || OrvDialogs::IsValidUtf8(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer runs many inputs in one process, so the log is emptied first and the check at the
  // end concerns this input alone.
  PromptHost::HostLog::Clear();
  AppUtils::setArguments(SplitAtNul(std::string_view(reinterpret_cast<const char*>(data), size)));

  std::string text;
  // The text is bound by reference, so CheckText sees what the reader wrote, whatever the order in
  // which the arguments are evaluated.
  CheckText(AppUtils::getCmdWindow(text), text);
  int number = 0;
  // A range binds only a reader that returned 0; otherwise the number is not looked at.
  ORV_FUZZ_CHECK(AppUtils::getCmdLanguage(number) != 0 || (number >= 0 && number <= 2));
  ORV_FUZZ_CHECK(AppUtils::getCmdIcon(number) != 0 || (number >= 0 && number <= 2));
  ORV_FUZZ_CHECK(AppUtils::getCmdButton(number) != 0 || (number >= 0 && number <= 1));
  for (int (*reader)(std::string&) :
       {&AppUtils::getCmdMessage, &AppUtils::getCmdInfo, &AppUtils::getCmdDefaultFilename, &AppUtils::getCmdData,
        &AppUtils::getCmdRtf, &AppUtils::getCmdHashAlg, &AppUtils::getCmdHashVal, &AppUtils::getCmdVersion}) {
    CheckText(reader(text), text);
  }
  if (AppUtils::getCmdFileFilter(text) == 0) {
    // The refusal of a malformed filter is expected; an exception of another type escapes and ends
    // the run as a crash.
    try {
      PromptHost::getFileTypesFromString(text);
    } catch (const std::invalid_argument&) {
    }
  }
  std::uint32_t index = 0;
  AppUtils::getCmdSelectedCert(index);
  AppUtils::getCmdSelectedItem(index);
  if (AppUtils::getCmdCerts(text) == 0) {
    std::vector<OrvDialogs::Certificate> certificates;
    // The status can be ignored: a failed decode leaves the list empty, and the loop then does
    // nothing.
    OrvDialogs::Certificate::decodeCertificateArrayFromPropertyList(text, certificates);
    for (const auto& certificate : certificates) {
      PromptHost::ReadCertificateInfo(certificate.data());
    }
  }
  if (AppUtils::getCmdItems(text) == 0) {
    std::vector<std::string> items;
    OrvDialogs::DecodeStringArray(text, items);
  }
  if (AppUtils::getCmdCertificate(text) == 0) {
    PromptHost::ReadCertificateInfo(OrvDialogs::Certificate::b64StringToData(text));
  }
  ORV_FUZZ_CHECK(OrvDialogs::IsValidUtf8(PromptHost::HostLog::Text().value_or("")));
  return 0;
}
