// Callers unlike our own tests: without standard descriptors, with a SIGCHLD handler that reaps every
// child or an ignored SIGCHLD, and with two threads calling at once. Every call is answered as usual.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Certificates.h"
#include "FakeHostFixture.h"
#include "dialogs-lib/OrvGUIDialogs.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;

class CallerConditions : public Fixture {
 protected:
  // The answer for one window, whatever the other windows answer.
  void AnswerFor(const std::string& window, const std::string& answer, int status = 0) {
    std::ofstream(m_dir / ("answer." + window), std::ios::binary) << answer;
    std::ofstream(m_dir / ("status." + window)) << status;
  }
};

// In a child process, so that this one keeps its descriptors: the caller closes the listed ones, asks a
// question and ends with 0 when it was answered "yes".
TEST_F(CallerConditions, CallerWithoutStandardDescriptors) {
  const struct {
    const char* name;
    std::vector<int> closed;
  } cases[] = {{"no input", {0}}, {"no output", {1}}, {"no error", {2}}, {"none of the three", {0, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(Protocol::YesNoDialogAnswer(true, ""));
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
      for (const int fd : c.closed) {
        ::close(fd);
      }
      bool answer = false;
      const std::int64_t status = OGD_YesNoDialog("Sign?", nullptr, 0, &answer);
      ::_exit(status == 0 && answer ? 0 : 1);
    }
    int waitStatus = 0;
    ASSERT_EQ(::waitpid(caller, &waitStatus, 0), caller);
    EXPECT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) << "status " << waitStatus;
    const std::string standard = Recorded("std");
    EXPECT_TRUE(standard.starts_with("pipe:[")) << standard;
    EXPECT_NE(standard.find("\npipe:["), std::string::npos) << standard;
    const bool errorClosed = std::find(c.closed.begin(), c.closed.end(), 2) != c.closed.end();
    if (errorClosed) {
      EXPECT_TRUE(standard.ends_with("\n/dev/null\n")) << standard;
    } else {
      EXPECT_FALSE(standard.ends_with("\nclosed\n")) << standard;
    }
  }
}

// The mix of windows and statuses a signing client sees, with what each call must return.
struct Call {
  const char* window;
  std::string answer;
  int status;
  std::int64_t result;
  bool flag;  // the answer or the decision
};

std::vector<Call> Calls() {
  return {{"YesNoDialog", Protocol::YesNoDialogAnswer(true, ""), 0, 0, true},
          {"YesNoDialog", Protocol::YesNoDialogAnswer(false, ""), 0, 0, false},
          {"SignatureConfirm", Protocol::SignatureConfirmAnswer(true, 1, ""), 0, 0, true},
          {"SignatureConfirm", Protocol::SignatureConfirmAnswer(true, 1, ""), 5, 5, false},
          {"MessageBox", Protocol::MessageBoxAnswer(""), 8, 8, false}};
}

std::int64_t Make(const Call& call, bool& flag) {
  flag = false;
  if (std::string(call.window) == "YesNoDialog") {
    return OGD_YesNoDialog("Q", nullptr, 0, &flag);
  }
  if (std::string(call.window) == "SignatureConfirm") {
    const auto certs = ThreeCertificates();
    unsigned int index = 0;
    return OGD_ConfirmSignature(certs.data(), 3, &index, "data", nullptr, "SHA-256", "00", &flag);
  }
  return OGD_MessageBox("M", nullptr, 0);
}

std::atomic<int> g_reaped{0};

void ReapEveryChild(int) {
  const int saved = errno;
  int status = 0;
  while (::waitpid(-1, &status, WNOHANG) > 0) {
    ++g_reaped;
  }
  errno = saved;
}

TEST_F(CallerConditions, SigchldHandledOrIgnoredByTheCaller) {
  struct sigaction previous {};
  ::sigaction(SIGCHLD, nullptr, &previous);
  struct sigaction reaping {};
  reaping.sa_handler = &ReapEveryChild;
  reaping.sa_flags = SA_RESTART;
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  for (const auto& [name, action] : {std::pair{"a handler that reaps every child", reaping},
                                     std::pair{"SIGCHLD ignored", ignoring}}) {
    SCOPED_TRACE(name);
    g_reaped = 0;
    ASSERT_EQ(::sigaction(SIGCHLD, &action, nullptr), 0);
    // The caller's own children come and go meanwhile, so that its handler runs while the dialogs wait.
    std::atomic<bool> done{false};
    std::thread others([&] {
      while (!done) {
        if (const pid_t child = ::fork(); child == 0) {
          ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    const std::vector<Call> calls = Calls();
    for (int i = 0; i < 20; ++i) {
      const Call& call = calls[static_cast<std::size_t>(i) % calls.size()];
      SCOPED_TRACE(std::to_string(i) + " " + call.window + " " + call.answer);
      Answer(call.answer, call.status);
      bool flag = false;
      EXPECT_EQ(Make(call, flag), call.result);
      EXPECT_EQ(flag, call.flag);
    }
    done = true;
    others.join();
    ::sigaction(SIGCHLD, &previous, nullptr);
    if (action.sa_handler != SIG_IGN) {
      EXPECT_GT(g_reaped.load(), 0) << "the handler ran";
    }
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  }
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

// Two threads of a client each make their calls; the second call waits for the first.
TEST_F(CallerConditions, TwoThreadsCallingAtOnce) {
  AnswerFor("YesNoDialog", Protocol::YesNoDialogAnswer(true, ""));
  AnswerFor("MessageBox", Protocol::MessageBoxAnswer(Base64("hlášení")));
  std::atomic<int> failures{0};
  std::thread questions([&] {
    for (int i = 0; i < 50; ++i) {
      bool answer = false;
      if (OGD_YesNoDialog("Q", nullptr, i % 2, &answer) != 0 || !answer) {
        ++failures;
      }
    }
  });
  std::thread messages([&] {
    for (int i = 0; i < 50; ++i) {
      const char* log = nullptr;
      if (OGD_SetLanguage(static_cast<unsigned>(i % 3)) != 0 || OGD_MessageBox("M", nullptr, i % 3) != 0 ||
          OGD_GetLog(&log) != 0 || log == nullptr) {
        ++failures;
      }
    }
  });
  questions.join();
  messages.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(ChildProcesses(), std::vector<std::string>());
}

}  // namespace
