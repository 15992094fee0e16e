// Reading the confirmation window's formatted preview: megabytes of RTF read into paragraphs and cut into
// the rows the document view shows, as the window does.
#include <benchmark/benchmark.h>

#include <string>

#include "prompthost-core/RtfReader.h"
#include "prompthost-core/DocumentRows.h"
#include "prompthost-core/DocumentText.h"

namespace {

// Lines with a bold name, a coloured sum, an italic date and escaped diacritics, like a payment order's.
std::string PreviewOf(std::size_t size) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1250{\\colortbl;\\red200\\green0\\blue0;}\\fs22 ";
  for (int line = 0; rtf.size() < size; ++line) {
    rtf += "{\\b Polo\\u382?ka " + std::to_string(line) +
           "}: p\\u345?evod {\\cf1 100 K\\u269?} na \\'fa\\u269?et 123456789/0800.\\line Splatnost {\\i do 31. 12.}\\par\n";
  }
  return rtf + "}";
}

// One and eight megabytes: the time grows with the size, no faster.
void Read(benchmark::State& state) {
  const std::string rtf = PreviewOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PromptHost::ReadRtf(rtf));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(Read)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void ReadAndCutIntoRowsMegabyte(benchmark::State& state) {
  const std::string rtf = PreviewOf(1 << 20);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PromptHost::DocumentRows::FromRtf(PromptHost::ReadRtf(rtf)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}
BENCHMARK(ReadAndCutIntoRowsMegabyte)->Unit(benchmark::kMillisecond);

// What the first question of a screen reader costs: the rows' characters counted once, then the whole text.
void CountForScreenReader(benchmark::State& state) {
  const PromptHost::DocumentRows rows =
      PromptHost::DocumentRows::FromRtf(PromptHost::ReadRtf(PreviewOf(static_cast<std::size_t>(state.range(0)))));
  for (auto _ : state) {
    const PromptHost::DocumentText text(rows);
    benchmark::DoNotOptimize(text.CharacterCount());
  }
}
BENCHMARK(CountForScreenReader)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
