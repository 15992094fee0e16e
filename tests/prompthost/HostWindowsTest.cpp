// The windows this program ships: every name the library sends opens its window, under exactly that name,
// and a window asked for without a language leaves the toolkit's texts to the user's.
#include "prompthost/HostWindows.h"

#include <gtest/gtest.h>

#include "prompthost-core/AppUtils.h"

using namespace PromptHost;

TEST(HostWindows, EachNameOpensItsWindowAndNoOtherNameDoes) {
  const WindowRegistry windows = HostWindows();
  for (const char* name : {"MessageBox", "YesNoDialog", "FileOpen", "FileSave", "DisplayCert", "SignatureConfirm",
                           "CertificateSelect", "SelectItem", "SelectPKCS12", "ReinsertCard"}) {
    EXPECT_NE(windows.Create(name), nullptr) << name;
  }
  // The item list's old layout name and the confirmation's sheet open nothing by themselves.
  for (const char* name : {"ListSelect", "CertificateSelect2", "messagebox", "MessageBox ", ""}) {
    EXPECT_EQ(windows.Create(name), nullptr) << name;
  }
}

TEST(HostWindows, TheToolkitsTextsFollowTheWindowsLanguageWhereItHasOne) {
  AppUtils::setArguments({"-lang", "1", "-message", "x", "-icon", "0", "-button", "0"});
  const WindowRegistry windows = HostWindows();
  const std::unique_ptr<HostWindow> message = windows.Create("MessageBox");
  ASSERT_EQ(message->readArguments(), 0);
  EXPECT_EQ(message->language(), std::nullopt);
  const std::unique_ptr<HostWindow> question = windows.Create("YesNoDialog");
  ASSERT_EQ(question->readArguments(), 0);
  EXPECT_EQ(question->language(), 1);
}
