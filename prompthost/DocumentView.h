// A read-only, bordered view of a document of any size: it wraps and draws only the rows in sight, so a
// document of megabytes opens at once and the window answers keys while it is shown. Arrows, Page Up/Down,
// Home, End and the mouse wheel scroll it; other keys go on to the window.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/vscroll.h>

#include <string>
#include <vector>

#include "prompthost-core/DocumentRows.h"
#include "widgetdump/DrawnText.h"

namespace PromptHost {

class DocumentView : public wxVScrolledWindow, public WidgetDump::DrawnText {
 public:
  DocumentView(wxWindow* parent, const wxSize& size);

  void SetDocument(DocumentRows document);
  bool SetFont(const wxFont& font) override;
  const DocumentRows& Document() const { return m_document; }

  // A piece of a wrapped line: its text, its style and where it starts.
  struct Piece {
    wxString text;
    std::uint32_t style = 0;
    int x = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int height = 0;
  };
  // The row wrapped to the view's present width.
  std::vector<Line> LayOutRow(std::size_t row) const;

  // The colours of every style of the document, as drawn on the view's background.
  std::vector<WidgetDump::TextColours> DrawnTextColours() const override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void BindEvents();
  wxCoord OnGetRowHeight(size_t row) const override;
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  void ForgetMeasurements();
  int TextWidth() const;
  const wxFont& FontOf(std::uint32_t style) const;
  wxColour ColourOf(std::uint32_t style) const;
  int LineHeightOf(std::uint32_t style) const;

  DocumentRows m_document;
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
