// Certificate selection, item selection and signature confirmation: windows that answer with the index
// the user chose.
#include <stdexcept>

#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/PropertyList.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/CertificateList.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

namespace Key = HostProtocol::Key;
namespace Window = HostProtocol::Window;

// The tests run left to right, so *index is read only once index is known not to be null. The
// preselected index must name an entry of the list: with count 3, 0 to 2 pass and 3 is refused.
bool SelectionValid(const void* list, unsigned int count, const unsigned int* index) {
  return list != nullptr && count != 0 && index != nullptr && *index < count;
}

std::string Base64OfText(const std::string& text) {
  return Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

// The caller's index serves both ways: its value goes to the host as the preselection, then the
// same variable is handed to the answer reader, with count as the bound for what the host may
// choose.
std::int64_t Dialog::displaySelectCertificateDialog(const OGD_Certificate* certs, unsigned int count,
                                                    unsigned int* index) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    // SelectionValid has to come first: RecordsComplete then gets a list that is neither null nor
    // empty.
    if (!SelectionValid(certs, count, index) || !RecordsComplete(certs, count)) {
      return Status::kInvalidArgument;
    }
    std::string certificates;
    // A failed encoding ends the call with the encoder's own status, before any host is started
    // and with *index unchanged.
    if (const std::int64_t result = EncodeCertificateList(certs, count, certificates); result != Status::kOk) {
      return result;
    }
    const ArgumentList arguments =
        WindowArguments(Window::kCertificateSelect, {{Key::kLanguage, language},
                                                     {Key::kSelectedCert, std::to_string(*index)},
                                                     {Key::kCertificates, certificates}});
    return ReadCertificateSelectAnswer(RunHost(arguments), count, *index);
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
      // The label counts from 0, so the third text is "item 2". The temporary string behind
      // c_str() lives until the whole statement ends, long enough for the call.
      texts.push_back(TextArgument(items[i], ("item " + std::to_string(i)).c_str()));
    }
    const std::string itemList = EncodeStringArray(texts);
    // count is not 0 here, so at least one text was encoded; an empty result can't stand for an
    // empty list and is treated as a failure.
    if (itemList.empty()) {
      AppendLogLine("Nepodařilo se serializovat pole textů.");
      return Status::kFailure;
    }
    const ArgumentList arguments = WindowArguments(
        Window::kSelectItem,
        {{Key::kLanguage, language}, {Key::kSelectedItem, std::to_string(*index)}, {Key::kItems, itemList}});
    return ReadSelectItemAnswer(RunHost(arguments), count, *index);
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
    // Has to precede the dereference of g_orvSignVersion below. The exception leaves through
    // Guarded, and *decision is already false by then.
    if (!g_orvSignVersion) {
      throw std::logic_error("the product version has not been set");
    }
    ArgumentList arguments =
        WindowArguments(Window::kSignatureConfirm,
                        {{Key::kLanguage, language},
                         {Key::kVersion, TextArgument(g_orvSignVersion->c_str(), "product version")},
                         {Key::kData, Base64OfText(TextArgument(data, "data"))},
                         {Key::kHashAlg, TextArgument(hashAlg, "hash algorithm")},
                         {Key::kHashValue, TextArgument(hashValue, "hash value")},
                         {Key::kSelectedCert, std::to_string(*index)}});
    // The preview is optional: null leaves its key out of the arguments. Like data it travels as
    // Base64, while the hash texts are passed without that encoding.
    if (rtf != nullptr) {
      AppendArguments(arguments, {{Key::kRtf, Base64OfText(TextArgument(rtf, "RTF preview"))}});
    }
    AppendArguments(arguments, {{Key::kCertificates, certificates}});
    // The two selection dialogs call RunHost without options; this one asks for the raw exit
    // status. The reader gets *decision and *index by reference, so the caller's variables are its
    // outputs.
    return ReadSignatureConfirmAnswer(RunHost(arguments, {.rawExitStatus = true}), count, *decision, *index);
  });
}

}  // namespace OrvDialogs
