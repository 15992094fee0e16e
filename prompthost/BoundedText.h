// A text of the caller or of a certificate, of any size, under a bounded height: a label wrapped to its
// width while the text takes at most `maxLines` lines, else a bordered view of that height that scrolls and
// lays out only the rows in sight. Both are wrapped in one pass over the text, so a text of hundreds of
// kilobytes shows as fast as a short one.
#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string_view>

#include "prompthost/DocumentView.h"

namespace PromptHost {

class BoundedText {
 public:
  BoundedText(wxWindow* parent, int width, int maxLines);

  // Holds the label and the view, of which one is shown; for the parent's layout.
  wxSizer* Sizer() const { return m_sizer; }

  // Fonts and colours first: the text is wrapped in the font it will be drawn in.
  void SetText(std::string_view text);
  void SetFont(const wxFont& font);
  void SetForegroundColour(const wxColour& colour);

 private:
  int m_width;
  int m_maxLines;
  wxStaticText* m_label;
  DocumentView* m_view;
  wxBoxSizer* m_sizer;
};

// The label's text with line breaks where it wraps at `width` in the label's font, measured once.
wxString WrappedLabelText(const wxWindow& label, const wxString& text, int width);

}  // namespace PromptHost
