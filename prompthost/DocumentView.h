// A read-only, bordered view of a document of any size: it wraps and draws only the rows in sight, so a
// document of megabytes opens at once and the window answers keys while it is shown. A caret moves through
// the text: the arrows, Page Up/Down, Home and End (with Ctrl, to the document's ends) move it and scroll
// the view after it, Shift selects, Ctrl+A selects all and Ctrl+C copies; other keys go on to the window.
// Screen readers read the whole text, its caret and its selection (DocumentAccessible), from the rows.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/vscroll.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "prompthost-core/DocumentRows.h"
#include "prompthost-core/DocumentText.h"
#include "prompthost/DocumentAccessible.h"

namespace PromptHost {

class DocumentView : public wxVScrolledWindow, private DocumentAccessible::Source {
 public:
  DocumentView(wxWindow* parent, const wxSize& size);
  ~DocumentView() override;

  void SetDocument(DocumentRows document);
  bool SetFont(const wxFont& font) override;
  const DocumentRows& Document() const { return m_document; }
  // The name a screen reader gives the document, such as the heading above it; without one, the text's
  // beginning.
  void SetLabel(const wxString& label) override;

  // The text as the caret and screen readers go through it; counted on first use.
  const DocumentText& Text() const;
  std::size_t Caret() const { return m_caret; }
  // Start and end of the selection; equal when nothing is selected.
  std::pair<std::size_t, std::size_t> Selection() const;
  // The toolkit's accessible object of the view.
  AtkObject* Accessible() { return m_accessible->Object(); }

  // A piece of a wrapped line: its text, its style, where it starts, and its first character's place in
  // the row. A tab is one space in the text, as wide as four.
  struct Piece {
    wxString text;
    std::uint32_t style = 0;
    int x = 0;
    int width = 0;
    std::size_t first = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int height = 0;
  };
  // The row wrapped to the view's present width.
  std::vector<Line> LayOutRow(std::size_t row) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  // What the screen reader reads and sets.
  const DocumentText& AccessibleText() const override { return Text(); }
  std::size_t CaretOffset() const override { return m_caret; }
  void MoveCaret(std::size_t offset) override;
  std::pair<std::size_t, std::size_t> SelectedRange() const override { return Selection(); }
  void Select(std::size_t start, std::size_t end) override;

  void BindEvents();
  void NameAfterText();
  wxCoord OnGetRowHeight(size_t row) const override;
  void OnPaint(wxPaintEvent& event);
  void PaintRow(wxDC& dc, std::size_t row, int y) const;
  void OnSize(wxSizeEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  // The caret to `offset`; the anchor stays when the selection is extended, else it follows.
  void PlaceCaret(std::size_t offset, bool extend);
  void ScrollToCaret();
  void CopySelection() const;

  void ForgetMeasurements();
  int TextWidth() const;
  const wxFont& FontOf(std::uint32_t style) const;
  wxColour ColourOf(std::uint32_t style) const;
  int LineHeightOf(std::uint32_t style) const;
  int TabExtraWidth(std::uint32_t style) const;

  DocumentRows m_document;
  mutable std::unique_ptr<DocumentText> m_text;
  std::size_t m_caret = 0;
  std::size_t m_anchor = 0;
  std::unique_ptr<DocumentAccessible> m_accessible;
  wxSize m_bestSize;
  // Text is measured on a memory context, which the painting context matches.
  wxBitmap m_measureBitmap;
  mutable wxMemoryDC m_measure;
  mutable std::vector<wxFont> m_fonts;
  mutable std::vector<int> m_lineHeights;
  // Row heights at the width they were measured for; -1 where not measured yet.
  mutable std::vector<int> m_rowHeights;
  mutable int m_heightsWidth = -1;
};

}  // namespace PromptHost
