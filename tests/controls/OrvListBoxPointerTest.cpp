// The list box with the real pointer and keyboard (xdotool): these tests move the pointer and need
// the focus, so they hold the display alone.
#include <string>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"
#include "controls/OrvListBox.h"

using namespace OrvSignerDlg::wxExtensions;

namespace {

// Acts with the pointer or the keyboard and waits until the toolkit has handled the last event, `witness`.
void XdoTool(const std::string& actions, wxEventType witness, int count = 1) {
  ASSERT_TRUE(OrvTest::Xdotool(actions, witness, count)) << actions;
}

std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

class ListBoxPointerTest : public testing::Test {
 protected:
  ListBoxPointerTest() {
    m_frame.SetPosition(wxPoint(100, 100));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 0, wxALL | wxEXPAND, 20);
    for (const char* label : {"first", "second", "third"}) m_list->AppendString(label);
    m_frame.SetSizerAndFit(sizer);
    m_frame.Show();
    EXPECT_TRUE(OrvTest::WaitUntilPainted(m_frame));
  }

  void ClickEntry(std::size_t index) {
    const wxRect entry = m_list->GetEntry(index)->GetScreenRect();
    XdoTool("mousemove " + At(entry.GetPosition() + wxPoint(entry.width / 2, entry.height / 2)) +
            " click 1",
            wxEVT_LEFT_UP);
  }

  OrvDialog m_frame{0};
  OrvListBox* m_list = new OrvListBox(&m_frame);
};

}  // namespace

TEST_F(ListBoxPointerTest, ClickingAnEntrySelectsItAndLooksBlueUnderThePointer) {
  ClickEntry(2);
  const OrvListBoxButton* entry = m_list->GetEntry(2);
  OrvTest::WaitFor([&] {
    return m_list->GetSelectedIndex() == 2 && &entry->GetCurrentViewInfo() == &entry->GetHoverViewInfo();
  });
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);
  EXPECT_EQ(&entry->GetCurrentViewInfo(), &entry->GetHoverViewInfo());
  EXPECT_EQ(entry->GetCurrentViewInfo().backgroundColour, wxColour(39, 117, 189));
  EXPECT_EQ(m_list->GetEntry(0)->GetNormalViewInfo().backgroundColour, m_list->GetBackgroundColour());
}

TEST_F(ListBoxPointerTest, ArrowKeysWorkAfterAClick) {
  ClickEntry(1);
  OrvTest::WaitFor([&] { return m_list->GetSelectedIndex() == 1; });
  ASSERT_EQ(m_list->GetSelectedIndex(), 1);
  XdoTool("key Down", wxEVT_KEY_UP);
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);
  XdoTool("key Up key Up", wxEVT_KEY_UP, 2);
  EXPECT_EQ(m_list->GetSelectedIndex(), 0);
}
