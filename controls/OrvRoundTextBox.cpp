/*
 * Puts a native text field into a padded sizer and paints a rounded box around it. The field does
 * the editing and holds the focus; the box passes on focus that lands on it, and watches the
 * field's key presses. Both the padding constants and the best size describe the space around the
 * field, so they have to change together.
 */
#include "controls/OrvRoundTextBox.h"

#include <memory>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace OrvSignerDlg::wxExtensions {

namespace {
constexpr int kVerticalPadding = 5;
constexpr int kHorizontalPadding = 13;
}  // namespace

OrvRoundTextBox::OrvRoundTextBox(wxWindow* parent, wxString value, int radius, long textStyle)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
               "text"),
      m_radius(radius) {
  // The field must exist before BindEvents and the sizer code use it. As a child window it is
  // destroyed along with the box.
  m_textCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              textStyle | wxBORDER_NONE, wxDefaultValidator, "text");
  m_textCtrl->SetBackgroundColour(GetBackgroundColour());
  m_textCtrl->SetValue(value);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddSpacer(kVerticalPadding);
  // Proportion 0 keeps the field at its own height, while wxEXPAND lets its width follow the box.
  sizer->Add(m_textCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT, kHorizontalPadding);
  sizer->AddSpacer(kVerticalPadding);
  SetSizer(sizer);

  SetCursor(wxCursor(wxCURSOR_IBEAM));
  // wxAutoBufferedPaintDC in OnPaint requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BindEvents();
}

OrvRoundTextBox::~OrvRoundTextBox() = default;

void OrvRoundTextBox::BindEvents() {
  Bind(wxEVT_PAINT, &OrvRoundTextBox::OnPaint, this);
  // The paint handler covers the whole box.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  // Focus that lands on the box (a click on its padding) belongs to the field.
  Bind(wxEVT_SET_FOCUS, &OrvRoundTextBox::OnFocus, this);
  // Key events do not propagate to the parent window, so the handler has to sit on the field
  // itself.
  m_textCtrl->Bind(wxEVT_KEY_DOWN, &OrvRoundTextBox::OnInnerKeyDown, this);
}

// With "abc" in a single-line field the last position is 3, so the range 2 to 3 is removed and
// "ab" remains. An empty field has position 0 and is left alone.
void OrvRoundTextBox::RemoveLast() {
  const long last = m_textCtrl->GetLastPosition();
  if (last > 0) m_textCtrl->Remove(last - 1, last);
}

void OrvRoundTextBox::SetRadius(int radius) {
  m_radius = radius;
  Refresh(true);
}

// The result tells whether the box's own font changed; the field's result is not passed on.
bool OrvRoundTextBox::SetFont(const wxFont& font) {
  const bool changed = wxWindow::SetFont(font);
  m_textCtrl->Hide();
  m_textCtrl->SetFont(font);
  m_textCtrl->Show();
  Fit();
  m_textCtrl->Fit();
  return changed;
}

// Twice the 13 pixel side padding makes 26, and twice 5 plus 2 makes 12: a 100x20 field asks for
// 126x32.
wxSize OrvRoundTextBox::DoGetBestSize() const {
  // The padding of the sizer and two pixels more of height for the rounded box.
  return m_textCtrl->GetSize() + wxSize(26, 12);
}

void OrvRoundTextBox::OnFocus(wxFocusEvent&) { m_textCtrl->SetFocus(); }

void OrvRoundTextBox::OnInnerKeyDown(wxKeyEvent& event) {
  // For a toggle key this reports whether the lock is on, not whether the key is down, so each key
  // press repaints the box while Caps Lock is on.
  if (wxGetKeyState(WXK_CAPITAL)) Refresh(true);
  // A read-only field shows no caret, so arrow keys would only scroll it out of place.
  const bool swallow = !m_textCtrl->IsEditable() && event.IsKeyInCategory(WXK_CATEGORY_ARROW);
  event.Skip(!swallow);
}

void OrvRoundTextBox::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  const wxSize size = GetSize();
  gc->SetPen(*wxTRANSPARENT_PEN);
  // The parent's colour fills the whole area first, so it remains visible outside the rounded
  // corners.
  gc->SetBrush(wxBrush(GetParent()->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc->DrawRectangle(0, 0, size.x, size.y);
  gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc->DrawRoundedRectangle(0, 0, size.x, size.y, m_radius);
}

}  // namespace OrvSignerDlg::wxExtensions
