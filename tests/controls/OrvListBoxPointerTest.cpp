// The list box with the real pointer and keyboard (xdotool): these tests move the pointer and need
// the focus, so they hold the display alone.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"
#include "controls/OrvListBox.h"

using namespace std::chrono_literals;
using namespace OrvSignerDlg::wxExtensions;

namespace {

void XdoTool(const std::string& actions) {
  ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions;
  OrvTest::RunEventsFor(150ms);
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
    OrvTest::RunEventsFor(200ms);
  }

  void ClickEntry(std::size_t index) {
    const wxRect entry = m_list->GetEntry(index)->GetScreenRect();
    XdoTool("mousemove " + At(entry.GetPosition() + wxPoint(entry.width / 2, entry.height / 2)) +
            " click 1");
  }

  OrvDialog m_frame{0};
  OrvListBox* m_list = new OrvListBox(&m_frame);
};

}  // namespace

TEST_F(ListBoxPointerTest, ClickingAnEntrySelectsItAndLooksBlueUnderThePointer) {
  ClickEntry(2);
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);
  const OrvListBoxButton* entry = m_list->GetEntry(2);
  EXPECT_EQ(&entry->GetCurrentViewInfo(), &entry->GetHoverViewInfo());
  EXPECT_EQ(entry->GetCurrentViewInfo().backgroundColour, wxColour(39, 117, 189));
  EXPECT_EQ(m_list->GetEntry(0)->GetNormalViewInfo().backgroundColour, m_list->GetBackgroundColour());
}

TEST_F(ListBoxPointerTest, ArrowKeysWorkAfterAClick) {
  ClickEntry(1);
  ASSERT_EQ(m_list->GetSelectedIndex(), 1);
  XdoTool("key Down");
  EXPECT_EQ(m_list->GetSelectedIndex(), 2);
  XdoTool("key Up key Up");
  EXPECT_EQ(m_list->GetSelectedIndex(), 0);
}
