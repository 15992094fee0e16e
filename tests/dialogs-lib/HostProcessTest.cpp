// The host as a process: where it is found, what it inherits, that it is always reaped, that its output
// never stalls it, and that a host that has ended cannot end the caller.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "Certificates.h"
#include "FakeHostFixture.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;

// Each test scripts the fake host with Answer or NoAnswer, makes calls through Dialog, then checks
// the returned status, what the host recorded, the library's log and the descriptors or children
// left over. The script has to be in place before the call that starts the host. A waiting dialog
// gives its result in one call, while the re-insert-card window spans several: show starts the
// host, switch sends it commands and close collects its status. The library remembers the most
// recent host between calls, so the order of calls within a test matters.
class HostProcess : public Fixture {};

TEST_F(HostProcess, FoundAsExecutableOrInsideADirectory) {
  fs::create_directories(m_dir / "plain");
  fs::create_symlink(FAKE_HOST_PATH, m_dir / "plain" / "PromptHost");
  fs::create_directories(m_dir / "PromptHost.app" / "Contents" / "MacOS");
  fs::create_symlink(FAKE_HOST_PATH, m_dir / "PromptHost.app" / "Contents" / "MacOS" / "PromptHost");
  // Three forms of path are accepted: the executable itself, a directory that holds PromptHost,
  // and a bundle that holds it under Contents/MacOS.
  for (const fs::path& appPath : {fs::path(FAKE_HOST_PATH), m_dir / "plain", m_dir / "PromptHost.app"}) {
    SCOPED_TRACE(appPath);
    OrvDialogs::SetAppPath(appPath.c_str());
    Answer(Protocol::MessageBoxAnswer(""));
    EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
    EXPECT_TRUE(HostRan());
  }
}

TEST_F(HostProcess, PathWithoutExecutableHostIsAFailure) {
  // A file created through ofstream gets no execute permission, so it exists and still cannot
  // serve as the host.
  std::ofstream(m_dir / "not-executable") << "#!/bin/sh\n";
  fs::create_directories(m_dir / "empty");
  for (const fs::path& appPath : {m_dir / "missing", m_dir / "not-executable", m_dir / "empty"}) {
    SCOPED_TRACE(appPath);
    OrvDialogs::SetAppPath(appPath.c_str());
    Answer(Protocol::MessageBoxAnswer(""));
    MarkLog();
    EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 7);
    // The message quotes the path of this pass, so a message from another pass cannot satisfy the
    // check.
    EXPECT_NE(NewLog().find("Exception occured:\nno executable PromptHost at '" + appPath.string() + "'"),
              std::string::npos);
    EXPECT_FALSE(HostRan());
  }
}

// Values beyond what one argument may hold travel through inherited memory files, as every value of the
// caller's does; the host reads the same command line it would have had.
TEST_F(HostProcess, LongValuesReachTheHostWhole) {
  const auto certs = ThreeCertificates();
  std::string document(10 * 1024 * 1024, 'x');
  // A letter at every 97th position breaks up the run of x, so a lost or shifted block would
  // change the Base64 text. Position 0 gets 'a', position 97 gets 't' (97 % 26 = 19) and position
  // 194 gets 'm' (194 % 26 = 12).
  for (std::size_t i = 0; i < document.size(); i += 97) {
    document[i] = static_cast<char>('a' + i % 26);
  }
  const std::string rtf = "{\\rtf1 " + std::string(1024 * 1024, 'r') + "}";
  unsigned int index = 1;
  bool decision = false;
  Answer(Protocol::SignatureConfirmAnswer(true, 1, ""));
  ASSERT_EQ(Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, document.c_str(), rtf.c_str(), "SHA-256",
                                                  "AB CD", &decision),
            0);
  EXPECT_TRUE(decision);
  // The document and the preview arrive as Base64, the hash as plain text. Ten megabytes become
  // 13,981,016 characters.
  EXPECT_EQ(HostArgument("-data"), Base64(document));
  EXPECT_EQ(HostArgument("-rtf"), Base64(rtf));
  EXPECT_EQ(HostArgument("-hashVal"), "AB CD");
  EXPECT_EQ(Recorded("resolve"), "");
  EXPECT_EQ(Recorded("fds"), "0 1 2 3 4 5 6 7 8 ") << "one file per value: version, data, hash, preview, list";
  EXPECT_EQ(Recorded("fds.resolved"), "0 1 2 ") << "the files are closed once read";

  // Around the limit of a plain argument and the kernel's limit on one argument.
  for (const std::size_t length : {std::size_t{32768}, std::size_t{32769}, std::size_t{131072}}) {
    SCOPED_TRACE(length);
    const std::string message(length, 'm');
    Answer(Protocol::MessageBoxAnswer(""));
    EXPECT_EQ(Dialog::displayMessage(message.c_str(), "short", 0), 0);
    EXPECT_EQ(HostArgument("-message"), message);
    EXPECT_EQ(HostArgument("-info"), "short");
    // Descriptors 3 and 4 carry the message and the info text. The list is the same for every
    // length, so even "short" travels in a file.
    EXPECT_EQ(Recorded("fds"), "0 1 2 3 4 ");
  }
}

