// Hosts that fail the library: killed in the middle of a dialog, writing megabytes of garbage, closing
// their output but running on. Every call ends with a status, leaves nothing behind and leaves the
// caller's signal disposition and mask as they were.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "FakeHostFixture.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;
using namespace std::chrono_literals;

// Sets the fake host to misbehave, makes an ordinary dialog call, and checks the returned status,
// the output variable, the log and the remaining child processes. The library runs the host under
// a keeper process, so the host is a grandchild of the test and the keeper its child. Tests that
// kill either one do so from a second thread, since the dialog call blocks the first. That thread
// polls for the process and must be joined before the test goes on.
class HostFault : public Fixture {};

TEST_F(HostFault, HostKilledMidDialogGivesSevenPromptlyWithALogLine) {
  NoAnswer(0, "hang");
  std::thread killer([] {
    // Gives up after about ten seconds (1000 rounds of 10 ms), so the thread ends even if no host
    // appears.
    for (int i = 0; i < 1000; ++i) {
      const std::vector<std::string> hosts = HostProcesses();
      if (hosts.size() == 1) {
        std::this_thread::sleep_for(100ms);  // the dialog is up
        ::kill(std::stoi(hosts[0]), SIGKILL);
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
  });
  // Starts as true so that a failing call that cleared it would be noticed.
  bool answer = true;
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t status = Dialog::displayConfirmDialog("Q", nullptr, 0, &answer);
  const auto took = std::chrono::steady_clock::now() - start;
  killer.join();
  EXPECT_EQ(status, 7);
  EXPECT_LT(took, 10s) << "the call must end with its host, not hang";
  // 137 is 128 + 9, the usual form for a process ended by SIGKILL. The comparison is exact, so any
  // further log line fails.
  EXPECT_EQ(NewLog(), "Unknown error code number occured:137\n\n");
  EXPECT_TRUE(answer) << "no output on failure";
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

// Killing the keeper that waits for the host takes the host with it and loses the exit status: a complete
// answer still counts, and without one the call fails. Nothing is left behind either way.
TEST_F(HostFault, KilledKeeperLosesTheStatusButNotACompleteAnswer) {
  const struct {
    const char* name;
    bool answered;
    std::int64_t result;
    bool answer;
    const char* logLine;
  } cases[] = {
      {"answered", true, 0, true, "The host's exit status was lost; its answer is taken as it is.\n"},
      {"not answered", false, 7, false, "The host's exit status was lost, and it gave no answer.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.answered) {
      Answer(WithLog("YesNoDialog yes"), 0, "hang");
    } else {
      NoAnswer(0, "hang");
    }
    std::thread killer([this] {
      for (int i = 0; i < 1000; ++i) {
        const std::vector<std::string> keepers = ChildProcesses();
        // The fake host creates "waiting" after writing its answer, so in the answered case the
        // keeper is not killed before the answer is out.
        if (keepers.size() == 1 && HostProcesses().size() == 1 && std::filesystem::exists(m_dir / "waiting")) {
          ::kill(std::stoi(keepers[0]), SIGKILL);
          return;
        }
        std::this_thread::sleep_for(10ms);
      }
    });
    // Starts as false, so only the answered case can turn it to true.
    bool answer = false;
    EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), c.result);
    killer.join();
    EXPECT_EQ(answer, c.answer);
    const std::string log = NewLog();
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
    EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
  }
}

TEST_F(HostFault, TenMegabytesOfGarbageAreRefused) {
  // The fixed seed gives the same bytes in every run.
  std::mt19937 random(11);
  std::string noise(10 << 20, '\0');
  for (char& byte : noise) {
    byte = static_cast<char>(random());
  }
  const struct {
    const char* name;
    std::string answer;
    const char* logLine;
  } cases[] = {
      {"random bytes", noise, "Chybná odpověď od SelectItem okna.\n"},
      {"an index of ten million digits", "SelectItem -selectedItem " + std::string(10 << 20, '7') + " -log ",
       "Index vybrané položky neodpovídá obsahu seznamu\n"},
  };
  const char* items[] = {"a", "b"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(c.answer);
    unsigned int index = 1;
    EXPECT_EQ(Dialog::displaySelectItemDialog(items, 2, &index), 7);
    // The refused answer leaves the caller's index at its initial value.
    EXPECT_EQ(index, 1U);
    EXPECT_NE(NewLog().find(c.logLine), std::string::npos);
  }
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

TEST_F(HostFault, HostThatClosesItsOutputAndRunsOnEndsTheCallWhenItEnds) {
  // The fake host closes its output, sleeps for a second and then exits, so the end of output
  // comes well before the end of the process.
  NoAnswer(0, "closed-output");
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 7) << "no answer";
  EXPECT_TRUE(HostRan());
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>()) << "the host was waited for";

  // With the same missing answer, exit status 0 gives 7 but exit status 4 is passed on.
  NoAnswer(4, "closed-output");
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 4) << "its exit status counts";
}

// Does nothing; its address lets the test recognise its own handler.
void CustomPipeHandler(int) {}

TEST_F(HostFault, CallerSignalDispositionAndMaskStayAsTheyWere) {
  struct sigaction custom {};
  custom.sa_handler = &CustomPipeHandler;
  custom.sa_flags = SA_RESTART;
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGPIPE, &custom, &previous), 0);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigset_t previousMask;
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);
  // Read back after blocking SIGUSR2, so it also holds whatever was blocked before the test.
  sigset_t expectedMask;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &expectedMask);

  const auto expectUnchanged = [&](const char* after) {
    SCOPED_TRACE(after);
    struct sigaction now {};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, &CustomPipeHandler);
    EXPECT_EQ(now.sa_flags & SA_RESTART, SA_RESTART);
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    // sigset_t has no comparison operator, so the signals are compared one by one.
    for (int sig = 1; sig < NSIG; ++sig) {
      EXPECT_EQ(sigismember(&mask, sig), sigismember(&expectedMask, sig)) << "signal " << sig;
    }
  };

  Answer(Protocol::MessageBoxAnswer(""));
  Dialog::displayMessage("Hi", nullptr, 0);
  expectUnchanged("an answered dialog");
  Answer(Protocol::MessageBoxAnswer(""), 12);
  Dialog::displayMessage("Hi", nullptr, 0);
  expectUnchanged("an unknown exit status");
  NoAnswer(0, "signal");
  Dialog::displayMessage("Hi", nullptr, 0);
  expectUnchanged("a host ended by a signal");
  // This host exits at once with status 5, yet opening the window still returns 0, which leaves an
  // open dialog whose host is gone.
  NoAnswer(5);
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader"), 0);
  std::this_thread::sleep_for(200ms);  // the host has ended: commands go to a closed pipe
  Dialog::switchTextReinsertCardDialog(1);
  expectUnchanged("a command to an ended host");
  Dialog::closeReinsertCardDialog();
  expectUnchanged("closing an ended host");

  ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
