// Both base64 decoders on any text: no fault, output bounded by the input, and a text the encoder wrote
// decodes back to its bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs-common/Base64.h"
#include "fuzz/FuzzCheck.h"

using namespace OrvDialogs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string skipping = Base64::DecodeSkippingForeign(text);
  const std::string until = Base64::DecodeUntilForeign(text);
  ORV_FUZZ_CHECK(skipping.size() <= size * 3 / 4 + 2);
  ORV_FUZZ_CHECK(until.size() <= size * 3 / 4 + 2);

  const std::string encoded = Base64::Encode(data, size);
  const std::string bytes(text);
  ORV_FUZZ_CHECK(Base64::DecodeSkippingForeign(encoded) == bytes);
  ORV_FUZZ_CHECK(Base64::DecodeUntilForeign(encoded) == bytes);
  return 0;
}
