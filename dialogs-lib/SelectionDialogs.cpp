// Certificate selection, item selection and signature confirmation: windows that answer with the index
// the user chose.
#include <stdexcept>

#include "dialogs-common/Base64.h"
#include "dialogs-common/PropertyList.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/CertificateList.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

bool SelectionValid(const void* list, unsigned int count, const unsigned int* index) {
  return list != nullptr && count != 0 && index != nullptr && *index < count;
}

std::string Base64OfText(const std::string& text) {
  return Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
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
    const HostReply reply = RunHost("CertificateSelect", arguments);
    return reply.answer ? ParseCertificateSelectAnswer(*reply.answer, count, *index) : reply.status;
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
    const HostReply reply = RunHost("SelectItem", arguments);
    return reply.answer ? ParseSelectItemAnswer(*reply.answer, count, *index) : reply.status;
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
    // Fails closed: only an answer that says "sign" sets it, whatever the caller preset.
    *decision = false;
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
    return ParseSignatureConfirmAnswer(*reply.answer, count, *decision, *index);
  });
}

}  // namespace OrvDialogs
