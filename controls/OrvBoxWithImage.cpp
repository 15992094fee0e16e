/*
 * Lays out an image and a text label in one row and paints the background and rounded border
 * around them itself. Both constructors end in the one that takes a finished label, and the child
 * windows draw the image and the text, so the paint handler deals only with the frame.
 */
#include "controls/OrvBoxWithImage.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace OrvSignerDlg::wxExtensions {

OrvBoxWithImage::OrvBoxWithImage(wxWindow* parent, int id, wxStaticText* label, wxBitmap image)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, 0, "panel"), m_text(label) {
  SetBackgroundColour(parent->GetBackgroundColour());
  // The paint handler fills the whole window, so the system need not erase it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &OrvBoxWithImage::OnPaint, this);
  m_text->Reparent(this);

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* bitmap = new wxStaticBitmap(this, wxID_ANY, image, wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap");
  sizer->Add(bitmap, 0, wxALIGN_CENTER_VERTICAL, 0);
  sizer->AddSpacer(2);
  // This and the equal stretch after the text share the spare width, which centres the text in the
  // space right of the image.
  sizer->AddStretchSpacer(1);
  m_text->SetWindowStyleFlag((m_text->GetWindowStyleFlag() & ~wxALIGN_MASK) | wxALIGN_CENTRE);
  sizer->Add(m_text, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
  sizer->AddStretchSpacer(1);
  sizer->AddSpacer(2);
  SetSizer(sizer);
}

// The label starts as a child of the parent because the box does not exist yet; the other
// constructor then moves it.
OrvBoxWithImage::OrvBoxWithImage(wxWindow* parent, int id, const std::string& text, wxBitmap image)
    : OrvBoxWithImage(parent, id,
                      new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition,
                                       wxDefaultSize, 0, "staticText"),
                      image) {}

OrvBoxWithImage::~OrvBoxWithImage() = default;

void OrvBoxWithImage::SetText(const std::string& text) {
  m_text->SetLabel(wxString::FromUTF8(text));
  // The sizer keeps the minimum size it took earlier, so the new text's size is handed to it; it
  // counts from the next layout.
  if (wxSizer* sizer = m_text->GetContainingSizer()) sizer->SetItemMinSize(m_text, m_text->GetBestSize());
}

void OrvBoxWithImage::SetTextColour(wxColour colour) { m_text->SetForegroundColour(colour); }

void OrvBoxWithImage::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  const wxSize size = GetSize();
  gc->SetPen(*wxTRANSPARENT_PEN);
  gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc->DrawRectangle(0, 0, size.x, size.y);
  gc->SetBrush(*wxTRANSPARENT_BRUSH);
  gc->SetPen(wxPen(m_borderColour, 1, wxPENSTYLE_SOLID));
  // One pixel less than the window, so the right and bottom edges are not cut off: at width 100
  // the outline ends at 99.
  gc->DrawRoundedRectangle(0, 0, size.x - 1, size.y - 1, 2.0);
}

}  // namespace OrvSignerDlg::wxExtensions
