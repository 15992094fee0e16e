#include "signerdlg/windows/DialogSizing.h"

#include <algorithm>

namespace OrvSignerDlg::DialogSizing {

namespace {
std::int32_t Signed(std::uint32_t limit) { return static_cast<std::int32_t>(limit); }
}  // namespace

int WrapWidth(int rowMinWidth, std::uint32_t minWidth, std::uint32_t maxWidth) {
  const std::int64_t width = std::min<std::int64_t>(Signed(maxWidth), std::max(rowMinWidth, Signed(minWidth)));
  // Computed wide so that the most negative limit cannot overflow; any negative width means no
  // wrapping, so it is clamped to -1.
  return static_cast<int>(std::max<std::int64_t>(width - kWrapMargin, -1));
}

int BoundedTextWidth(int wrapWidth, int workAreaWidth) {
  const int bound = std::max(workAreaWidth - kWrapMargin, 1);
  return wrapWidth < 0 ? bound : std::min(wrapWidth, bound);
}

std::size_t MaxLines(int height, int lineHeight) {
  return lineHeight > 0 && height > lineHeight ? static_cast<std::size_t>(height / lineHeight) : 1;
}

int LabelMinWidth(int wrappedBestWidth) { return wrappedBestWidth + kLabelSlack; }

int FrameWidth(int sizerMinWidth, std::uint32_t minWidth) { return std::max(sizerMinWidth, Signed(minWidth)); }

}  // namespace OrvSignerDlg::DialogSizing
