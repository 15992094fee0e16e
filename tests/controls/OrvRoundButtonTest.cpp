/*
 * Checks a round button: its size, the looks it switches between, the click events it sends and
 * the pixels it paints. A button holds three looks, normal, hover and click, and its current look
 * is one of these objects and not a copy, which is why many checks compare addresses. Pointer
 * events are built in code and handed to the button, while a handler on the frame counts the
 * button events that arrive there. Painting is tested through a derived class that draws into a
 * bitmap.
 */
#include "controls/OrvRoundButton.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>

using namespace OrvSignerDlg::wxExtensions;

namespace {

const OrvRoundButtonViewInfo kPlain(wxColour(10, 20, 30), *wxWHITE, 4, false, NoBorderColour());

class RoundButtonTest : public testing::Test {
 protected:
  RoundButtonTest() {
    m_frame->SetBackgroundColour(*wxRED);
    // Bound on the frame and not on a button: button events travel up to the parent window, so the
    // counter shows that the owner really gets them.
    m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++m_clicks; });
  }

  void Send(wxWindow* window, wxEventType type) {
    wxMouseEvent event(type);
    window->ProcessWindowEvent(event);
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "round buttons");
  int m_clicks = 0;
};

// Paints a button into a bitmap the way its paint handler does, to read back its pixels.
class PaintableButton : public OrvRoundButton {
 public:
  using OrvRoundButton::OrvRoundButton;

  wxImage Render() {
    wxBitmap bitmap(GetSize(), 24);
    {
      // The inner block ends the drawing before the bitmap is read: the graphics context is
      // destroyed first, then the DC, which lets go of the bitmap.
      wxMemoryDC dc(bitmap);
      std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
      gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
      Draw(*gc);
    }
    return bitmap.ConvertToImage();
  }
};

wxColour Pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST_F(RoundButtonTest, BestSizeIsTheLabelOrTheBitmapWithPadding) {
  auto* text = new OrvRoundButton(m_frame.get(), wxID_ANY, "Podepsat", kPlain);
  EXPECT_EQ(text->GetBestSize(), text->GetTextExtent("Podepsat") + wxSize(41, 10));
  // A new font changes the extent of the label, so the best size has to be worked out again and
  // not kept from the first call.
  wxFont larger = text->GetFont().Scaled(2.0f);
  text->SetFont(larger);
  EXPECT_EQ(text->GetBestSize(), text->GetTextExtent("Podepsat") + wxSize(41, 10));

  auto* image = new OrvRoundButton(m_frame.get(), wxID_ANY, wxBitmap(24, 24), kPlain);
  // The bitmap's 24 pixels grow by 16 in each direction, unlike the uneven padding around a text.
  EXPECT_EQ(image->GetBestSize(), wxSize(40, 40));
}

TEST_F(RoundButtonTest, PointerEventsSwitchTheLookAndClicksStillReachTheOwner) {
  auto* button = OrvRoundButton::CreateButton(m_frame.get(), wxID_ANY, "OK", OrvRoundButtonStyle::Filled);
  const auto& normal = button->GetNormalViewInfo();
  const auto& hover = button->GetHoverViewInfo();
  const auto& click = button->GetClickViewInfo();
  EXPECT_EQ(&button->GetCurrentViewInfo(), &normal);

  // `clicks` is the running total after the step, not the number of clicks the step itself causes.
  struct Step {
    wxEventType type;
    const OrvRoundButtonViewInfo* look;
    int clicks;
  };
  // The steps run in order on one button, so each starts from the look the last one left. The
  // click is sent on the press: LEFT_DOWN raises the total to 1 and LEFT_UP leaves it there. The
  // second press of a double click arrives as LEFT_DCLICK and must count as well, or fast clicking
  // would lose every other click.
  const Step steps[] = {
      {wxEVT_ENTER_WINDOW, &hover, 0}, {wxEVT_LEFT_DOWN, &click, 1},   {wxEVT_LEFT_UP, &hover, 1},
      {wxEVT_LEFT_DCLICK, &click, 2},  {wxEVT_LEAVE_WINDOW, &normal, 2},  // left while pressed
      {wxEVT_ENTER_WINDOW, &hover, 2}, {wxEVT_LEAVE_WINDOW, &normal, 2},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    Send(button, steps[i].type);
    EXPECT_EQ(&button->GetCurrentViewInfo(), steps[i].look);
    EXPECT_EQ(m_clicks, steps[i].clicks);
  }
}

