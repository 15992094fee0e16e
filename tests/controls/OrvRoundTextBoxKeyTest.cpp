// The round text box with real key presses (xdotool): it needs the focus, so it holds the display alone.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "controls/OrvRoundTextBox.h"

using namespace std::chrono_literals;
using OrvSignerDlg::wxExtensions::OrvRoundTextBox;

TEST(RoundTextBoxKeys, ArrowKeysMoveTheCaretOnlyWhenEditable) {
  wxFrame frame(nullptr, wxID_ANY, "text box keys", wxPoint(100, 100), wxDefaultSize);
  auto* box = new OrvRoundTextBox(&frame, "abcdef", 13, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 0, wxALL | wxEXPAND, 10);
  frame.SetSizerAndFit(sizer);
  frame.Show();
  OrvTest::RunEventsFor(200ms);
  wxTextCtrl* inner = box->GetInnerTextCtrl();

  for (const bool editable : {true, false}) {
    SCOPED_TRACE(editable ? "editable" : "read-only");
    box->SetEditable(editable);
    box->SetFocus();
    inner->SetInsertionPoint(3);
    OrvTest::RunEventsFor(100ms);
    ASSERT_TRUE(box->HasFocus());
    ASSERT_EQ(std::system("xdotool key Left key Left"), 0);
    OrvTest::RunEventsFor(150ms);
    EXPECT_EQ(inner->GetInsertionPoint(), editable ? 1 : 3);
    EXPECT_EQ(box->GetValue(), "abcdef");
  }
}
