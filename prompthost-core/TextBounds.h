// Texts of the caller and of certificates can be of any size; the labels that show them are kept to what a
// window can hold and lay out at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PromptHost {

// The most a caller's text may take where it is one part of a line: a title, a heading, a table cell.
// More would run far past the window's edge.
inline constexpr std::size_t kLongestInlineText = 300;

// The text's longest start of at most `maxBytes` bytes that ends between two UTF-8 characters.
std::string_view TextStart(std::string_view text, std::size_t maxBytes);

// The text when it has at most `maxBytes` bytes; else TextStart followed by "…".
std::string CutText(std::string_view text, std::size_t maxBytes);

// A proposed file name or path longer than any a file can have (`maxBytes`) is cut to that length: its
// field would take seconds to lay it out, and no file could be saved or opened under it anyway. The log
// says so.
std::string_view ProposedFileText(std::string_view text, std::size_t maxBytes);

// Where a line of text wraps at `width`, from the width of each of its prefixes (prefixWidths[i]: the
// first i + 1 characters): the index of the first character of each line, 0 first. A line breaks after
// its last space that fits, and spaces may hang over the edge; a word wider than a line is cut between
// characters, at least one on each line. One pass over the text, so the time grows with its length only.
std::vector<std::size_t> LineStarts(std::wstring_view text, std::span<const int> prefixWidths, int width);

}  // namespace PromptHost
