// Dragging and mouse capture: these tests grab or move the real pointer (xdotool), so they hold the
// display alone.
#include <string>

#include <gtest/gtest.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"

using OrvSignerDlg::wxExtensions::OrvDialog;

namespace {

// Acts with the pointer and waits until the toolkit has handled the action's last event, `witness`.
void Pointer(const std::string& actions, wxEventType witness) {
  ASSERT_TRUE(OrvTest::Xdotool(actions, witness)) << actions;
}

std::string At(wxPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

class DragTest : public testing::Test {
 protected:
  DragTest() {
    m_frame.SetSize(100, 100, 240, 160);
    m_titleBar = new wxWindow(&m_frame, wxID_ANY, wxPoint(0, 0), wxSize(240, 40));
    m_label = new wxWindow(m_titleBar, wxID_ANY, wxPoint(100, 10), wxSize(40, 20));
    // A second child keeps the frame from stretching its only child over its whole client area.
    new wxWindow(&m_frame, wxID_ANY, wxPoint(0, 40), wxSize(240, 120));
    m_frame.AddDraggableArea(m_titleBar);
    m_frame.Show();
    EXPECT_TRUE(OrvTest::WaitUntilPainted(m_frame));
  }

  // Presses at `from` (client coordinates of the frame), moves by `by`, releases.
  void Drag(wxPoint from, wxPoint by) {
    const wxPoint start = m_frame.ClientToScreen(from);
    Pointer("mousemove " + At(start) + " mousedown 1", wxEVT_LEFT_DOWN);
    Pointer("mousemove " + At(start + wxPoint(by.x / 2, by.y / 2)), wxEVT_MOTION);
    Pointer("mousemove " + At(start + by), wxEVT_MOTION);
    Pointer("mouseup 1", wxEVT_LEFT_UP);
  }

  OrvDialog m_frame{0};
  wxWindow* m_titleBar;
  wxWindow* m_label;
};

}  // namespace

TEST_F(DragTest, DraggingTheTitleBarOrAChildOfItMovesTheFrameWithThePointer) {
  for (const wxPoint from : {wxPoint(20, 20), wxPoint(110, 18)}) {  // the bar, then the child in it
    SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y);
    const wxPoint before = m_frame.GetPosition();
    Drag(from, wxPoint(60, 35));
    // The frame's own record of where it is may lag the moves it asked of the X server.
    OrvTest::WaitFor([&] { return m_frame.GetPosition() == before + wxPoint(60, 35); });
    EXPECT_EQ(m_frame.GetPosition(), before + wxPoint(60, 35));
    EXPECT_FALSE(m_frame.IsDragging());
    EXPECT_FALSE(m_titleBar->HasCapture());
    EXPECT_FALSE(m_label->HasCapture());
  }
}

TEST_F(DragTest, DraggingBelowTheTitleBarDoesNothing) {
  const wxPoint before = m_frame.GetPosition();
  Drag(wxPoint(120, 100), wxPoint(60, 35));
  OrvTest::SyncWithServer();  // any move asked for has been made and reported back
  EXPECT_EQ(m_frame.GetPosition(), before);
}

TEST(OrvDialog, DragAreaCapturesAndReleasesTheMouse) {
  OrvDialog frame(0);
  auto* area = new wxWindow(&frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20));
  auto* child = new wxWindow(area, wxID_ANY, wxPoint(5, 5), wxSize(10, 10));
  frame.SetSize(200, 100);
  frame.AddDraggableArea(area);
  frame.Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(frame));

  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetEventObject(child);
  down.SetPosition(wxPoint(3, 4));
  child->ProcessWindowEvent(down);
  EXPECT_TRUE(frame.IsDragging());
  EXPECT_TRUE(child->HasCapture());
  EXPECT_TRUE(down.GetSkipped());

  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetEventObject(child);
  child->ProcessWindowEvent(up);
  EXPECT_FALSE(frame.IsDragging());
  EXPECT_FALSE(child->HasCapture());
  EXPECT_TRUE(up.GetSkipped());
}

TEST(OrvDialog, MouseDownWithoutSourceCapturesWithoutDragging) {
  OrvDialog frame(0);
  auto* area = new wxWindow(&frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 20));
  frame.AddDraggableArea(area);
  frame.Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(frame));

  wxMouseEvent down(wxEVT_LEFT_DOWN);
  area->ProcessWindowEvent(down);
  EXPECT_FALSE(frame.IsDragging());
  EXPECT_TRUE(area->HasCapture());
  wxMouseEvent up(wxEVT_LEFT_UP);
  area->ProcessWindowEvent(up);
  EXPECT_FALSE(area->HasCapture());
}
