// The dialogs as a user's desktop shows them: under a window manager, with the desktop's font scaling
// (GDK_DPI_SCALE) or a display scaled by 2 (GDK_SCALE). Every check holds at any scale; CTest runs the
// tests under several (see CMakeLists.txt).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"
#include "controls/RoundedOutline.h"
#include "signerdlg/windows/BusyDlg.h"
#include "signerdlg/windows/MultistepProgressDlg.h"

// After everything else: the X headers define macros (None, Bool) that other headers use as names.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

using namespace std::chrono_literals;
using namespace OrvSignerDlg;

namespace {

int Device(int logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

// The frame's client window as the X server holds it, in the display's pixels.
wxSize ServerSize(wxWindow* frame) {
  GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(frame->GetHandle()));
  XWindowAttributes attributes{};
  if (!window || !XGetWindowAttributes(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &attributes)) return {};
  return wxSize(attributes.width, attributes.height);
}

// Shows `dialog` and waits until the window manager has placed it at the size its contents need.
void ShowAndSettle(Dialog& dialog) {
  dialog.Show();
  wxWindow* frame = dialog.GetFrame();
  const bool settled = OrvTest::WaitFor([frame] {
    const wxSize client = frame->GetClientSize();
    const wxSize needed = frame->GetSizer()->GetMinSize();
    return frame->IsShownOnScreen() && client.x >= needed.x && client.y >= needed.y &&
           ServerSize(frame) == client * frame->GetContentScaleFactor();
  });
  ASSERT_TRUE(settled) << "client " << frame->GetClientSize().x << "x" << frame->GetClientSize().y << ", needed "
                       << frame->GetSizer()->GetMinSize().x << "x" << frame->GetSizer()->GetMinSize().y
                       << ", on the server " << ServerSize(frame).x << "x" << ServerSize(frame).y;
}

// `window`'s rectangle in the frame's client coordinates.
wxRect InFrame(wxWindow* window, wxWindow* frame) {
  return wxRect(frame->ScreenToClient(window->GetScreenPosition()), window->GetSize());
}

// Every label of the frame shows its whole text, inside the frame.
void ExpectLabelsWhole(wxWindow* window, wxWindow* frame) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = wxDynamicCast(child, wxStaticText); label && label->IsShown() && label->GetContainingSizer()) {
      const wxSize text = label->GetTextExtent(label->GetLabelText());
      EXPECT_GE(label->GetSize().x, text.x) << label->GetLabelText();
      EXPECT_GE(label->GetSize().y, text.y) << label->GetLabelText();
      EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(InFrame(label, frame))) << label->GetLabelText();
    }
    ExpectLabelsWhole(child, frame);
  }
}

// The indicator has its full size and lies inside the client area with room below it.
void ExpectIndicatorInside(wxWindow* indicator, wxWindow* frame) {
  EXPECT_EQ(indicator->GetSize(), indicator->GetBestSize());
  const wxRect rect = InFrame(indicator, frame);
  EXPECT_TRUE(wxRect(frame->GetClientSize()).Contains(rect))
      << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << " in " << frame->GetClientSize().x << "x"
      << frame->GetClientSize().y;
}

}  // namespace

TEST(DesktopSizes, BusyDialogShowsItsTitleTextAndIndicatorWhole) {
  BusyDlg dialog;
  dialog.SetTitle("Please wait a moment");
  dialog.SetText("Connecting to the signing card and reading its certificates…");
  ShowAndSettle(dialog);
  ExpectLabelsWhole(dialog.GetFrame(), dialog.GetFrame());
  ExpectIndicatorInside(dialog.GetIndicator(), dialog.GetFrame());
}

TEST(DesktopSizes, ProgressDialogShowsEveryStepWhole) {
  MultistepProgressDlg dialog({"Reading the document", "Checking the certificate", "Creating the signature"});
  dialog.SetTitle("Signing");
  dialog.SetText("The document is being signed.");
  ShowAndSettle(dialog);
  dialog.Advance();
  OrvTest::RunEventsFor(50ms);
  ExpectLabelsWhole(dialog.GetFrame(), dialog.GetFrame());
  ExpectIndicatorInside(dialog.GetIndicator(), dialog.GetFrame());
}

TEST(DesktopSizes, RoundedOutlineIsCutInTheDisplaysOwnPixels) {
  BusyDlg dialog;
  // The title names the window on the X server too.
  dialog.SetTitle("rounded outline at scale");
  ShowAndSettle(dialog);
  wxWindow* frame = dialog.GetFrame();
  const double scale = frame->GetContentScaleFactor();
  const wxSize size = frame->GetClientSize() * scale;
  const int radius = Device(wxExtensions::OrvDialog::kOutlineRadius, scale);
  std::vector<wxRect> shape;
  ASSERT_TRUE(OrvTest::WaitFor([&] {
    // An unshaped window covers its corner pixel.
    shape = OrvTest::ServerShapeOf("rounded outline at scale");
    return !shape.empty() && !OrvTest::Covers(shape, wxPoint(0, 0));
  }));
  // Every pixel of the top-left corner is inside exactly when the outline's arc, at the display's size, puts
  // it there: a shape of logical pixels doubled would have steps two pixels high.
  std::vector<wxRect> expected;
  for (const auto& span : wxExtensions::RoundedRectangleSpans(size.x, size.y, radius))
    expected.emplace_back(span.x, span.y, span.width, span.height);
  for (int y = 0; y < radius; ++y) {
    for (int x = 0; x < radius; ++x) {
      ASSERT_EQ(OrvTest::Covers(shape, wxPoint(x, y)), OrvTest::Covers(expected, wxPoint(x, y))) << x << "," << y;
    }
  }
  EXPECT_TRUE(OrvTest::Covers(shape, wxPoint(size.x / 2, size.y - 1)));
}

TEST(DesktopSizes, BusyDialogsLongTitleKeepsTheSameMarginOnBothSides) {
  BusyDlg dialog;
  // Wider than the dialog's smallest width and its message, so the title alone sets the frame's width.
  dialog.SetTitle("Signing the document with your card");
  dialog.SetText("Wait.");
  ShowAndSettle(dialog);
  wxWindow* frame = dialog.GetFrame();
  wxStaticText* title = dialog.GetTitleLabel();
  const wxRect rect = InFrame(title, frame);
  const int left = rect.x;
  const int right = frame->GetClientSize().x - rect.GetRight() - 1;
  EXPECT_GE(left, 10);
  EXPECT_GE(right, left) << "title " << rect.x << "+" << rect.width << " in " << frame->GetClientSize().x;
}
