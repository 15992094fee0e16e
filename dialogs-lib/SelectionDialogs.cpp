// Certificate selection, item selection and signature confirmation: windows that answer with the index
// the user chose.
#include <stdexcept>

#include "dialogs-common/Base64.h"
#include "dialogs-common/PropertyList.h"
#include "dialogs-lib/CertificateList.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

constexpr const char* kIndexOutOfRange = "Index vybraného certifikátu neodpovídá povolenému obsahu\n";

bool SelectionValid(const void* list, unsigned int count, const unsigned int* index) {
  return list != nullptr && count != 0 && index != nullptr && *index < count;
}

// Token `position` as an index below `count`.
std::optional<unsigned int> ChosenIndex(const std::vector<std::string>& tokens, std::size_t position,
                                        unsigned int count) {
  if (position >= tokens.size()) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> value = ParseDecimal(tokens[position]);
  if (!value || *value < 0 || *value >= count) {
    return std::nullopt;
  }
  return static_cast<unsigned int>(*value);
}

bool TokenIs(const std::vector<std::string>& tokens, std::size_t position, std::string_view expected) {
  return position < tokens.size() && tokens[position] == expected;
}

std::string Base64OfText(const std::string& text) {
  return Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Answers "<window> <key> <index> -log <log>".
std::int64_t RunIndexSelection(std::string_view window, const ArgumentList& arguments, std::string_view indexKey,
                               unsigned int count, unsigned int* index, const char* formatError,
                               const char* rangeError) {
  const HostReply reply = RunHost(window, arguments);
  if (!reply.answer) {
    return reply.status;
  }
  const std::vector<std::string> tokens = SplitAnswer(*reply.answer);
  if (!TokenIs(tokens, 1, indexKey)) {
    AppendLogLine(formatError);
    return Status::kFailure;
  }
  const std::optional<unsigned int> chosen = ChosenIndex(tokens, 2, count);
  if (!chosen) {
    AppendLogLine(rangeError);
    return Status::kFailure;
  }
  *index = *chosen;
  return Status::kOk;
}

}  // namespace

std::int64_t Dialog::displaySelectCertificateDialog(const OGD_Certificate* certs, unsigned int count,
                                                    unsigned int* index) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (!SelectionValid(certs, count, index) || !RecordsComplete(certs, count)) {
      return Status::kInvalidArgument;
    }
    std::string certificates;
    if (const std::int64_t result = EncodeCertificateList(certs, count, certificates); result != Status::kOk) {
      return result;
    }
    const ArgumentList arguments{"-window",       "CertificateSelect", "-lang",  language,
                                 "-selectedCert", std::to_string(*index), "-certs", certificates};
    return RunIndexSelection("CertificateSelect", arguments, "-selectedCert", count, index,
                             "Neočekávaný formát odpovědi z okna SelectCertificate\n", kIndexOutOfRange);
  });
}

std::int64_t Dialog::displaySelectItemDialog(const char* const* items, unsigned int count, unsigned int* index) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (!SelectionValid(items, count, index)) {
      return Status::kInvalidArgument;
    }
    std::vector<std::string> texts;
    texts.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
      texts.push_back(TextArgument(items[i], ("item " + std::to_string(i)).c_str()));
    }
    const std::string itemList = EncodeStringArray(texts);
    if (itemList.empty()) {
      AppendLogLine("Nepodařilo se serializovat pole textů.");
      return Status::kFailure;
    }
    const ArgumentList arguments{"-window",       "SelectItem",           "-lang",  language,
                                 "-selectedItem", std::to_string(*index), "-items", itemList};
    return RunIndexSelection("SelectItem", arguments, "-selectedItem", count, index,
                             "Neočekávaný formát odpovědi z okna SelectItem\n",
                             "Index vybrané položky neodpovídá obsahu seznamu\n");
  });
}

std::int64_t Dialog::displayConfirmSignatureDialog(const OGD_Certificate* certs, unsigned int count,
                                                   unsigned int* index, const char* data, const char* rtf,
                                                   const char* hashAlg, const char* hashValue, bool* decision) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (!SelectionValid(certs, count, index) || data == nullptr || hashAlg == nullptr || hashValue == nullptr ||
        decision == nullptr || !RecordsComplete(certs, count)) {
      return Status::kInvalidArgument;
    }
    AppendLogLine("Input parameters checked");
    AppendLogLine("Creating certificates array");
    std::string certificates;
    if (const std::int64_t result = EncodeCertificateList(certs, count, certificates); result != Status::kOk) {
      return result;
    }
    if (!g_orvSignVersion) {
      throw std::logic_error("the product version has not been set");
    }
    ArgumentList arguments{"-window",   "SignatureConfirm",
                           "-lang",     language,
                           "-version",  TextArgument(g_orvSignVersion->c_str(), "product version"),
                           "-data",     Base64OfText(TextArgument(data, "data")),
                           "-hashAlg",  TextArgument(hashAlg, "hash algorithm"),
                           "-hashVal",  TextArgument(hashValue, "hash value"),
                           "-selectedCert", std::to_string(*index)};
    if (rtf != nullptr) {
      arguments.insert(arguments.end(), {"-rtf", Base64OfText(TextArgument(rtf, "RTF preview"))});
    }
    arguments.insert(arguments.end(), {"-certs", certificates});

    const HostReply reply = RunHost("SignatureConfirm", arguments, {.rawExitStatus = true});
    if (!reply.answer) {
      return reply.status;
    }
    constexpr const char* kFormatError = "Neočekávaný formát odpovědi z okna ConfirmSignature\n";
    const std::vector<std::string> tokens = SplitAnswer(*reply.answer);
    const std::optional<std::int64_t> result =
        TokenIs(tokens, 1, "-result") && tokens.size() > 2 ? ParseDecimal(tokens[2]) : std::nullopt;
    if (!result) {
      AppendLogLine(kFormatError);
      return Status::kFailure;
    }
    *decision = *result != 0;
    if (!TokenIs(tokens, 3, "-selectedCert")) {
      AppendLogLine(kFormatError);
      return Status::kFailure;
    }
    const std::optional<unsigned int> chosen = ChosenIndex(tokens, 4, count);
    if (!chosen) {
      AppendLogLine(kIndexOutOfRange);
      return Status::kFailure;
    }
    *index = *chosen;
    return Status::kOk;
  });
}

}  // namespace OrvDialogs
