/*
 * Sends made-up mouse, key and focus events straight to an exit button and a bitmap button and
 * counts the button events that come out. The handlers sit on the frame, so a click counts only
 * when the command event travels up from the button to its parent. The dialog test adds a real
 * modal loop and then a modeless run with the same button.
 */
#include <memory>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>

#include "WxTestSupport.h"
#include "controls/OrvBitmapButton.h"
#include "controls/OrvDialog.h"
#include "controls/OrvExitButton.h"

using namespace OrvSignerDlg::wxExtensions;

namespace {

class ButtonTest : public testing::Test {
 protected:
  // The member initializers below run before this body, so m_frame already exists here.
  ButtonTest() {
    m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      ++m_clicks;
      m_lastId = event.GetId();
      m_lastObject = event.GetEventObject();
    });
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "buttons");
  OrvExitButton* m_button = new OrvExitButton(m_frame.get(), 4711);
  int m_clicks = 0;
  int m_lastId = 0;
  wxObject* m_lastObject = nullptr;
};

wxMouseEvent Mouse(wxEventType type) { return wxMouseEvent(type); }

}  // namespace

TEST_F(ButtonTest, MouseAndReturnBecomeOneButtonEventEach) {
  struct Case {
    const char* what;
    std::function<void(wxWindow*)> send;
    int clicks;
  };
  // Builds a sender for one key. The code is captured by value because the returned lambda
  // outlives this call.
  auto key = [](int code) {
    return [code](wxWindow* w) {
      wxKeyEvent event(wxEVT_CHAR_HOOK);
      event.m_keyCode = code;
      w->ProcessWindowEvent(event);
    };
  };
  auto mouse = [](wxEventType type) {
    return [type](wxWindow* w) {
      wxMouseEvent event = Mouse(type);
      w->ProcessWindowEvent(event);
    };
  };
  // A double click must count as a click, since the toolkit reports the second press of a fast
  // pair as a double click: two quick presses then give two clicks. Acting on the press is also
  // why left up gives none.
  const Case cases[] = {
      {"left down", mouse(wxEVT_LEFT_DOWN), 1},
      {"left double click", mouse(wxEVT_LEFT_DCLICK), 1},
      {"left up", mouse(wxEVT_LEFT_UP), 0},
      {"right down", mouse(wxEVT_RIGHT_DOWN), 0},
      {"Return", key(WXK_RETURN), 1},
      {"Space", key(WXK_SPACE), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset for each case, so the expected count is that of a single event and the object is not
    // left over from an earlier case.
    m_clicks = 0;
    m_lastObject = nullptr;
    c.send(m_button);
    EXPECT_EQ(m_clicks, c.clicks);
    if (c.clicks) {
      EXPECT_EQ(m_lastId, 4711);
      EXPECT_EQ(m_lastObject, m_button);
    }
  }
}

TEST_F(ButtonTest, ReturnKeyGoesOnToOtherHandlers) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = WXK_RETURN;
  m_button->ProcessWindowEvent(event);
  EXPECT_EQ(m_clicks, 1);
  // The click does not use up the key: a skipped event is passed on to the handlers that come
  // after the button's.
  EXPECT_TRUE(event.GetSkipped());
}

TEST_F(ButtonTest, ExitButtonSwitchesColourOnHoverAndKeepsTheSizeSetOnIt) {
  m_button->SetNormalColour(wxColour(187, 187, 187));
  m_button->SetHoverColour(wxColour(120, 120, 120));
  EXPECT_EQ(m_button->GetCurrentColour(), wxColour(187, 187, 187));
  wxMouseEvent enter = Mouse(wxEVT_ENTER_WINDOW);
  m_button->ProcessWindowEvent(enter);
  EXPECT_EQ(m_button->GetCurrentColour(), wxColour(120, 120, 120));
  wxMouseEvent leave = Mouse(wxEVT_LEAVE_WINDOW);
  m_button->ProcessWindowEvent(leave);
  EXPECT_EQ(m_button->GetCurrentColour(), wxColour(187, 187, 187));

  m_button->SetSize(11, 11);
  // The best size follows the size set from outside, so a layout that asks for it keeps 11 by 11.
  EXPECT_EQ(m_button->GetBestSize(), wxSize(11, 11));
}

TEST_F(ButtonTest, FocusabilityFollowsSetCanFocus) {
  EXPECT_FALSE(m_button->AcceptsFocus());  // the exit button's default
  EXPECT_FALSE(m_button->AcceptsFocusFromKeyboard());
  m_button->SetCanFocus(true);
  EXPECT_TRUE(m_button->AcceptsFocus());
  EXPECT_TRUE(m_button->AcceptsFocusFromKeyboard());
  EXPECT_EQ(m_button->GetFocusBorderParams().width, 1);
  EXPECT_EQ(m_button->GetFocusBorderParams().colour, *wxBLACK);
}

TEST(ExitButtonInDialog, EndsAModalRunWithCancelAndHidesAModelessFrame) {
  OrvDialog frame(0);
  frame.SetSize(200, 100);
  auto* exit = new OrvExitButton(&frame, wxID_CANCEL);
  // ShowModal blocks until the modal loop ends, so the press is queued beforehand and delivered
  // inside that loop; sent directly here, it would come before the modal run began.
  frame.CallAfter([exit] {
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    exit->ProcessWindowEvent(click);
  });
  EXPECT_EQ(frame.ShowModal(), wxID_CANCEL);

  frame.Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(frame));
  // The same press outside a modal run only hides the frame, which lives on the stack and must not
  // be destroyed by its button.
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  exit->ProcessWindowEvent(click);
  EXPECT_FALSE(frame.IsShown());
}

TEST(BitmapButton, UnfocusableButtonTurnsFocusIntoAClickAndGivesFocusBack) {
  wxFrame frame(nullptr, wxID_ANY, "bitmap button");
  auto* previous = new wxWindow(&frame, wxID_ANY);
  auto* button = new OrvBitmapButton(&frame, 77, wxBitmap(8, 8));
  int clicks = 0;
  frame.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks += event.GetId() == 77; });
  EXPECT_FALSE(button->AcceptsFocus());

  // The window in a focus event is the one losing the focus. Without one there is no click; with
  // `previous` set below there is exactly one.
  wxFocusEvent fromNowhere(wxEVT_SET_FOCUS, button->GetId());
  button->ProcessWindowEvent(fromNowhere);
  EXPECT_EQ(clicks, 0);

  wxFocusEvent fromPrevious(wxEVT_SET_FOCUS, button->GetId());
  fromPrevious.SetWindow(previous);
  button->ProcessWindowEvent(fromPrevious);
  EXPECT_EQ(clicks, 1);

  // Once the button may hold the focus, the same event is plain focusing: the count stays at 1 and
  // the event is skipped, so the toolkit's own handling goes on.
  button->SetCanFocus(true);
  EXPECT_TRUE(button->AcceptsFocusFromKeyboard());
  wxFocusEvent again(wxEVT_SET_FOCUS, button->GetId());
  again.SetWindow(previous);
  button->ProcessWindowEvent(again);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(again.GetSkipped());
}