TEST_F(HostProcess, ItemListOfAHundredThousandItems) {
  std::vector<std::string> items;
  for (int i = 0; i < 100000; ++i) {
    items.push_back("Účet " + std::to_string(i));
  }
  // The pointers are taken only once the list of strings is complete: growing the vector moves its
  // strings, and c_str() of a short string points into the string object itself.
  std::vector<const char*> pointers;
  for (const std::string& item : items) {
    pointers.push_back(item.c_str());
  }
  // The index goes both ways: 99999, the last item, is sent as the preselection and the host's
  // choice 54321 replaces it.
  unsigned int index = 99999;
  Answer(Protocol::SelectItemAnswer(54321, ""));
  ASSERT_EQ(Dialog::displaySelectItemDialog(pointers.data(), static_cast<unsigned>(pointers.size()), &index), 0);
  EXPECT_EQ(index, 54321U);
  EXPECT_EQ(HostArgument("-selectedItem"), "99999");
  const std::string list = OrvDialogs::Util().Base64Decode(HostArgument("-items"));
  EXPECT_NE(list.find("<string>Účet 99999</string>"), std::string::npos);
}

// The kernel applies its limit for one argument to each environment string too, so 140000
// characters make the exec fail before the host runs.
TEST_F(HostProcess, EnvironmentStringAboveTheKernelLimitIsAFailureThatNamesTheCause) {
  ::setenv("ORV_TEST_LARGE", std::string(140000, 'e').c_str(), 1);
  Answer(Protocol::MessageBoxAnswer(""));
  // The result is kept so that the variable can be removed before anything is checked; later hosts
  // started by this process would otherwise inherit it.
  const std::int64_t result = Dialog::displayMessage("Hi", nullptr, 0);
  ::unsetenv("ORV_TEST_LARGE");
  EXPECT_EQ(result, 7);
  const std::string log = NewLog();
  EXPECT_NE(log.find("Argument list too long"), std::string::npos) << log;
  EXPECT_NE(log.find("131072 bytes"), std::string::npos) << log;
  EXPECT_FALSE(HostRan());
}

TEST_F(HostProcess, InheritsOnlyStandardDescriptorsDefaultSigpipeAndEmptyMask) {
  const int leaked = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC on purpose
  // With a standard descriptor closed, open would return a number below 3, which the host is meant
  // to inherit, and the test would prove nothing.
  ASSERT_GE(leaked, 3);
  struct sigaction ignore {};
  // An ignored signal stays ignored across exec, and so does a blocked mask, whereas a handler is
  // reset. Both therefore have to be undone for the host explicitly.
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  ::sigaction(SIGPIPE, &ignore, &previous);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigset_t oldMask;
  ::pthread_sigmask(SIG_BLOCK, &usr1, &oldMask);

  Answer(Protocol::MessageBoxAnswer(""));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);

  ::pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
  ::close(leaked);
  EXPECT_EQ(Recorded("fds"), "0 1 2 3 ") << "and the message's file";
  EXPECT_EQ(Recorded("signals"), "SIGPIPE default, mask empty");
}

TEST_F(HostProcess, ManyCallsLeaveNoDescriptorAndNoChild) {
  Answer(Protocol::MessageBoxAnswer(""));
  // The baseline is taken after one complete call, so whatever a first call opens and keeps is not
  // counted as a leak.
  ASSERT_EQ(Dialog::displayMessage("warm-up", nullptr, 0), 0);
  const std::size_t before = OpenDescriptorCount();
  for (int i = 0; i < 1000; ++i) {
    // The calls rotate through a normal end, a status of 12 and the "signal" mode without an
    // answer, so cleanup is exercised on failing paths as well.
    switch (i % 3) {
      case 0:
        Answer(Protocol::MessageBoxAnswer(""));
        break;
      case 1:
        Answer(Protocol::MessageBoxAnswer(""), 12);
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
  // The encoded log is about 1.4 million characters, while a Linux pipe holds 64 KiB by default. A
  // caller that waited for the exit before reading would leave both sides waiting for each other.
  const std::string hostLog(1 << 20, 'L');
  Answer(Protocol::MessageBoxAnswer(Base64(hostLog)));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  EXPECT_EQ(NewLog(), "log z GUI aplikace: " + hostLog + " \n\n");
}

TEST_F(HostProcess, HostThatLeavesAProcessHoldingItsOutputDoesNotHangTheCall) {
  bool answer = false;
  // A surviving process that holds the output open keeps end-of-file from arriving, so the call
  // cannot depend on it to return.
  Answer(Protocol::YesNoDialogAnswer(true, ""), 0, "grandchild");
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
  EXPECT_TRUE(answer);
}

TEST_F(HostProcess, ReinsertCardCommandsReachTheRunningHost) {
  NoAnswer(0, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  EXPECT_EQ(HostProcesses().size(), 1U) << "the host runs while the window is open";
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(0), 0);
  // Only 0 and 1 are valid. Other values return 1 and send nothing, which the recorded input below
  // confirms.
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(2), 1);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(-1), 1);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 0);
  // The commands are recorded without separators: 1 sent "insert", 0 sent "remove", and the close
  // call sent "close".
  EXPECT_EQ(Recorded("stdin"), "ReinsertCard insertReinsertCard removeReinsertCard close");
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

