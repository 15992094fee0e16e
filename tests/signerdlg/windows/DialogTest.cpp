/*
 * Builds real dialogs on a display and checks their size, wrapping, position, texts and modal
 * result. The size tests set title and text, call Show, let events run briefly, and compare the
 * frame and label with the text measured separately on a drawing context. That order matters: Show
 * computes the layout, so a later text changes the label at once but the frame only at the next
 * Show. Expected widths follow from the default minimum of 218, the twenty pixels taken off for
 * wrapping and the ten added to the label.
 */
#include "signerdlg/windows/Dialog.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include "WxTestSupport.h"
#include "signerdlg/windows/BusyDlg.h"
#include "signerdlg/windows/MultistepProgressDlg.h"

using namespace std::chrono_literals;
using namespace OrvSignerDlg;

namespace {

// Long enough for three lines at the default width and for five at a wrap width of 130, as the
// tests below expect.
const std::string kLongText =
    "Probíhá podepisování dokumentu. Nevytahujte prosím čipovou kartu ze čtečky, dokud nebude "
    "podpis dokončen, a nezavírejte aplikaci.";

// The size of `label`'s current (wrapped) text, measured on a drawing context.
wxSize NaturalSize(wxStaticText* label) {
  wxMemoryDC dc;
  // Without this the context would measure in its own font, not the label's.
  dc.SetFont(label->GetFont());
  return dc.GetMultiLineTextExtent(label->GetLabelText());
}

// Height of one line of the message label's font.
int LineHeight(wxStaticText* label) {
  wxMemoryDC dc;
  dc.SetFont(label->GetFont());
  return dc.GetTextExtent("Ag").y;
}

// How many handlers are bound to `type` on `handler`. The toolkit keeps the table to itself; a pointer to
// the member, formed in a derived class, reads it.
struct BoundHandlers : wxEvtHandler {
  static int Count(wxEvtHandler& handler, wxEventType type) {
    // The expression has the type of a member of wxEvtHandler, where the table is declared, so it
    // applies to a handler that is not a BoundHandlers.
    const auto table = &BoundHandlers::m_dynamicEvents;
    int count = 0;
    // A null table means that nothing is bound; null entries are skipped as well.
    if (const DynamicEvents* entries = handler.*table) {
      for (const wxDynamicEventTableEntry* entry : *entries) count += entry && entry->m_eventType == type ? 1 : 0;
    }
    return count;
  }
};

class BusyDialogSizeTest : public testing::Test {
 protected:
  void ShowWith(const std::string& title, const std::string& text) {
    m_dlg.SetTitle(title);
    m_dlg.SetText(text);
    m_dlg.Show();
    // Lets pending size and show events take effect before a test reads the geometry.
    OrvTest::RunEventsFor(50ms);
  }
  int FrameWidth() const { return m_dlg.GetFrame()->GetSize().x; }
  wxStaticText* Text() const { return m_dlg.GetTextLabel(); }
  // The title row's minimum width: the title and its borders on both sides.
  int TitleRowWidth() const { return m_dlg.GetTitleLabel()->GetBestSize().x + 20; }

  BusyDlg m_dlg;
};

}  // namespace

TEST_F(BusyDialogSizeTest, ShortTextGivesTheMinimumWidthOrTheTitleRowWhicheverIsWider) {
  ShowWith("Čekejte", "Ok");
  EXPECT_EQ(FrameWidth(), 218);
  // The label asks for ten pixels more than its text, as LabelMinWidth(180) gives 190.
  EXPECT_NEAR(Text()->GetMinSize().x, NaturalSize(Text()).x + 10, 1);

  ShowWith("Velmi dlouhý nadpis okna, který je širší než minimum", "Ok");
  // Guards the next check: with a font that made this title narrower than 218, the minimum would
  // decide the width.
  ASSERT_GT(TitleRowWidth(), 218);
  EXPECT_EQ(FrameWidth(), TitleRowWidth());
}

TEST_F(BusyDialogSizeTest, LongTextWrapsTwentyPixelsNarrowerThanTheFrame) {
  ShowWith("Podpis", kLongText);
  EXPECT_EQ(FrameWidth(), 218);
  // The wrap width is 218 - 20 = 198. The next check wants a line longer than 118, so that
  // wrapping fills the width it has.
  EXPECT_LE(NaturalSize(Text()).x, 218 - 20);
  EXPECT_GT(NaturalSize(Text()).x, 218 - 20 - 80);  // wrapped, not broken word by word
  EXPECT_NEAR(Text()->GetMinSize().x, NaturalSize(Text()).x + 10, 1);
  EXPECT_GE(NaturalSize(Text()).y, 3 * LineHeight(Text()));
  // The whole text is still there, only broken into lines.
  EXPECT_EQ(Text()->GetLabelText().Freq('\n') + 1, NaturalSize(Text()).y / LineHeight(Text()));
}

