/*
 * Builds title bars from three factories on a bare dialog and checks their children by window id,
 * along with fonts, colours and positions. TitleBarTest runs each factory with and without the
 * exit button: Make creates the bar, fills in the labels, and only then takes the best height and
 * lays the bar out, so that both steps see the text. The expectations come from the FactoryCase.
 * Two further tests build their own bars and recompute the layout arithmetic of the bar without a
 * logo and the one with it.
 */
#include "signerdlg/windows/TitleBarFactory.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "WxTestSupport.h"
#include "controls/OrvDialog.h"
#include "controls/OrvExitButton.h"
#include "controls/OrvPanel.h"
#include "support/Contrast.h"

using namespace std::chrono_literals;
using namespace OrvSignerDlg;
using wxExtensions::OrvExitButton;

namespace {

double Contrast(const wxColour& first, const wxColour& second) {
  return OrvContrast::ContrastRatio({first.Red(), first.Green(), first.Blue()},
                                    {second.Red(), second.Green(), second.Blue()});
}

// The expectations that differ between the factories; those common to all, such as the font sizes,
// stand in the test itself.
struct FactoryCase {
  const char* name;
  // Shared because googletest copies the cases while combining them, which a unique_ptr would not
  // allow.
  std::shared_ptr<const TitleBarFactory> factory;
  bool hasText;
  bool hasLogo;
  wxColour background;
  wxColour exitNormal, exitHover;
  bool exitFocusable;
};

// The bool of the parameter says whether the bar is asked for with an exit button.
class TitleBarTest : public testing::TestWithParam<std::tuple<FactoryCase, bool>> {
 protected:
  // The title bar alone on a frame, laid out at `width`.
  wxWindow* Make(int width = 400) {
    const auto& [c, exit] = GetParam();
    // Set before the bar is created, as its labels are expected to have the frame's face name. The
    // size of 10 differs from the labels' 14 and 12, so those cannot pass by plain inheritance.
    m_frame->SetFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans"));
    wxWindow* bar = c.factory->CreateTitleBar(m_frame.get(), exit);
    if (auto* title = wxDynamicCast(bar->FindWindow(kTitleId), wxStaticText)) title->SetLabel("Podpis");
    // Null on a bar without a message text, which then skips the label.
    if (auto* text = wxDynamicCast(bar->FindWindow(kTextId), wxStaticText)) text->SetLabel("Čekejte");
    bar->SetSize(width, bar->GetBestSize().y);
    bar->Layout();
    return bar;
  }

  // Owns the bar returned by Make: the toolkit destroys child windows with their parent, so the
  // tests hold plain pointers.
  std::unique_ptr<wxExtensions::OrvDialog> m_frame = std::make_unique<wxExtensions::OrvDialog>(0);
};

// Being a function, it reads the stock colours when googletest asks for the parameters, not during
// static initialisation.
std::vector<FactoryCase> Factories() {
  const wxColour grey(187, 187, 187), darkGrey(120, 120, 120), light(243, 243, 243);
  return {
      {"WithText", std::make_shared<TitleBarWithTextFactory>(), true, true, light, grey, darkGrey, true},
      {"WithTextNoLogo", std::make_shared<TitleBarWithTextNoLogoFactory>(), true, false, light, grey, darkGrey, true},
      {"Blue", std::make_shared<TitleBarBlueFactory>(), false, false, wxColour(21, 101, 192), *wxWHITE,
       *wxBLACK, false},
  };
}

}  // namespace

