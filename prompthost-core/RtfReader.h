// Reads the formatted preview of the data to be signed: RTF turned into paragraphs of styled runs, for a
// text view to show. It knows what such previews use (bold, italic, underline, font size, colours from the
// colour table, tabs, line breaks, code-page and unicode escapes) and skips the rest: font and style
// tables, document information, pictures and every "\*" group. Malformed input (unbalanced braces,
// truncated text, huge numbers) gives what could be read; it never fails.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PromptHost {

struct RtfColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RtfColor&) const = default;
};

struct RtfStyle {
  // The default size of RTF, 12 points.
  static constexpr int kDefaultHalfPoints = 24;

  bool bold = false;
  bool italic = false;
  bool underline = false;
  // In half points, held within 1 to 144 points so that a bad document stays readable.
  int fontHalfPoints = kDefaultHalfPoints;
  // Nothing is the text's standard colour.
  std::optional<RtfColor> color;
  bool operator==(const RtfStyle&) const = default;
};

// UTF-8 text in one style; "\t" is a tab, "\n" a line break inside the paragraph.
struct RtfRun {
  std::string text;
  RtfStyle style;
  bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
  std::vector<RtfRun> runs;
  // The runs' texts joined.
  std::string Text() const;
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  // The paragraphs' texts, each ended by "\n".
  std::string Text() const;
};

RtfDocument ReadRtf(std::string_view rtf);

}  // namespace PromptHost
