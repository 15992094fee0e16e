#include "prompthost/RtfView.h"

#include <algorithm>
#include <cmath>

#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

wxTextAttr RangeAttributes(const RtfStyle& style, const wxFont& standardFont) {
  wxFont font = standardFont;
  font.SetPointSize(std::max(1, static_cast<int>(std::lround(style.fontHalfPoints / 2.0))));
  font.SetWeight(style.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  font.SetStyle(style.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font.SetUnderlined(style.underline);
  wxTextAttr attributes;
  attributes.SetFont(font);
  // Without a colour of its own the text keeps the view's.
  if (style.color) {
    attributes.SetTextColour(wxColour(style.color->red, style.color->green, style.color->blue));
  }
  return attributes;
}

void ShowFromTheStart(wxTextCtrl& view) {
  view.SetInsertionPoint(0);
  view.ShowPosition(0);
}

}  // namespace

void ShowStyledText(wxTextCtrl& view, const StyledText& document) {
  view.ChangeValue(FromUtf8(document.text));
  const wxFont standardFont = view.GetFont();
  // From the end backwards: setting a style first clears the range's earlier styles, and the native view
  // looks for them up to the next style change after the range. Going backwards that change is at the
  // range's end; going forwards it would be the document's end, every time.
  for (auto range = document.ranges.rbegin(); range != document.ranges.rend(); ++range) {
    view.SetStyle(static_cast<long>(range->start), static_cast<long>(range->end),
                  RangeAttributes(range->style, standardFont));
  }
  ShowFromTheStart(view);
}

void ShowPlainText(wxTextCtrl& view, std::string_view text) {
  view.ChangeValue(FromUtf8(text));
  ShowFromTheStart(view);
}

}  // namespace PromptHost
