// The round text box with real key presses (xdotool): it needs the focus, so it holds the display alone.
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "controls/OrvRoundTextBox.h"

using OrvSignerDlg::wxExtensions::OrvRoundTextBox;

TEST(RoundTextBoxKeys, ArrowKeysMoveTheCaretOnlyWhenEditable) {
  wxFrame frame(nullptr, wxID_ANY, "text box keys", wxPoint(100, 100), wxDefaultSize);
  auto* box = new OrvRoundTextBox(&frame, "abcdef", 13, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 0, wxALL | wxEXPAND, 10);
  frame.SetSizerAndFit(sizer);
  frame.Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(frame));
  wxTextCtrl* inner = box->GetInnerTextCtrl();

  for (const bool editable : {true, false}) {
    SCOPED_TRACE(editable ? "editable" : "read-only");
    box->SetEditable(editable);
    box->SetFocus();
    inner->SetInsertionPoint(3);
    OrvTest::WaitFor([&] { return box->HasFocus(); });
    ASSERT_TRUE(box->HasFocus());
    // Both releases handled: both presses are too, the read-only box's included.
    ASSERT_TRUE(OrvTest::Xdotool("key Left key Left", wxEVT_KEY_UP, 2));
    EXPECT_EQ(inner->GetInsertionPoint(), editable ? 1 : 3);
    EXPECT_EQ(box->GetValue(), "abcdef");
  }
}
