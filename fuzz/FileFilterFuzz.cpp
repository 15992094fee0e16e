// The file filter of the open and save panels, from the library's and from the host's side, and what the
// host makes of the extensions it yields.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dialogs-common/FileFilter.h"
#include "fuzz/FuzzCheck.h"
#include "prompthost-core/FileTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view filter(reinterpret_cast<const char*>(data), size);
  try {
    const auto library = OrvDialogs::ParseFileFilter(filter);
    const auto host = PromptHost::getFileTypesFromString(filter);
    ORV_FUZZ_CHECK(library == host);
    if (host) {
      PromptHost::FileDialogWildcard(*host);
      const std::string path = PromptHost::WithAllowedExtension(std::string(filter), *host);
      PromptHost::HasAllowedExtension(path, *host);
    }
  } catch (const std::invalid_argument&) {
    // A group without "(" is refused with this exception and nothing else.
  }
  return 0;
}
