// A small box with a thin rounded border: an image on the left and a centred text label.
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace OrvSignerDlg::wxExtensions {

class OrvBoxWithImage : public wxWindow {
 public:
  // Moves `label` into the box.
  OrvBoxWithImage(wxWindow* parent, int id, wxStaticText* label, wxBitmap image);
  // `text` is UTF-8.
  OrvBoxWithImage(wxWindow* parent, int id, const std::string& text, wxBitmap image);
  ~OrvBoxWithImage() override;

  bool AcceptsFocus() const override { return false; }

  // `text` is UTF-8; "&" keeps its mnemonic meaning.
  void SetText(const std::string& text);
  void SetTextColour(wxColour colour);
  void SetBorderColour(const wxColour& colour) { m_borderColour = colour; }
  const wxColour& GetBorderColour() const { return m_borderColour; }
  wxStaticText* GetTextLabel() const { return m_text; }

 private:
  void OnPaint(wxPaintEvent& event);

  wxStaticText* m_text;
  wxColour m_borderColour = *wxBLACK;
};

}  // namespace OrvSignerDlg::wxExtensions