TEST_P(TitleBarTest, HasItsLabelsByIdAndTheExitButtonWhenAsked) {
  const auto& [c, exit] = GetParam();
  wxWindow* bar = Make();
  EXPECT_TRUE(wxDynamicCast(bar, wxExtensions::OrvPanel));
  EXPECT_EQ(bar->GetParent(), m_frame.get());
  EXPECT_EQ(bar->GetBackgroundColour(), c.background);

  auto* title = wxDynamicCast(bar->FindWindow(kTitleId), wxStaticText);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->GetFont().GetPointSize(), 14);
  EXPECT_EQ(title->GetFont().GetFaceName(), m_frame->GetFont().GetFaceName());
  // Fixed like the bar's background, so that the theme's text colour (light in a dark theme) never lands
  // on it.
  EXPECT_TRUE(title->UseForegroundColour());
  EXPECT_GE(Contrast(title->GetForegroundColour(), c.background), 4.5);

  auto* text = wxDynamicCast(bar->FindWindow(kTextId), wxStaticText);
  // Checked both ways: a bar that should have no message text must not contain the id either.
  EXPECT_EQ(text != nullptr, c.hasText);
  if (text) {
    EXPECT_EQ(text->GetFont().GetPointSize(), 12);
    EXPECT_EQ(text->GetForegroundColour(), wxColour(97, 97, 97));
    EXPECT_GE(Contrast(text->GetForegroundColour(), c.background), 4.5);
  }
  EXPECT_EQ(wxDynamicCast(bar->FindWindow(kLogoId), wxStaticBitmap) != nullptr, c.hasLogo);

  auto* button = wxDynamicCast(bar->FindWindow(wxID_CANCEL), OrvExitButton);
  ASSERT_EQ(button != nullptr, exit);
  if (button) {
    EXPECT_EQ(button->GetSize(), wxSize(11, 11));
    EXPECT_EQ(button->GetBestSize(), wxSize(11, 11));
    EXPECT_EQ(button->GetNormalColour(), c.exitNormal);
    EXPECT_EQ(button->GetHoverColour(), c.exitHover);
    EXPECT_EQ(button->AcceptsFocus(), c.exitFocusable);
    // 10 (11 on the blue bar) pixels from the top and right edges.
    const int border = c.background == wxColour(21, 101, 192) ? 11 : 10;
    // 400 is Make's default width and 11 the button's own, so x is 400 - 10 - 11 = 379, or 378 on
    // the blue bar.
    EXPECT_EQ(button->GetPosition(), wxPoint(400 - border - 11, border));
  }
}

// Three factories, each with and without the button, make six tests with names such as
// BlueWithExit.
INSTANTIATE_TEST_SUITE_P(Factories, TitleBarTest, testing::Combine(testing::ValuesIn(Factories()), testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithExit" : "WithoutExit");
                         });

TEST(NoLogoTitleBar, CentresTheTitleInTheWidthLeftOfTheExitButton) {
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "with exit button" : "without exit button");
    wxExtensions::OrvDialog frame(0);
    // The factory is a temporary; the bar belongs to the frame and outlives it.
    wxWindow* bar = TitleBarWithTextNoLogoFactory().CreateTitleBar(&frame, exit);
    auto* title = wxDynamicCast(bar->FindWindow(kTitleId), wxStaticText);
    auto* text = wxDynamicCast(bar->FindWindow(kTextId), wxStaticText);
    title->SetLabel("Podepisování");
    text->SetLabel("Text");
    const int width = 400;
    bar->SetSize(width, bar->GetBestSize().y);
    bar->Layout();

    // Row: stretch, 10 + title + 10, stretch, [11 + 10 exit]; the rest is split between the stretches.
    const int titleWidth = title->GetSize().x;
    // With the button and a title 100 pixels wide, 400 - 20 - 100 - 21 = 259 are left, so the
    // title starts at 259 / 2 + 10 = 139. The tolerance of 1 allows for the odd pixel.
    const int rest = width - 20 - titleWidth - (exit ? 21 : 0);
    EXPECT_NEAR(title->GetPosition().x, rest / 2 + 10, 1);
    EXPECT_EQ(title->GetPosition().y, 10);
    // The message text is centred over the whole bar, 5 pixels below the title row.
    EXPECT_NEAR(text->GetPosition().x + text->GetSize().x / 2, width / 2, 1);
    // The title row is as high as the taller of the title with its 10 above and the button with
    // its 10 above (21).
    EXPECT_EQ(text->GetPosition().y, std::max(10 + title->GetSize().y, exit ? 21 : 0) + 5);
  }
}

TEST(LogoTitleBar, KeepsAnEmptyExitRowWithoutTheButton) {
  for (bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "with exit button" : "without exit button");
    wxExtensions::OrvDialog frame(0);
    wxWindow* bar = TitleBarWithTextFactory().CreateTitleBar(&frame, exit);
    bar->SetSize(400, bar->GetBestSize().y);
    bar->Layout();
    auto* logo = wxDynamicCast(bar->FindWindow(kLogoId), wxStaticBitmap);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetSize(), wxSize(17, 17));
    // 10 above the button and its 11 pixels. The logo follows 5 lower, at 26, or at 5 when the row
    // is empty.
    const int exitRowHeight = exit ? 21 : 0;
    EXPECT_EQ(logo->GetPosition().y, exitRowHeight + 5);
    // The same count either way: without the button the row remains as item 0 with no height, so
    // later items keep their indexes.
    EXPECT_EQ(bar->GetSizer()->GetItemCount(), 5u);
    // The typed zero picks the overload by index; a plain 0 could also be a null window or sizer
    // pointer and would be ambiguous.
    EXPECT_EQ(bar->GetSizer()->GetItem(std::size_t{0})->GetSize().y, exitRowHeight);
  }
}
