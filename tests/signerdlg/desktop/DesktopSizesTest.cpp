// The dialogs as a user's desktop shows them: under a window manager, with the desktop's font scaling
// (GDK_DPI_SCALE) or a display scaled by 2 (GDK_SCALE). Every check holds at any scale; CTest runs the
// tests under several (see CMakeLists.txt).
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"
#include "controls/RoundedOutline.h"
#include "signerdlg/windows/BusyDlg.h"
#include "signerdlg/windows/MultistepProgressDlg.h"
#include "signerdlg/windows/TitleBarFactory.h"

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

// The pixels the display shows under `window`, read back from the X server.
wxImage ServerPixels(wxWindow* window, double scale) {
  const wxPoint origin = window->GetScreenPosition();
  const wxSize size = window->GetSize();
  const int x = Device(origin.x, scale), y = Device(origin.y, scale);
  const int width = Device(size.x, scale), height = Device(size.y, scale);
  Display* display = gdk_x11_get_default_xdisplay();
  XImage* pixels = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!pixels) return {};
  wxImage image(width, height);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(pixels, column, row);
      image.SetRGB(column, row, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    }
  }
  XDestroyImage(pixels);
  return image;
}

// Blocks of `scale` x `scale` device pixels, one per logical pixel, whose pixels are not all alike: an image of
// logical pixels enlarged has none, an image drawn at the display's resolution has them along its edges.
int UnevenBlocks(const wxImage& image, int scale) {
  int count = 0;
  for (int y = 0; y + scale <= image.GetHeight(); y += scale) {
    for (int x = 0; x + scale <= image.GetWidth(); x += scale) {
      bool even = true;
      for (int dy = 0; dy < scale && even; ++dy)
        for (int dx = 0; dx < scale && even; ++dx)
          even = image.GetRed(x + dx, y + dy) == image.GetRed(x, y) &&
                 image.GetGreen(x + dx, y + dy) == image.GetGreen(x, y) &&
                 image.GetBlue(x + dx, y + dy) == image.GetBlue(x, y);
      count += !even;
    }
  }
  return count;
}

// `image`, shown at `logical` at scale 1, is drawn for the display's scale, in the display's own pixels, at the
// same logical size. A scaled display would otherwise enlarge its logical pixels into blocks.
void ExpectDrawnAtTheDisplaysScale(const char* name, wxWindow* image, const wxSize& logical) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(image);
  const double scale = image->GetContentScaleFactor();
  EXPECT_EQ(image->GetSize(), logical);
  if (auto* bitmap = wxDynamicCast(image, wxStaticBitmap)) {
    const wxBitmap shown = bitmap->GetBitmap();
    EXPECT_DOUBLE_EQ(shown.GetScaleFactor(), scale);
    EXPECT_EQ(shown.GetSize(), wxSize(Device(logical.x, scale), Device(logical.y, scale)));
  }
  if (scale >= 2) {
    // Blocks along the edges: about one per logical pixel of the image's width.
    const int least = logical.x / 2;
    int uneven = 0;
    OrvTest::WaitFor([&] {
      uneven = UnevenBlocks(ServerPixels(image, scale), static_cast<int>(scale));
      return uneven > least;
    }, 5s);
    EXPECT_GT(uneven, least) << "the display shows the logical pixels enlarged";
  }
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

TEST(DesktopSizes, ImagesAreDrawnInTheDisplaysOwnPixels) {
  {
    MultistepProgressDlg progress({"Reading the document", "Creating the signature"});
    progress.SetTitle("Signing");
    ShowAndSettle(progress);
    progress.Advance();
    ExpectDrawnAtTheDisplaysScale("check mark", progress.GetGrid()->GetItem(std::size_t{0})->GetWindow(),
                                  wxSize(26, 26));
    ExpectDrawnAtTheDisplaysScale("exit cross", progress.GetFrame()->FindWindow(wxID_CANCEL), wxSize(11, 11));
  }
  Dialog withLogo(TitleBarWithTextFactory(), false, false);
  withLogo.SetTitle("Signing");
  ShowAndSettle(withLogo);
  ExpectDrawnAtTheDisplaysScale("logo", withLogo.GetFrame()->FindWindow(kLogoId), wxSize(17, 17));
}
