// The host as a process: where it is found, what it inherits, that it is always reaped, that its output
// never stalls it, and that a host that has ended cannot end the caller.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "FakeHostFixture.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;

class HostProcess : public Fixture {};

TEST_F(HostProcess, FoundAsExecutableOrInsideADirectory) {
  fs::create_directories(m_dir / "plain");
  fs::create_symlink(FAKE_HOST_PATH, m_dir / "plain" / "PromptHost");
  fs::create_directories(m_dir / "PromptHost.app" / "Contents" / "MacOS");
  fs::create_symlink(FAKE_HOST_PATH, m_dir / "PromptHost.app" / "Contents" / "MacOS" / "PromptHost");
  for (const fs::path& appPath : {fs::path(FAKE_HOST_PATH), m_dir / "plain", m_dir / "PromptHost.app"}) {
    SCOPED_TRACE(appPath);
    OrvDialogs::SetAppPath(appPath.c_str());
    Answer(WithLog("MessageBox"));
    EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
    EXPECT_TRUE(HostRan());
  }
}

TEST_F(HostProcess, PathWithoutExecutableHostIsAFailure) {
  std::ofstream(m_dir / "not-executable") << "#!/bin/sh\n";
  fs::create_directories(m_dir / "empty");
  for (const fs::path& appPath : {m_dir / "missing", m_dir / "not-executable", m_dir / "empty"}) {
    SCOPED_TRACE(appPath);
    OrvDialogs::SetAppPath(appPath.c_str());
    Answer(WithLog("MessageBox"));
    MarkLog();
    EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 7);
    EXPECT_NE(NewLog().find("Exception occured:\nno executable PromptHost at '" + appPath.string() + "'"),
              std::string::npos);
    EXPECT_FALSE(HostRan());
  }
}

TEST_F(HostProcess, ArgumentAboveTheKernelLimitIsAFailureThatNamesTheCause) {
  std::vector<unsigned char> large(99000, 0x42);  // base64: 132000 characters
  Answer(WithLog("DisplayCert"));
  EXPECT_EQ(Dialog::displayCertificate(large.data(), static_cast<unsigned>(large.size())), 7);
  const std::string log = NewLog();
  EXPECT_NE(log.find("Argument list too long"), std::string::npos) << log;
  EXPECT_NE(log.find("131072 bytes"), std::string::npos) << log;
  EXPECT_FALSE(HostRan());

  std::vector<unsigned char> fits(98000, 0x42);  // 130668 characters
  EXPECT_EQ(Dialog::displayCertificate(fits.data(), static_cast<unsigned>(fits.size())), 0);
}

TEST_F(HostProcess, InheritsOnlyStandardDescriptorsDefaultSigpipeAndEmptyMask) {
  const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC on purpose
  ASSERT_GE(leaked, 3);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ::sigaction(SIGPIPE, &ignore, &previous);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t oldMask;
  ::pthread_sigmask(SIG_BLOCK, &usr1, &oldMask);

  Answer(WithLog("MessageBox"));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);

  ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
  ::close(leaked);
  EXPECT_EQ(Recorded("fds"), "0 1 2 ");
  EXPECT_EQ(Recorded("signals"), "SIGPIPE default, mask empty");
}

TEST_F(HostProcess, ManyCallsLeaveNoDescriptorAndNoChild) {
  Answer(WithLog("MessageBox"));
  ASSERT_EQ(Dialog::displayMessage("warm-up", nullptr, 0), 0);
  const std::size_t before = OpenDescriptorCount();
  for (int i = 0; i < 1000; ++i) {
    switch (i % 3) {
      case 0:
        Answer(WithLog("MessageBox"));
        break;
      case 1:
        Answer(WithLog("MessageBox"), 12);
        break;
      default:
        NoAnswer(0, "signal");
        break;
    }
    Dialog::displayMessage("again", nullptr, 0);
  }
  NoAnswer(3, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("card"), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 3);
  EXPECT_EQ(OpenDescriptorCount(), before);
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

TEST_F(HostProcess, LargeAnswerDoesNotStallTheHost) {
  const std::string hostLog(1 << 20, 'L');
  Answer(WithLog("MessageBox", hostLog));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  EXPECT_EQ(NewLog(), "log z GUI aplikace: " + hostLog + " \n\n");
}

TEST_F(HostProcess, HostThatLeavesAProcessHoldingItsOutputDoesNotHangTheCall) {
  bool answer = false;
  Answer(WithLog("YesNoDialog yes"), 0, "grandchild");
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
  EXPECT_TRUE(answer);
}

TEST_F(HostProcess, ReinsertCardCommandsReachTheRunningHost) {
  NoAnswer(0, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  EXPECT_EQ(ChildProcesses().size(), 1U) << "the host runs while the window is open";
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(0), 0);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(2), 1);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(-1), 1);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 0);
  EXPECT_EQ(Recorded("stdin"), "ReinsertCard insertReinsertCard removeReinsertCard close");
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

TEST_F(HostProcess, ReinsertCardStatusAboveEightIsAFailure) {
  NoAnswer(12, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 7);
  EXPECT_EQ(NewLog(), "Unknown error code number occured:12\n\n");
}

TEST_F(HostProcess, WritingToAHostThatHasEndedDoesNotEndTheCaller) {
  NoAnswer(5);
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  // Wait until the host has exited (it stays a zombie until the library reaps it).
  for (int i = 0; i < 500; ++i) {
    const auto children = ChildProcesses();
    if (children.size() == 1 && children[0].ends_with(" Z")) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(0), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 5);

  sigset_t pending;
  sigemptyset(&pending);
  ::sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left pending";
  sigset_t mask;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  EXPECT_EQ(sigismember(&mask, SIGPIPE), 0) << "the signal mask is restored";
  struct sigaction action {};
  ::sigaction(SIGPIPE, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL) << "SIGPIPE is not ignored for the whole process";
}

TEST_F(HostProcess, CommandsAfterAWaitingDialogGoNowhere) {
  Answer(WithLog("MessageBox"), 2);
  ASSERT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 2);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 2) << "the status of the most recent host";
}

TEST_F(HostProcess, NewDialogEndsAnAbandonedReinsertCardHost) {
  NoAnswer(0, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  Answer(WithLog("MessageBox"));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

}  // namespace
