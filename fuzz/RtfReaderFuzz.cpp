// The preview's RTF reader on any bytes: it never fails, every run holds well-formed UTF-8 in a style of
// readable size that differs from its neighbour's, and the text stays in proportion to the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs-common/Utf8.h"
#include "fuzz/FuzzCheck.h"
#include "prompthost-core/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  const PromptHost::RtfDocument document = PromptHost::ReadRtf(rtf);
  // A paragraph needs at least one input byte, and no escape yields more than a few bytes per byte read.
  ORV_FUZZ_CHECK(document.paragraphs.size() <= size + 1);
  std::size_t textSize = 0;
  for (const PromptHost::RtfParagraph& paragraph : document.paragraphs) {
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
      const PromptHost::RtfRun& run = paragraph.runs[i];
      ORV_FUZZ_CHECK(!run.text.empty());
      ORV_FUZZ_CHECK(OrvDialogs::IsValidUtf8(run.text));
      ORV_FUZZ_CHECK(run.style.fontHalfPoints >= 2 && run.style.fontHalfPoints <= 288);
      ORV_FUZZ_CHECK(i == 0 || !(paragraph.runs[i - 1].style == run.style));
      textSize += run.text.size();
    }
  }
  ORV_FUZZ_CHECK(textSize <= 4 * size + 4);
  return 0;
}
