// Every dialog's answer reader on any output of a host that ended with status 0, with output buffers of
// sizes the input chooses, allocated to the byte so that AddressSanitizer sees any write past them. A
// reader either accepts with its outputs in range, or refuses with 7 (11 for buffers too small) and leaves
// them as they were. The protocol's parsers, which the readers use, see the same input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/LibraryLog.h"
#include "fuzz/FuzzCheck.h"

using namespace OrvDialogs;

namespace {

struct Buffer {
  explicit Buffer(unsigned int size) : size(size), bytes(new char[size]) { std::memset(bytes.get(), 'x', size); }
  bool HoldsText() const { return std::memchr(bytes.get(), '\0', size) != nullptr; }
  bool Untouched() const { return std::all_of(bytes.get(), bytes.get() + size, [](char c) { return c == 'x'; }); }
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

  const auto output = [answer] { return HostOutput(0, std::string(answer)); };
  namespace Window = HostProtocol::Window;

  for (const std::string_view window : {Window::kMessageBox, Window::kDisplayCert}) {
    const std::int64_t plain = ReadPlainAnswer(output(), window);
    ORV_FUZZ_CHECK(plain == 0 || plain == 7);
  }

  bool yes = false;
  const std::int64_t question = ReadYesNoAnswer(output(), yes);
  ORV_FUZZ_CHECK(question == 0 || question == 7);

  for (const std::string_view window : {Window::kFileOpen, Window::kFileSave}) {
    Buffer path(pathSize);
    const bool logAnswer = window == Window::kFileSave;
    const std::int64_t file = ReadFileAnswer(output(), window, logAnswer, path.bytes.get(), path.size);
    ORV_FUZZ_CHECK(file == 0 || file == 7 || file == 11);
    ORV_FUZZ_CHECK(file == 0 ? path.HoldsText() || path.Untouched() : path.Untouched());
  }

  for (auto read : {&ReadCertificateSelectAnswer, &ReadSelectItemAnswer}) {
    unsigned int index = 0;
    const std::int64_t status = read(output(), count, index);
    ORV_FUZZ_CHECK((status == 0 && index < count) || (status == 7 && index == 0));
  }

  unsigned int index = 0;
  bool decision = false;
  const std::int64_t signature = ReadSignatureConfirmAnswer(output(), count, decision, index);
  ORV_FUZZ_CHECK((signature == 0 && index < count) || (signature == 7 && index == 0));

  Buffer pkcsPath(pathSize);
  Buffer password(passwordSize);
  const std::int64_t pkcs =
      ReadSelectPKCS12Answer(output(), pkcsPath.bytes.get(), pkcsPath.size, password.bytes.get(), password.size);
  ORV_FUZZ_CHECK(pkcs == 0 || pkcs == 7 || pkcs == 11);
  ORV_FUZZ_CHECK(pkcs != 0 || (pkcsPath.HoldsText() && password.HoldsText()) ||
                 (pkcsPath.Untouched() && password.Untouched()));

  // A parser's index is below the count whenever it accepts.
  for (auto parse : {&HostProtocol::ParseCertificateSelectAnswer, &HostProtocol::ParseSelectItemAnswer}) {
    const HostProtocol::ChosenIndex chosen = parse(answer, count);
    ORV_FUZZ_CHECK(chosen.fault != HostProtocol::AnswerFault::kNone || chosen.index < count);
  }
  const HostProtocol::SignatureChoice choice = HostProtocol::ParseSignatureConfirmAnswer(answer, count);
  ORV_FUZZ_CHECK(choice.fault != HostProtocol::AnswerFault::kNone || (choice.sign && choice.index < count));

  ORV_FUZZ_CHECK(!g_logBuffer || IsValidUtf8(*g_logBuffer));
  return 0;
}
