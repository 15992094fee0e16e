/*
 * Checks a round text box that wraps a native text control: calls on the box must reach the inner
 * control, and its size must follow the control and the font. Key presses are built in code and
 * sent to the inner control, where a read-only box has to stop the arrow keys.
 */
#include "controls/OrvRoundTextBox.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace OrvSignerDlg::wxExtensions;

namespace {

class RoundTextBoxTest : public testing::Test {
 protected:
  // Whether the inner field's key handling lets `code` go on to the native field.
  bool KeyGoesOn(int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(m_box->GetInnerTextCtrl());
    m_box->GetInnerTextCtrl()->ProcessWindowEvent(key);
    return key.GetSkipped();
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "text box");
  OrvRoundTextBox* m_box = new OrvRoundTextBox(m_frame.get(), "start", 13, 0);
};

}  // namespace

TEST_F(RoundTextBoxTest, ReadOnlyBoxSwallowsArrowKeysOnly) {
  // The arrow on the number pad has a key code of its own and must be treated like the others.
  const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, WXK_NUMPAD_LEFT};
  for (int code : arrows) EXPECT_TRUE(KeyGoesOn(code)) << "editable, key " << code;
  m_box->SetEditable(false);
  for (int code : arrows) EXPECT_FALSE(KeyGoesOn(code)) << "read-only, key " << code;
  for (int code : {static_cast<int>(WXK_HOME), static_cast<int>(WXK_TAB), static_cast<int>('a')}) EXPECT_TRUE(KeyGoesOn(code)) << "read-only, key " << code;

  OrvRoundTextBox* readOnly = new OrvRoundTextBox(m_frame.get(), "x", 5, wxTE_READONLY);
  // KeyGoesOn() works on m_box, so the new box has to take its place; the first one still belongs
  // to the frame. Read-only set by the style must act like SetEditable(false).
  m_box = readOnly;
  EXPECT_FALSE(KeyGoesOn(WXK_LEFT));
}

TEST_F(RoundTextBoxTest, TextOperationsReachTheInnerField) {
  wxTextCtrl* inner = m_box->GetInnerTextCtrl();
  EXPECT_EQ(inner->GetParent(), m_box);
  EXPECT_EQ(m_box->GetValue(), "start");
  m_box->AppendText(wxString::FromUTF8("ěř"));
  EXPECT_EQ(inner->GetValue(), wxString::FromUTF8("startěř"));
  // Removes one character, not one byte: "ř" takes two bytes in UTF-8 and has to go as a whole.
  m_box->RemoveLast();
  EXPECT_EQ(m_box->GetValue(), wxString::FromUTF8("startě"));
  m_box->SetValue("");
  m_box->RemoveLast();  // nothing to remove
  EXPECT_EQ(m_box->GetValue(), "");
  m_box->SetMaxLength(3);
  // A text of exactly the maximum length must be kept whole.
  m_box->SetValue("abc");
  EXPECT_EQ(m_box->GetValue(), "abc");
  m_box->SetEditable(false);
  EXPECT_FALSE(inner->IsEditable());
  EXPECT_EQ(m_box->GetValidator(), inner->GetValidator());
}

TEST_F(RoundTextBoxTest, BestSizeIsTheFieldWithItsPaddingAndFollowsTheFont) {
  m_box->GetInnerTextCtrl()->SetSize(100, 20);
  // The padding adds 26 pixels to the width and 12 to the height of the inner field.
  EXPECT_EQ(m_box->GetBestSize(), wxSize(126, 32));
  m_box->SetRadius(4);
  EXPECT_EQ(m_box->GetRadius(), 4);

  const wxSize before = m_box->GetSize();
  m_box->SetFont(m_box->GetFont().Scaled(2.0f));
  EXPECT_EQ(m_box->GetInnerTextCtrl()->GetFont(), m_box->GetFont());
  // Nothing lays out the frame here, so the box has to grow by itself when the font does.
  EXPECT_GT(m_box->GetSize().y, before.y);
  EXPECT_TRUE(m_box->GetInnerTextCtrl()->IsShown());
}