TEST_F(BusyDialogSizeTest, MaximumBelowTheMinimumNarrowsOnlyTheWrapping) {
  m_dlg.SetMaxWidth(150);
  ShowWith("Podpis", kLongText);
  // 150 - 20 = 130 limits the lines, while the frame keeps its minimum of 218.
  EXPECT_LE(NaturalSize(Text()).x, 130);
  EXPECT_GE(NaturalSize(Text()).y, 5 * LineHeight(Text()));
  EXPECT_EQ(FrameWidth(), 218);
}

TEST_F(BusyDialogSizeTest, WiderMinimumWidensFrameAndWrapping) {
  m_dlg.SetMinWidth(400);
  ShowWith("Podpis", kLongText);
  EXPECT_EQ(FrameWidth(), 400);
  // 400 - 20 = 380. The lower bound below shows that the text really uses the added width.
  EXPECT_LE(NaturalSize(Text()).x, 380);
  EXPECT_GT(NaturalSize(Text()).x, 218);
}

TEST_F(BusyDialogSizeTest, NegativeMaximumMeansNoWrapping) {
  // The first two limits are negative as signed numbers. The limit 10 is positive, but 10 - 20
  // falls below zero and has the same effect.
  for (unsigned int limit : {2147483648u, 4294967295u, 10u}) {
    SCOPED_TRACE(limit);
    m_dlg.SetMaxWidth(limit);
    ShowWith("Podpis", kLongText);
    EXPECT_EQ(NaturalSize(Text()).y, LineHeight(Text()));
    // With no wrapping, the single line plus the ten pixels of the label decides the frame width.
    EXPECT_NEAR(FrameWidth(), NaturalSize(Text()).x + 10, 1);
  }
}

TEST_F(BusyDialogSizeTest, SetTextAfterShowWaitsForTheNextShow) {
  ShowWith("Podpis", "Ok");
  const wxSize frameBefore = m_dlg.GetFrame()->GetSize();
  const wxSize minBefore = Text()->GetMinSize();

  m_dlg.SetText(kLongText);
  OrvTest::RunEventsFor(50ms);
  EXPECT_EQ(m_dlg.GetFrame()->GetSize(), frameBefore);
  EXPECT_EQ(Text()->GetMinSize(), minBefore);
  // Neither call wraps the new text again; only Show does.
  m_dlg.Layout();
  m_dlg.Fit();
  EXPECT_EQ(Text()->GetMinSize(), minBefore);
  // Only the height is compared, since Fit may drop the minimum width and so narrow the frame.
  EXPECT_EQ(m_dlg.GetFrame()->GetSize().y, frameBefore.y);

  m_dlg.Show();
  OrvTest::RunEventsFor(50ms);
  EXPECT_GT(m_dlg.GetFrame()->GetSize().y, frameBefore.y);
  EXPECT_EQ(m_dlg.GetFrame()->GetSize().x, 218);
  EXPECT_GE(Text()->GetMinSize().y, 3 * LineHeight(Text()));
}

// Fit takes the bare minimum size of the sizer. The texts must be short, or the content alone
// would reach 218 and hide the difference.
TEST_F(BusyDialogSizeTest, FitSizesTheFrameToItsSizerWithoutTheMinimumWidth) {
  ShowWith("Čekejte", "Ok");
  ASSERT_EQ(FrameWidth(), 218);
  m_dlg.Fit();
  EXPECT_EQ(m_dlg.GetFrame()->GetSize(), m_dlg.GetFrame()->GetSizer()->GetMinSize());
  EXPECT_LT(FrameWidth(), 218);
}

TEST_F(BusyDialogSizeTest, IndicatorSitsCentredUnderTheTitleBar) {
  ShowWith("Čekejte", "Probíhá komunikace s kartou");
  wxWindow* indicator = m_dlg.GetIndicator();
  wxWindow* titleBar = m_dlg.GetTitleLabel()->GetParent();
  // The indicator is 26 pixels square with 25 above and below it. In a frame 218 wide it starts at
  // (218 - 26) / 2 = 96, and the frame is 76 higher than the title bar.
  EXPECT_NEAR(indicator->GetPosition().x, (FrameWidth() - 26) / 2, 1);
  EXPECT_EQ(indicator->GetPosition().y, titleBar->GetSize().y + 25);
  EXPECT_EQ(m_dlg.GetFrame()->GetSize().y, titleBar->GetSize().y + 25 + 26 + 25);
}

