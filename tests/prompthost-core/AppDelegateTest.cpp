// Standard-input commands: the listener hands over each read as it came, and the delegate splits the reads
// into commands for the open window.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "HostLogFixture.h"
#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/StdinCommands.h"
#include "prompthost-core/StdinListener.h"

namespace {

using namespace PromptHost;
using namespace std::chrono_literals;

// Appends every call to one string, so a comparison covers the order and the number of calls as
// well as their kind.
class RecordingController : public OpenWindow {
 public:
  void closeWindow() override { calls += "close;"; }
  void setIsRemoveAction(bool isRemoveAction) override { calls += isRemoveAction ? "remove;" : "insert;"; }
  std::string calls;
};

class Delegate : public HostLogFixture {
 protected:
  RecordingController controller;
  // Declared after the controller and therefore destroyed before it, so the window pointer it
  // holds does not outlive the window.
  AppDelegate delegate;
};

TEST_F(Delegate, CommandsForTheWindow) {
  delegate.setWindow(&controller);
  for (const char* command : {"ReinsertCard insert", "ReinsertCard remove", "ReinsertCard close"}) {
    delegate.stdinDataAvailable(command);
  }
  EXPECT_EQ(controller.calls, "insert;remove;close;");
  EXPECT_EQ(Logged(),
            "Přijatý řetězec: ReinsertCard insert\nPřijatý řetězec: ReinsertCard remove\n"
            "Přijatý řetězec: ReinsertCard close\n");
}

TEST_F(Delegate, AnythingElseIsLoggedAndIgnored) {
  // Near misses: a trailing newline, a different case, an unknown verb and a missing first word.
  // Commands must match exactly.
  for (const char* text : {"ReinsertCard insert\n", "reinsertcard close", "ReinsertCard open", "insert"}) {
    // Begins a new log for each text, because the expected log below holds only the two lines of
    // that text.
    HostLogFixture::SetUp();
    AppDelegate fresh;
    fresh.setWindow(&controller);
    fresh.stdinDataAvailable(text);
    EXPECT_EQ(Logged(), std::string("Přijatý řetězec: ") + text + "\nPřijat neznámý řetězec: " + text + "\n");
  }
  // Not valid UTF-8: 0xC3 opens a two-byte sequence that "(" cannot continue.
  delegate.stdinDataAvailable("\xC3(");
  EXPECT_EQ(controller.calls, "");
}

// Commands written back to back arrive in one read, and one command may arrive in pieces: each command
// reaches the window once, in order, as soon as it is whole.
TEST_F(Delegate, ReadsAreSplitIntoCommands) {
  // callsAfterEachRead is cumulative: each entry holds all calls so far, not only those caused by
  // that read.
  struct Case {
    std::vector<std::string> reads;
    std::vector<std::string> callsAfterEachRead;
  };
  // A piece runs up to the next "ReinsertCard", and an ending that may begin a command waits for
  // the next read. "ReinsertCard insertReins" thus gives "insert" at once and keeps "Reins", which
  // "ertCard close" completes. In "ReinsertCard insertjunkReinsertCard remove" the first piece is
  // "ReinsertCard insertjunk", which is no command, so only "remove" reaches the window.
  const Case cases[] = {
      {{"ReinsertCard insertReinsertCard close"}, {"insert;close;"}},
      {{"ReinsertCard removeReinsertCard insertReinsertCard close"}, {"remove;insert;close;"}},
      {{"ReinsertCard ins", "ert"}, {"", "insert;"}},
      {{"ReinsertCard insertReins", "ertCard close"}, {"insert;", "insert;close;"}},
      {{"ReinsertCard", " close"}, {"", "close;"}},
      {{"R", "einsertCard remove", "ReinsertCard insert"}, {"", "remove;", "remove;insert;"}},
      {{"junkReinsertCard close"}, {"close;"}},
      {{"ReinsertCard insertjunkReinsertCard remove"}, {"remove;"}},
      {{"ReinsertCard insert\nReinsertCard close"}, {"close;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reads));
    RecordingController window;
    // A delegate carries unfinished text from read to read, so each case needs its own.
    AppDelegate fresh;
    fresh.setWindow(&window);
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      fresh.stdinDataAvailable(c.reads[i]);
      EXPECT_EQ(window.calls, c.callsAfterEachRead[i]) << "after read " << i;
    }
  }
}

TEST(StdinCommands, TextsThatCanBeNoCommandComeOutWhole) {
  // The calls below build on each other, because the object keeps the held-back ending between
  // them.
  StdinCommands commands;
  // "Re" is held back, as a command could begin with it.
  EXPECT_EQ(commands.Take("ReinsertCard insertRe"), std::vector<std::string>{"ReinsertCard insert"});
  EXPECT_EQ(commands.Take("move"), std::vector<std::string>{"Remove"}) << "\"Remove\" can begin no command";
  // "xyz" comes out at once while "R" waits, and the next read turns it into a whole command.
  EXPECT_EQ(commands.Take("xyzR"), std::vector<std::string>{"xyz"});
  EXPECT_EQ(commands.Take("einsertCard close"), std::vector<std::string>{"ReinsertCard close"});
  EXPECT_EQ(commands.Take(""), std::vector<std::string>{});
}

TEST_F(Delegate, EndOfInputAndMissingWindowChangeNothing) {
  delegate.stdinDataAvailable("ReinsertCard close");  // no window yet
  delegate.setWindow(&controller);
  // nullopt stands for the end of input. It is not logged, and setting a window beforehand does
  // not replay the command that arrived without one.
  delegate.stdinDataAvailable(std::nullopt);
  EXPECT_EQ(controller.calls, "");
  EXPECT_EQ(Logged(), "Přijatý řetězec: ReinsertCard close\n");
}

TEST_F(Delegate, TerminationReportsTheLastError) {
  EXPECT_EQ(delegate.applicationWillTerminate(), 0);
  delegate.setLastError(8);
  EXPECT_EQ(delegate.applicationWillTerminate(), 8);
  EXPECT_EQ(Logged(),
            "applicationWillTerminate out with return code: 0\napplicationWillTerminate out with return code: 8\n");
}

// Collects what the listener hands over, from its thread.
class Received {
 public:
  void Add(std::optional<std::string> data) {
    const std::lock_guard lock(m_mutex);
    m_reads.push_back(std::move(data));
    m_changed.notify_all();
  }
  // Returns once count reads have arrived or after five seconds, so the caller must check the
  // size. The predicate covers reads that came before the wait, and the result is copied under the
  // lock because the listener's thread may still add to it.
  std::vector<std::optional<std::string>> WaitFor(std::size_t count) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, 5s, [&] { return m_reads.size() >= count; });
    return m_reads;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::optional<std::string>> m_reads;
};

struct Pipe {
  // A constructor cannot use gtest's ASSERT macros, which return from the function, hence EXPECT.
  Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
  ~Pipe() {
    CloseWriteEnd();
    ::close(fds[0]);
  }
  void Write(const std::string& text) const { EXPECT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size())); }
  void CloseWriteEnd() {
    if (fds[1] >= 0) {
      ::close(fds[1]);
      // Marks the end as closed, so that the destructor does not close the same number again after
      // it may have been reused.
      fds[1] = -1;
    }
  }
  int fds[2] = {-1, -1};
};