// A window that never came up is no dialog to switch or close, whatever ran before it.
TEST_F(HostProcess, AfterAFailedReinsertCardShowSwitchAndCloseFindNoDialog) {
  const struct {
    const char* name;
    const char* appPath;
    const char* readerAndCard;
    std::int64_t result;
  } cases[] = {
      {"no host at the path", "/nonexistent/PromptHost", "Reader", 7},
      {"no reader text", FAKE_HOST_PATH, nullptr, 1},
      {"no path", "", "Reader", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous pass left its own path set, so the working one has to be restored before the
    // preparatory call.
    OrvDialogs::SetAppPath(FAKE_HOST_PATH);
    // Status 2 marks the earlier host: a close that still reached it would return 2 instead of 3.
    Answer(Protocol::MessageBoxAnswer(""), 2);
    ASSERT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 2);  // a launcher the switch could otherwise reach
    OrvDialogs::SetAppPath(c.appPath);
    MarkLog();
    EXPECT_EQ(Dialog::displayReinsertCardDialog(c.readerAndCard), c.result);
    EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 3);
    EXPECT_EQ(Dialog::closeReinsertCardDialog(), 3);
    const std::string log = NewLog();
    // Only the failed start, result 7, leaves a trace in the log. The rejected arguments, results
    // 1 and 9, leave none, nor do the switch and close that follow.
    const std::size_t traces = c.result == 7 ? 1 : 0;
    std::size_t found = 0;
    for (std::size_t at = log.find("Exception occured"); at != std::string::npos;
         at = log.find("Exception occured", at + 1)) {
      ++found;
    }
    EXPECT_EQ(found, traces) << log;
  }
}

// A window that does not close on the command is ended after a bound, and the call says so.
TEST_F(HostProcess, ReinsertCardThatDoesNotCloseIsEndedAfterTheBound) {
  NoAnswer(0, "hang");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 7);
  // The limit is well above the 10 s bound so that a slow machine does not fail the test, yet an
  // endless wait does.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_NE(NewLog().find("The re-insert-card window did not close within 10 s; its host was ended."),
            std::string::npos);
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

TEST_F(HostProcess, ReinsertCardStatusAboveEightIsAFailure) {
  NoAnswer(12, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  // The raw status 12 is not handed to the caller: it becomes 7, and only the log keeps the
  // number.
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 7);
  EXPECT_EQ(NewLog(), "Unknown error code number occured:12\n\n");
}

TEST_F(HostProcess, WritingToAHostThatHasEndedDoesNotEndTheCaller) {
  NoAnswer(5);
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  // Wait until the host has exited (it stays a zombie until the library reaps it).
  for (int i = 0; i < 500; ++i) {
    const auto children = ChildProcesses();
    // The state letter Z means the host has exited and closed its descriptors, so the commands
    // that follow have no reader. Polling lasts at most 500 x 10 ms, or 5 s.
    if (children.size() == 1 && children[0].ends_with(" Z")) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A command that nobody reads still returns 0; the host's end shows only in the status 5 from
  // close.
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(0), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 5);

  // Blocking or ignoring SIGPIPE around a write could leave a trace in the caller: a pending
  // signal, a changed mask or a changed action. Each is checked in turn.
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
  Answer(Protocol::MessageBoxAnswer(""), 2);
  ASSERT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 2);
  // After a dialog that ran to its end the switch returns 0, unlike the 3 that follows a failed
  // show.
  EXPECT_EQ(Dialog::switchTextReinsertCardDialog(1), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 2) << "the status of the most recent host";
}

TEST_F(HostProcess, NewDialogEndsAnAbandonedReinsertCardHost) {
  NoAnswer(0, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  // The first window is never closed, so starting the next dialog has to end and reap its host;
  // otherwise the child list below would not be empty.
  Answer(Protocol::MessageBoxAnswer(""));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

}  // namespace
