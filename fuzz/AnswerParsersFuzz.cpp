// Every dialog's answer parser on any answer line, as the library gets it from a host: after the check
// that it begins with the window name, and with output buffers of sizes the input chooses, allocated to
// the byte so that AddressSanitizer sees any write past them. A parser either accepts with its outputs in
// range or refuses with 7 (11 for buffers too small).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-common/Utf8.h"
#include "fuzz/FuzzCheck.h"

using namespace OrvDialogs;

namespace {

struct Buffer {
  explicit Buffer(unsigned int size) : size(size), bytes(new char[size]) { std::memset(bytes.get(), 'x', size); }
  bool HoldsText() const { return std::memchr(bytes.get(), '\0', size) != nullptr; }
  unsigned int size;
  std::unique_ptr<char[]> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const unsigned int count = data[0] % 8 + 1;
  const unsigned int pathSize = data[1] % 64 + 1;
  const unsigned int passwordSize = data[2] % 64 + 1;
  const std::string_view answer(reinterpret_cast<const char*>(data + 3), size - 3);
  g_logBuffer.reset();

  for (const char* window :
       {"YesNoDialog", "FileOpen", "FileSave", "CertificateSelect", "SelectItem", "SignatureConfirm", "SelectPKCS12"}) {
    if (CheckAnswer(answer, window) == 0) {
      ORV_FUZZ_CHECK(ProcessLogFromGUI(answer) == 0 || ProcessLogFromGUI(answer) == 7);
    }
  }

  bool yes = false;
  const std::int64_t question = ParseYesNoAnswer(answer, yes);
  ORV_FUZZ_CHECK(question == 0 || question == 7);

  Buffer path(pathSize);
  const std::int64_t file = ParseFileAnswer(answer, path.bytes.get(), path.size);
  ORV_FUZZ_CHECK(file == 0 || file == 11);
  ORV_FUZZ_CHECK(file != 0 || path.HoldsText());

  for (auto parse : {&ParseCertificateSelectAnswer, &ParseSelectItemAnswer}) {
    unsigned int index = 0;
    const std::int64_t status = parse(answer, count, index);
    ORV_FUZZ_CHECK((status == 0 && index < count) || (status == 7 && index == 0));
  }

  unsigned int index = 0;
  bool decision = false;
  const std::int64_t signature = ParseSignatureConfirmAnswer(answer, count, decision, index);
  ORV_FUZZ_CHECK((signature == 0 && index < count) || (signature == 7 && index == 0));

  Buffer pkcsPath(pathSize);
  Buffer password(passwordSize);
  std::string pkcsAnswer(answer);
  const std::int64_t pkcs =
      ParseSelectPKCS12Answer(pkcsAnswer, pkcsPath.bytes.get(), pkcsPath.size, password.bytes.get(), password.size);
  ORV_FUZZ_CHECK(pkcs == 0 || pkcs == 11);
  ORV_FUZZ_CHECK(pkcs != 0 || (pkcsPath.HoldsText() && password.HoldsText()));
  ORV_FUZZ_CHECK(pkcsAnswer.find_first_not_of('\0') == std::string::npos);

  ORV_FUZZ_CHECK(!g_logBuffer || IsValidUtf8(*g_logBuffer));
  return 0;
}