TEST(StdinListener, HandsOverEachReadThenTheEnd) {
  Pipe input;
  Received received;
  // Declared last and so destroyed first: the callback uses received, and the listener reads from
  // the pipe.
  const StdinListener listener(input.fds[0], [&](std::optional<std::string> data) { received.Add(std::move(data)); });
  input.Write("ReinsertCard remove");
  // Waiting before the next write matters, since two writes made back to back could be returned by
  // a single read.
  ASSERT_EQ(received.WaitFor(1).size(), 1U);
  input.Write("ReinsertCard insert");
  ASSERT_EQ(received.WaitFor(2).size(), 2U);
  // With the write end closed the reader meets the end of input, which is handed over as nullopt.
  input.CloseWriteEnd();
  const auto reads = received.WaitFor(3);
  ASSERT_EQ(reads.size(), 3U);
  EXPECT_EQ(reads[0], std::optional<std::string>("ReinsertCard remove"));
  EXPECT_EQ(reads[1], std::optional<std::string>("ReinsertCard insert"));
  EXPECT_EQ(reads[2], std::nullopt);
}

TEST(StdinListener, StopsWhenDestroyedWhileInputStaysOpen) {
  Pipe input;
  Received received;
  {
    // The listener is destroyed while the write end is open, so its destructor must not depend on
    // the input ending.
    const StdinListener listener(input.fds[0], [&](std::optional<std::string> data) { received.Add(std::move(data)); });
  }
  input.Write("late");
  // A count of 0 is met at once, so this does not wait. Empty also means that destruction hands
  // over no end marker.
  EXPECT_TRUE(received.WaitFor(0).empty()) << "nothing is handed over after the listener is gone";
}

}  // namespace