TEST_F(BusyDialogSizeTest, ShowCentresTheFrameOnTheScreenAndHideHidesIt) {
  ShowWith("Čekejte", "Ok");
  // Centring uses the whole screen, not the work area; the tolerance of one pixel covers odd
  // remainders.
  const wxRect screen = wxDisplay(0u).GetGeometry();
  const wxRect frame = m_dlg.GetFrame()->GetScreenRect();
  EXPECT_NEAR(frame.x, screen.x + (screen.width - frame.width) / 2, 1);
  EXPECT_NEAR(frame.y, screen.y + (screen.height - frame.height) / 2, 1);
  EXPECT_TRUE(m_dlg.GetFrame()->IsShown());
  m_dlg.Hide();
  EXPECT_FALSE(m_dlg.GetFrame()->IsShown());
}

// A handler bound by each Show and never removed would pile up over the 200 rounds; exactly one
// may remain.
TEST_F(BusyDialogSizeTest, EveryShowCentresOnceHoweverOftenTheDialogWasShown) {
  for (int show = 0; show < 200; ++show) {
    m_dlg.Show();
    m_dlg.Hide();
  }
  ShowWith("Čekejte", "Ok");
  EXPECT_EQ(BoundHandlers::Count(*m_dlg.GetFrame(), wxEVT_INIT_DIALOG), 1);
  m_dlg.Hide();
  // Moved away first, since a frame still centred from the last Show would pass without being
  // centred again.
  m_dlg.GetFrame()->Move(0, 0);
  ShowWith("Čekejte", "Ok");
  const wxRect screen = wxDisplay(0u).GetGeometry();
  EXPECT_NEAR(m_dlg.GetFrame()->GetScreenRect().x, screen.x + (screen.width - FrameWidth()) / 2, 1);
}

namespace {

struct LongTextCase {
  const char* name;
  // A lower bound in bytes: whole pieces are added until it is reached, so the text may run over
  // by less than one piece.
  std::size_t size;
  std::string piece;  // repeated up to the size
  std::uint32_t minWidth, maxWidth;
};

// Found by argument-dependent lookup, so it must stay in the namespace of the struct. It makes
// gtest print the name instead of the object's raw bytes.
void PrintTo(const LongTextCase& c, std::ostream* out) { *out << c.name; }

class LongText : public testing::TestWithParam<LongTextCase> {};

}  // namespace

// Feeds in far more text than a screen can hold. Show must come back, and the frame with label and
// indicator must stay inside the work area, whatever the limits say.
TEST_P(LongText, ShowReturnsAndTheFrameFitsTheWorkAreaWithTheTextCut) {
  BusyDlg dlg;
  std::string text;
  while (text.size() < GetParam().size) text += GetParam().piece;
  dlg.SetMinWidth(GetParam().minWidth);
  dlg.SetMaxWidth(GetParam().maxWidth);
  dlg.SetText(text);
  dlg.Show();  // a hang here ends the test by its time-out
  OrvTest::RunEventsFor(50ms);

  // Read after Show, from the display that the frame is on.
  const wxRect workArea = wxDisplay(dlg.GetFrame()).GetClientArea();
  const wxRect frame = dlg.GetFrame()->GetScreenRect();
  EXPECT_TRUE(workArea.Contains(frame)) << frame.width << " x " << frame.height;
  EXPECT_TRUE(frame.Contains(dlg.GetTextLabel()->GetScreenRect()));
  EXPECT_TRUE(frame.Contains(dlg.GetIndicator()->GetScreenRect()));
  // Cut after the last line that fits, which ends with an ellipsis; every line fits the frame.
  const wxString shown = dlg.GetTextLabel()->GetLabelText();
  EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("\u2026")));
  EXPECT_LT(NaturalSize(dlg.GetTextLabel()).x, frame.width);
  // Rules out a cut that comes much too early, which the checks above would accept.
  EXPECT_GT(NaturalSize(dlg.GetTextLabel()).y, workArea.height / 2) << "the text uses the height it has";
}

// The sizes grow tenfold to expose work that rises faster than the text. OneWord has no space to
// break at, NotWrapped brings its own line ends while wrapping is off, and the last case asks for
// a minimum of 100000, which the work area has to override.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LongText,
    testing::Values(LongTextCase{"Words4KB", 4096, "Podepisuje se dokument. ", 218, 2147483647u},
                    LongTextCase{"Words40KB", 40960, "Podepisuje se dokument. ", 218, 2147483647u},
                    LongTextCase{"Words400KB", 409600, "Podepisuje se dokument. ", 218, 2147483647u},
                    LongTextCase{"OneWord400KB", 409600, "Podpis", 218, 2147483647u},
                    LongTextCase{"NotWrapped400KB", 409600, "Podepisuje se dokument.\n", 218, 2147483648u},
                    LongTextCase{"WiderThanTheScreen40KB", 40960, "Podepisuje se dokument. ", 100000, 2147483647u}),
    [](const testing::TestParamInfo<LongTextCase>& info) { return std::string(info.param.name); });