TEST_F(RoundButtonTest, CreateButtonGivesTheStylesLooks) {
  const wxColour none = NoBorderColour();
  EXPECT_EQ(none.Alpha(), 0);
  struct Case {
    OrvRoundButtonStyle style;
    OrvRoundButtonViewInfo normal, hover, click;
    wxColour focus;
  };
  // The filled style shows its state mainly by the background. The outlined one stays white
  // throughout and changes only the text and border colours; when pressed it has the normal text
  // with the hover border.
  const Case cases[] = {
      {OrvRoundButtonStyle::Filled,
       {wxColour(39, 117, 189), *wxWHITE, 13, false, none},
       {wxColour(0, 116, 223), *wxWHITE, 13, false, none},
       {wxColour(54, 94, 131), wxColour(137, 165, 190), 13, false, none},
       wxColour(177, 199, 219)},
      {OrvRoundButtonStyle::Outlined,
       {*wxWHITE, wxColour(3, 3, 3), 13, true, wxColour(3, 3, 3)},
       {*wxWHITE, wxColour(97, 97, 97), 13, true, wxColour(97, 97, 97)},
       {*wxWHITE, wxColour(3, 3, 3), 13, true, wxColour(97, 97, 97)},
       wxColour(157, 157, 157)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    OrvRoundButton* button = OrvRoundButton::CreateButton(m_frame.get(), 42, "Zrušit", c.style);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetId(), 42);
    EXPECT_EQ(button->GetLabel(), "Zrušit");
    EXPECT_EQ(button->GetNormalViewInfo(), c.normal);
    EXPECT_EQ(button->GetHoverViewInfo(), c.hover);
    EXPECT_EQ(button->GetClickViewInfo(), c.click);
    EXPECT_EQ(&button->GetCurrentViewInfo(), &button->GetNormalViewInfo());
    EXPECT_EQ(button->GetFocusBorderParams().width, 3);
    EXPECT_EQ(button->GetFocusBorderParams().colour, c.focus);
  }
  // Counted before the call, so the checks below show that an unknown style gives a null pointer
  // and also leaves no half-made window in the frame.
  const std::size_t children = m_frame->GetChildren().size();
  EXPECT_EQ(OrvRoundButton::CreateButton(m_frame.get(), 42, "x", static_cast<OrvRoundButtonStyle>(2)), nullptr);
  EXPECT_EQ(m_frame->GetChildren().size(), children);
}

TEST_F(RoundButtonTest, LooksAreSetAndChosenOnlyAmongTheButtonsOwn) {
  auto* button = new OrvRoundButton(m_frame.get(), wxID_ANY, "B", kPlain);
  const OrvRoundButtonViewInfo hover(*wxGREEN, *wxBLACK, 7, true, *wxBLUE);
  button->SetHoverViewInfo(hover);
  EXPECT_EQ(button->GetHoverViewInfo(), hover);
  EXPECT_EQ(button->GetNormalViewInfo(), kPlain);

  button->SetCurrentViewInfo(button->GetHoverViewInfo());
  EXPECT_EQ(button->GetCurrentViewInfo(), hover);
  // Equal in content to the button's hover look but a different object. SetCurrentViewInfo() goes
  // by identity, so it must throw and leave the current look as it was.
  const OrvRoundButtonViewInfo foreign = hover;
  EXPECT_THROW(button->SetCurrentViewInfo(foreign), std::invalid_argument);
  EXPECT_EQ(&button->GetCurrentViewInfo(), &button->GetHoverViewInfo());

  // One call changes all three looks, including the hover look, which had a radius of its own, 7.
  button->SetRadius(11);
  EXPECT_EQ(button->GetNormalViewInfo().radius, 11);
  EXPECT_EQ(button->GetHoverViewInfo().radius, 11);
  EXPECT_EQ(button->GetClickViewInfo().radius, 11);

  const OrvRoundButtonViewInfo defaults;
  EXPECT_EQ(defaults, OrvRoundButtonViewInfo(*wxWHITE, *wxBLACK, 1, false, wxColour(0, 0, 0, 0)));
}

TEST_F(RoundButtonTest, FilledButtonCoversItsWholeAreaWithRoundedCornersOnTheParent) {
  const OrvRoundButtonViewInfo filled(wxColour(39, 117, 189), *wxWHITE, 13, false, NoBorderColour());
  // The label is empty, so no text can cover the pixel probed in the middle.
  auto* button = new PaintableButton(m_frame.get(), wxID_ANY, wxString(), filled);
  button->SetSize(100, 30);
  const wxImage image = button->Render();
  // The last pixels of a 100 x 30 button are at 99 and 29. The corner pixels lie outside the
  // rounding and must show the red of the frame.
  for (const wxPoint p : {wxPoint(0, 0), wxPoint(99, 0), wxPoint(0, 29), wxPoint(99, 29)})
    EXPECT_EQ(Pixel(image, p.x, p.y), *wxRED) << p.x << "," << p.y;
  // The fill must reach the outermost row and column. With a radius of 13 and a height of 30 only
  // rows 13 to 16 of the sides are straight, so the sides are probed at 15, and the top and bottom
  // at 50, far from the curves.
  for (const wxPoint p : {wxPoint(50, 0), wxPoint(50, 29), wxPoint(0, 15), wxPoint(99, 15), wxPoint(50, 15)})
    EXPECT_EQ(Pixel(image, p.x, p.y), wxColour(39, 117, 189)) << p.x << "," << p.y;
}
