#include "prompthost/RtfView.h"

#include <cmath>

#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

wxRichTextAttr RunAttributes(const RtfStyle& style, const wxColour& standardColour) {
  wxRichTextAttr attributes;
  attributes.SetFontWeight(style.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  attributes.SetFontStyle(style.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  attributes.SetFontUnderlined(style.underline);
  attributes.SetFontPointSize(std::max(1, static_cast<int>(std::lround(style.fontHalfPoints / 2.0))));
  attributes.SetTextColour(style.color ? wxColour(style.color->red, style.color->green, style.color->blue)
                                       : standardColour);
  return attributes;
}

// Writes the view's content with its editing opened only for as long as that takes.
template <typename Write>
void Rewrite(wxRichTextCtrl& view, Write write) {
  view.Freeze();
  view.SetEditable(true);
  view.Clear();
  write();
  view.SetEditable(false);
  view.SetInsertionPoint(0);
  view.ShowPosition(0);
  view.Thaw();
}

}  // namespace

void ShowRtfDocument(wxRichTextCtrl& view, const RtfDocument& document) {
  Rewrite(view, [&] {
    const wxColour standardColour = view.GetForegroundColour();
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
      if (i != 0) {
        view.Newline();
      }
      for (const RtfRun& run : document.paragraphs[i].runs) {
        view.BeginStyle(RunAttributes(run.style, standardColour));
        std::string_view text = run.text;
        // Line breaks stay inside the paragraph.
        for (std::size_t lineEnd; (lineEnd = text.find('\n')) != std::string_view::npos;) {
          view.WriteText(FromUtf8(text.substr(0, lineEnd)));
          view.LineBreak();
          text.remove_prefix(lineEnd + 1);
        }
        view.WriteText(FromUtf8(text));
        view.EndStyle();
      }
    }
  });
}

void ShowPlainText(wxRichTextCtrl& view, std::string_view text) {
  Rewrite(view, [&] { view.WriteText(FromUtf8(text)); });
}

}  // namespace PromptHost