TEST(Dialog, TextsAreUtf8AndShownLiterally) {
  BusyDlg dlg;
  dlg.SetTitle("Podepisování – čekejte");
  dlg.SetText("Ověřování & kontrola");
  dlg.Show();
  EXPECT_EQ(dlg.GetTitleLabel()->GetLabelText(), wxString::FromUTF8("Podepisování – čekejte"));
  EXPECT_EQ(dlg.GetTextLabel()->GetLabelText(), wxString::FromUTF8("Ověřování & kontrola"));
  // The toolkit reads a single ampersand as a shortcut mark, so the stored label doubles it;
  // GetLabelText returns the text as drawn.
  EXPECT_EQ(dlg.GetTextLabel()->GetLabel(), wxString::FromUTF8("Ověřování && kontrola"));
}

TEST(Dialog, HiddenDialogShowsTheLastTextSetAndAShownOneTakesEachTextAtOnce) {
  BusyDlg dlg;
  dlg.SetText("První");
  dlg.SetText("Druhý");
  dlg.Show();
  EXPECT_EQ(dlg.GetTextLabel()->GetLabelText(), wxString::FromUTF8("Druhý"));
  dlg.SetText("Třetí");
  EXPECT_EQ(dlg.GetTextLabel()->GetLabelText(), wxString::FromUTF8("Třetí"));
  dlg.Hide();
  dlg.SetText("Čtvrtý");
  dlg.Show();
  EXPECT_EQ(dlg.GetTextLabel()->GetLabelText(), wxString::FromUTF8("Čtvrtý"));
}

// Counts the toolkit's global list of top-level windows, which includes hidden ones, so the frame
// is there as soon as the dialog is constructed.
TEST(Dialog, FrameHasTheDialogFontStyleAndIsDeletedWithTheDialog) {
  const size_t before = wxTopLevelWindows.size();
  {
    BusyDlg dlg;
    EXPECT_EQ(wxTopLevelWindows.size(), before + 1);
    EXPECT_EQ(dlg.GetFrame()->GetFont().GetPointSize(), 10);
    EXPECT_TRUE(dlg.GetFrame()->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(dlg.GetFrame()->GetExtraStyle(), wxWS_EX_VALIDATE_RECURSIVELY | wxTOPLEVEL_EX_DIALOG);
    EXPECT_FALSE(dlg.GetFrame()->IsShown());
    EXPECT_FALSE(dlg.WasSuccessful());
  }
  // No events run after the scope ends, so a frame merely queued for later deletion would still be
  // counted.
  EXPECT_EQ(wxTopLevelWindows.size(), before);
}

TEST(Dialog, ModalRunSucceedsOnlyWhenItEndsWithOk) {
  MultistepProgressDlg dlg({"Krok"});
  wxWindow* exit = dlg.GetFrame()->FindWindow(wxID_CANCEL);
  ASSERT_TRUE(exit);
  wxDialog* frame = dlg.GetFrame();

  // Queued before ShowModal, which blocks; the modal loop then runs it and so ends itself.
  frame->CallAfter([frame] { frame->EndModal(wxID_OK); });
  dlg.ShowModal();
  EXPECT_TRUE(dlg.WasSuccessful());

  frame->CallAfter([exit] {
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    exit->ProcessWindowEvent(click);
  });
  dlg.ShowModal();
  // The success of the first run must not carry over to the second.
  EXPECT_FALSE(dlg.WasSuccessful());
  EXPECT_FALSE(frame->IsShown());
}

// The exception has to come before anything is shown, so the frame stays hidden and the result
// stays false.
TEST(Dialog, BusyDialogRefusesAModalRun) {
  BusyDlg dlg;
  EXPECT_THROW(dlg.ShowModal(), std::logic_error);
  EXPECT_FALSE(dlg.GetFrame()->IsShown());
  EXPECT_FALSE(dlg.WasSuccessful());
}

namespace {
// Built straight on a title bar factory that supplies no message label, to reach the fallback
// below.
class BlueTitleDialog : public Dialog {
 public:
  BlueTitleDialog() : Dialog(TitleBarBlueFactory(), false, true) {}
};
}  // namespace

TEST(Dialog, TitleBarWithoutMessageLabelGetsAFallbackLabelOutsideTheLayout) {
  BlueTitleDialog dlg;
  ASSERT_TRUE(dlg.GetTextLabel());
  // In no sizer, the label takes no space in the layout, yet SetText has a label to write to. As a
  // child of the frame it is deleted with it.
  EXPECT_EQ(dlg.GetTextLabel()->GetContainingSizer(), nullptr);
  EXPECT_EQ(dlg.GetTextLabel()->GetParent(), dlg.GetFrame());
  dlg.SetText("Text");
  dlg.SetTitle("Nadpis");
  dlg.Show();
  OrvTest::RunEventsFor(30ms);
  EXPECT_GE(dlg.GetFrame()->GetSize().x, 218);
}
