// The host's dispatch of "-window" names, held against the protocol the library speaks: every window of the
// protocol opens, and the line the host writes for it names the same window; each simple dialog has one name
// and no layout; each controller window has a layout of its own; a name that is not exactly one of the
// protocol's opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs-common/HostProtocol.h"
#include "prompthost-core/WindowDispatch.h"

namespace {

using namespace PromptHost;
namespace Protocol = OrvDialogs::HostProtocol;
namespace Window = OrvDialogs::HostProtocol::Window;

struct ProtocolWindow {
  std::string_view name;
  WindowKind kind;
  // A line the host writes for the window: an answer, or for the re-insert-card window a command it reads.
  std::string line;
};

// Every window of the protocol with the kind of window the host must open for it.
const std::vector<ProtocolWindow>& ProtocolWindows() {
  static const std::vector<ProtocolWindow> windows = {
      {Window::kMessageBox, WindowKind::MessageBox, Protocol::MessageBoxAnswer("")},
      {Window::kYesNoDialog, WindowKind::YesNoDialog, Protocol::YesNoDialogAnswer(true, "")},
      {Window::kFileOpen, WindowKind::FileOpen, Protocol::FileDialogAnswer(Window::kFileOpen, "", "")},
      {Window::kFileSave, WindowKind::FileSave, Protocol::FileDialogAnswer(Window::kFileSave, "", "")},
      {Window::kDisplayCert, WindowKind::DisplayCert, Protocol::DisplayCertAnswer("")},
      {Window::kCertificateSelect, WindowKind::Controller, Protocol::CertificateSelectAnswer(0, "")},
      {Window::kSelectItem, WindowKind::Controller, Protocol::SelectItemAnswer(0, "")},
      {Window::kSignatureConfirm, WindowKind::Controller, Protocol::SignatureConfirmAnswer(true, 0, "")},
      {Window::kSelectPKCS12, WindowKind::Controller, Protocol::SelectPKCS12Answer("", "", "")},
      {Window::kReinsertCard, WindowKind::Controller, Protocol::CardCommand(Protocol::Command::kClose)},
  };
  return windows;
}

std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

TEST(WindowDispatch, EveryProtocolWindowOpensAndItsLinesNameIt) {
  for (const ProtocolWindow& window : ProtocolWindows()) {
    SCOPED_TRACE(std::string(window.name));
    EXPECT_EQ(ResolveWindow(window.name).kind, window.kind);
    // The library tells the answers apart by their first word.
    EXPECT_EQ(FirstWord(window.line), window.name) << window.line;
  }
}

TEST(WindowDispatch, EachSimpleDialogHasOneNameAndNoLayout) {
  std::map<WindowKind, int> names;
  for (const ProtocolWindow& window : ProtocolWindows()) {
    SCOPED_TRACE(std::string(window.name));
    const WindowTarget target = ResolveWindow(window.name);
    ++names[target.kind];
    if (target.kind != WindowKind::Controller) {
      EXPECT_TRUE(target.resourceName.empty()) << target.resourceName;
    }
  }
  EXPECT_FALSE(names.contains(WindowKind::Unknown));
  for (const WindowKind kind :
       {WindowKind::MessageBox, WindowKind::YesNoDialog, WindowKind::FileOpen, WindowKind::FileSave,
        WindowKind::DisplayCert}) {
    EXPECT_EQ(names[kind], 1) << "kind " << static_cast<int>(kind);
  }
}

// A controller's layout carries the window's name, but for the item list, whose layout is the list's.
TEST(WindowDispatch, EachControllerWindowHasALayoutOfItsOwn) {
  std::set<std::string_view> layouts;
  for (const ProtocolWindow& window : ProtocolWindows()) {
    const WindowTarget target = ResolveWindow(window.name);
    if (target.kind != WindowKind::Controller) {
      continue;
    }
    SCOPED_TRACE(std::string(window.name));
    EXPECT_EQ(target.resourceName, window.name == Window::kSelectItem ? kListSelectLayout : window.name);
    EXPECT_TRUE(layouts.insert(target.resourceName).second) << "layout shared: " << target.resourceName;
  }
  EXPECT_EQ(layouts.size(), 5U);
}

TEST(WindowDispatch, OnlyThePKCS12WindowOpensWithoutAFocusedControl) {
  for (const ProtocolWindow& window : ProtocolWindows()) {
    SCOPED_TRACE(std::string(window.name));
    EXPECT_EQ(ResolveWindow(window.name).withoutFocusedControl, window.name == Window::kSelectPKCS12);
  }
}

// Names are compared exactly: near misses of every protocol name, and the item list's layout name, which is
// no window's name, open nothing.
TEST(WindowDispatch, NamesThatAreNotExactlyAProtocolNameOpenNothing) {
  std::set<std::string> protocolNames;
  for (const ProtocolWindow& window : ProtocolWindows()) {
    protocolNames.emplace(window.name);
  }
  std::vector<std::string> misses{"", std::string(kListSelectLayout)};
  for (const std::string& name : protocolNames) {
    std::string lower = name;
    std::string upper = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    misses.insert(misses.end(), {lower, upper, name + " ", " " + name, name + "2", name.substr(0, name.size() - 1)});
  }
  for (const std::string& miss : misses) {
    SCOPED_TRACE("\"" + miss + "\"");
    ASSERT_FALSE(protocolNames.contains(miss));
    const WindowTarget target = ResolveWindow(miss);
    EXPECT_EQ(target.kind, WindowKind::Unknown);
    EXPECT_TRUE(target.resourceName.empty());
    EXPECT_FALSE(target.withoutFocusedControl);
  }
}

}  // namespace
