// How a dialog sizes itself from its message text and its width limits, apart from any window.
// The limits are stored unsigned but compared as signed 32-bit numbers: a limit of 2^31 or more is
// negative.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OrvSignerDlg::DialogSizing {

inline constexpr std::uint32_t kDefaultMinWidth = 218;
inline constexpr std::uint32_t kDefaultMaxWidth = 2147483647;
// The message text wraps this much narrower than the width it is given.
inline constexpr int kWrapMargin = 20;
// The message label is kept this much wider than its wrapped text.
inline constexpr int kLabelSlack = 10;

// The width the message text wraps at, given the minimum width of the rest of its row; negative
// means no wrapping.
int WrapWidth(int rowMinWidth, std::uint32_t minWidth, std::uint32_t maxWidth);
// The widest the message text may be on a work area `workAreaWidth` wide: the wrapping width, but never
// beyond what the work area leaves room for, also when the text is not wrapped (a negative width).
int BoundedTextWidth(int wrapWidth, int workAreaWidth);
// How many lines of `lineHeight` fit into `height`; at least one.
std::size_t MaxLines(int height, int lineHeight);
// The message label's minimum width for its best width after wrapping.
int LabelMinWidth(int wrappedBestWidth);
// The frame's width for its sizer's minimum width; the upper limit never narrows the frame.
int FrameWidth(int sizerMinWidth, std::uint32_t minWidth);

}  // namespace OrvSignerDlg::DialogSizing
