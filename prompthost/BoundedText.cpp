/*
 * Shows a text in a label wrapped in advance, or in a scrolling view once it needs more lines than
 * allowed. Both controls share one sizer from the start; SetText picks one, hides the other and
 * empties it. The wrapping is measured in the label's font, so SetFont belongs before SetText: a
 * later change of font does not wrap the text again.
 */
#include "prompthost/BoundedText.h"

#include <wx/dcmemory.h>

#include <vector>

#include "prompthost-core/TextBounds.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

// A longer text is not measured for a label at all: it could never fit the lines a label may take.
constexpr std::size_t kLongestLabelText = 4000;

}  // namespace

BoundedText::BoundedText(wxWindow* parent, int width, int maxLines)
    : m_width(width),
      m_maxLines(maxLines),
      m_label(new wxStaticText(parent, wxID_ANY, wxEmptyString)),
      m_view(new DocumentView(parent, wxSize(width, maxLines * parent->GetCharHeight()))),
      m_sizer(new wxBoxSizer(wxVERTICAL)) {
  m_sizer->Add(m_label, wxSizerFlags().Expand());
  m_sizer->Add(m_view, wxSizerFlags().Expand());
  m_sizer->Hide(m_view);
}

void BoundedText::SetText(std::string_view text) {
  bool asLabel = text.size() <= kLongestLabelText;
  if (asLabel) {
    const wxString wrapped = WrappedLabelText(*m_label, FromUtf8(text), m_width);
    // Line breaks are one fewer than lines: with m_maxLines 16, 15 breaks make 16 lines and still
    // fit, while 16 breaks go to the view.
    asLabel = wrapped.Freq(L'\n') < m_maxLines;
    if (asLabel) {
      m_label->SetLabelText(wrapped);
    }
  }
  m_sizer->Show(m_label, asLabel);
  m_sizer->Show(m_view, !asLabel);
  if (asLabel) {
    m_view->SetDocument(DocumentRows::FromPlainText({}));
  } else {
    m_label->SetLabelText(wxEmptyString);
    m_view->SetDocument(DocumentRows::FromPlainText(text));
    m_view->SetMinSize(wxSize(m_width, m_maxLines * m_view->GetCharHeight() + m_view->FromDIP(4)));
  }
}

void BoundedText::SetFont(const wxFont& font) {
  m_label->SetFont(font);
  m_view->SetFont(font);
}

void BoundedText::SetForegroundColour(const wxColour& colour) {
  m_label->SetForegroundColour(colour);
  m_view->SetForegroundColour(colour);
  m_view->Refresh();
}

wxString WrappedLabelText(const wxWindow& label, const wxString& text, int width) {
  // A memory DC needs a bitmap selected to measure text; one pixel is enough, as nothing is drawn.
  wxBitmap bitmap(1, 1);
  wxMemoryDC measure(bitmap);
  measure.SetFont(label.GetFont());
  wxString wrapped;
  // The '\0' turns off wxSplit's escape character, so a backslash in the text stays.
  const wxArrayString paragraphs = wxSplit(text, '\n', '\0');
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const std::wstring paragraph = paragraphs[p].ToStdWstring();
    wxArrayInt extents;
    measure.GetPartialTextExtents(paragraphs[p], extents);
    const std::vector<int> prefixWidths(extents.begin(), extents.end());
    const std::vector<std::size_t> starts = LineStarts(paragraph, prefixWidths, width);
    for (std::size_t line = 0; line < starts.size(); ++line) {
      const std::size_t end = line + 1 < starts.size() ? starts[line + 1] : paragraph.size();
      // For "Hello world" with starts 0 and 6 the pieces are "Hello " and "world": the space stays
      // at the end of the first line.
      wrapped += (p > 0 || line > 0 ? L"\n" : L"") + paragraph.substr(starts[line], end - starts[line]);
    }
  }
  return wrapped;
}

}  // namespace PromptHost
