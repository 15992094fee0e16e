#include "controls/OrvDialog.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "WxTestSupport.h"

using OrvSignerDlg::wxExtensions::OrvDialog;

TEST(OrvDialog, HasItsFixedStyleNameAndBackground) {
  OrvDialog frame(wxSTAY_ON_TOP);
  EXPECT_TRUE(frame.HasFlag(wxSTAY_ON_TOP));
  EXPECT_TRUE(frame.HasFlag(wxBORDER_NONE));
  EXPECT_TRUE(frame.HasFlag(wxFRAME_SHAPED));
  EXPECT_FALSE(frame.HasFlag(wxCAPTION));
  EXPECT_EQ(frame.GetName(), "dialog");
  EXPECT_EQ(frame.GetTitle(), "OrvDialog");
  EXPECT_EQ(frame.GetBackgroundStyle(), wxBG_STYLE_PAINT);
  EXPECT_EQ(frame.GetBackgroundColour(), *wxWHITE);
  EXPECT_FALSE(OrvDialog(0).HasFlag(wxSTAY_ON_TOP));
}

TEST(OrvDialog, ShapeIsARoundedRectangleOfTheNewSizeAfterEachResize) {
  OrvDialog frame(0);
  const std::string title = "shape-" + std::to_string(getpid());
  frame.SetTitle(title);
  frame.Show();
  for (const wxSize size : {wxSize(300, 200), wxSize(420, 120), wxSize(218, 300)}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    frame.SetSize(size);
    // The new shape is set as the frame handles its resize: it has once the server holds one as large with
    // a corner cut off (a window without a shape reads as one whole rectangle).
    std::vector<wxRect> shape;
    OrvTest::WaitFor([&] {
      shape = OrvTest::ServerShapeOf(title);
      wxRect bounds;
      for (const wxRect& r : shape) bounds.Union(r);
      return frame.GetSize() == size && bounds == wxRect(wxPoint(0, 0), size) &&
             !OrvTest::Covers(shape, wxPoint(0, 0));
    });
    ASSERT_EQ(frame.GetSize(), size);
    ASSERT_FALSE(shape.empty());

    wxRect bounds = shape.front();
    for (const wxRect& r : shape) bounds.Union(r);
    EXPECT_EQ(bounds, wxRect(wxPoint(0, 0), size));

    const int w = size.x, h = size.y;
    // The corner pixels are cut off ...
    for (const wxPoint corner : {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)})
      EXPECT_FALSE(OrvTest::Covers(shape, corner)) << corner.x << "," << corner.y;
    // ... the arc of radius 9 passes about 2.6 pixels in along the diagonal ...
    EXPECT_FALSE(OrvTest::Covers(shape, wxPoint(1, 1)));
    EXPECT_TRUE(OrvTest::Covers(shape, wxPoint(4, 4)));
    EXPECT_TRUE(OrvTest::Covers(shape, wxPoint(w - 5, h - 5)));
    // ... and the straight edges are whole from 9 pixels off the corners.
    for (const wxPoint edge : {wxPoint(9, 0), wxPoint(w / 2, 0), wxPoint(w - 10, h - 1), wxPoint(0, 9),
                               wxPoint(w - 1, h / 2), wxPoint(0, h - 10)})
      EXPECT_TRUE(OrvTest::Covers(shape, edge)) << edge.x << "," << edge.y;
  }
}
