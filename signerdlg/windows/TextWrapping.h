// Breaks a dialog's message text into lines for a width and a number of lines, apart from any window.
// The cost grows with the part of the text that is shown, not with the whole text: a text that needs
// more lines than fit is cut after the last line that fits and ends with an ellipsis.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace OrvSignerDlg::TextWrapping {

// The width in pixels of a text of one line, as the label's font draws it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual int Width(std::wstring_view text) const = 0;
};

inline constexpr wchar_t kEllipsis = L'\u2026';

struct WrappedText {
  std::wstring text;  // lines separated by line feeds
  bool cut = false;   // the text went on beyond the last line, which ends with the ellipsis
};

// Lines no wider than `width` where possible: breaks at spaces and keeps the text's own line feeds; a
// word wider than a line is broken between characters. At most `maxLines` lines (at least one).
WrappedText Wrap(std::wstring_view text, int width, std::size_t maxLines, const TextMeasure& measure);

}  // namespace OrvSignerDlg::TextWrapping
