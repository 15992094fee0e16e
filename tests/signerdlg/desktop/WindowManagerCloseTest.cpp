// The window manager's close (Alt+F4, the close of a task bar) as the real OrvSignerDlg meets it: the busy
// dialog stays, the progress dialog does what its exit button does. Needs a window manager that answers
// _NET_CLOSE_WINDOW (see CMakeLists.txt).

#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "ProtocolTexts.h"

// After everything else: the X headers define macros (None, Bool) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace signerdlgtest;
using namespace std::chrono_literals;
using protocoltest::CallRequest;
using protocoltest::CreateRequest;

namespace {

const std::string kSteps = R"([{"type":{"kind":"vector","innerType":"string"},"value":["Reading","Signing"]}])";

class Desktop {
 public:
  Desktop() : m_display(XOpenDisplay(nullptr), XCloseDisplay) {}
  bool Open() const { return m_display != nullptr; }

  // The windows the window manager manages for `pid`, read from its client list.
  std::set<Window> WindowsOf(pid_t pid) const {
    std::set<Window> found;
    for (Window window : Property(DefaultRootWindow(Get()), "_NET_CLIENT_LIST", XA_WINDOW)) {
      const std::vector<unsigned long> owner = Property(window, "_NET_WM_PID", XA_CARDINAL);
      if (!owner.empty() && static_cast<pid_t>(owner[0]) == pid) found.insert(window);
    }
    return found;
  }

  // The one window of `pid` that is not in `known`, once it is there.
  Window NewWindowOf(pid_t pid, const std::set<Window>& known) const {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
      for (Window window : WindowsOf(pid))
        if (!known.count(window) && Viewable(window)) return window;
      std::this_thread::sleep_for(20ms);
    }
    return 0;
  }

  bool Viewable(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(Get(), window, &attributes) && attributes.map_state == IsViewable;
  }

  bool WaitUntilHidden(Window window) const {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (Viewable(window)) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }

  // Asks the window manager to close `window`, as its close button or Alt+F4 does.
  void AskToClose(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(Get(), "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // from a pager or task bar: the user's own request
    XSendEvent(Get(), DefaultRootWindow(Get()), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(Get());
  }

 private:
  Display* Get() const { return m_display.get(); }

  std::vector<unsigned long> Property(Window window, const char* name, Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(Get(), window, XInternAtom(Get(), name, False), 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
      const auto* items = reinterpret_cast<unsigned long*>(data);
      values.assign(items, items + count);
    }
    if (data) XFree(data);
    return values;
  }

  std::unique_ptr<Display, int (*)(Display*)> m_display;
};

class WindowManagerClose : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_desktop.Open()); }

  // Creates and shows a dialog; returns its window.
  Window Show(int objectId, const std::string& createRequest) {
    const std::set<Window> before = m_desktop.WindowsOf(m_server.Pid());
    EXPECT_EQ(m_server.Exchange(createRequest).at("result").at("value"), objectId);
    m_server.Exchange(CallRequest(++m_reqId, objectId, "SetTitle", R"([{"type":"string","value":"Wait"}])"));
    m_server.Exchange(CallRequest(++m_reqId, objectId, "Show"));
    return m_desktop.NewWindowOf(m_server.Pid(), before);
  }

  Desktop m_desktop;
  ServerProcess m_server{ServerArguments(FreshLogPath())};
  int m_reqId = 100;
};

}  // namespace

TEST_F(WindowManagerClose, LeavesTheBusyDialogAndClosesTheProgressDialogAsItsExitButtonDoes) {
  const Window busy = Show(1, CreateRequest(1, "BusyDialog"));
  const Window progress = Show(2, CreateRequest(2, "MultistepProgressDialog", kSteps));
  ASSERT_TRUE(busy && progress);

  // Both asked in this order: once the progress dialog is gone, the server has had the busy dialog's request.
  m_desktop.AskToClose(busy);
  m_desktop.AskToClose(progress);
  ASSERT_TRUE(m_desktop.WaitUntilHidden(progress));
  EXPECT_TRUE(m_desktop.Viewable(busy));
  EXPECT_EQ(m_server.Exchange(CallRequest(++m_reqId, 1, "WasSuccessful")).at("result").at("value"), false);

  // The progress dialog is hidden, not gone: shown again with its progress.
  m_server.Exchange(CallRequest(++m_reqId, 2, "Advance"));
  m_server.Exchange(CallRequest(++m_reqId, 2, "Show"));
  EXPECT_TRUE(m_desktop.NewWindowOf(m_server.Pid(), {busy}) == progress);
  m_server.CloseInput();
  EXPECT_EQ(m_server.Wait(), 0);
}

TEST_F(WindowManagerClose, EndsAModalProgressDialogUnsuccessfully) {
  const std::set<Window> before = m_desktop.WindowsOf(m_server.Pid());
  ASSERT_EQ(m_server.Exchange(CreateRequest(1, "MultistepProgressDialog", kSteps)).at("result").at("value"), 1);
  m_server.Write(CallRequest(2, 1, "ShowModal"));
  const Window progress = m_desktop.NewWindowOf(m_server.Pid(), before);
  ASSERT_TRUE(progress);
  m_desktop.AskToClose(progress);
  EXPECT_EQ(m_server.ReadMessage().at("reqId"), 2);
  EXPECT_EQ(m_server.Exchange(CallRequest(3, 1, "WasSuccessful")).at("result").at("value"), false);
  m_server.CloseInput();
  EXPECT_EQ(m_server.Wait(), 0);
}
