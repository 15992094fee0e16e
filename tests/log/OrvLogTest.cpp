/*
 * Checks the logging front end, from the choice of level to the record a logger receives. A level
 * function returns a stream object; the threshold and the installed logger decide whether it
 * collects text, and the record is delivered when that object ends. Enter gives a scope that
 * records entry and exit, or null when nothing is to be traced. Threshold and logger are global
 * state, so the fixture resets both after each test. The prefix tests need neither and call a
 * logger directly.
 */
#include "log/OrvLog.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "CapturingLogger.h"

namespace {

using OrvLog::LogLevel;
using Record = CapturingLogger::Record;
using testing::ElementsAre;
using testing::IsEmpty;

class OrvLogTest : public testing::Test {
 protected:
  // Each call installs a new logger, so Records() starts empty again. The loop over the thresholds
  // depends on this.
  void Install(LogLevel threshold) {
    OrvLog::SetLevel(threshold);
    // SetLogger takes ownership; the test keeps an observing pointer.
    m_capture = new CapturingLogger();
    OrvLog::SetLogger(m_capture);
  }
  std::vector<Record> Records() const { return m_capture->Records(); }
  // Removing the logger gives up its ownership, so m_capture must not be used after this point.
  // Without the reset, the next test would begin with this test's logger and threshold.
  void TearDown() override {
    OrvLog::SetLogger(nullptr);
    OrvLog::SetLevel(LogLevel::None);
  }

  CapturingLogger* m_capture = nullptr;
};

// The levels in reaching stand in the order in which the test logs them, because the comparison
// includes the order.
struct ThresholdCase {
  LogLevel threshold;
  std::vector<LogLevel> reaching;
};

TEST_F(OrvLogTest, ThresholdDecidesWhichLevelsReachTheLogger) {
  const ThresholdCase cases[] = {
      {LogLevel::None, {}},
      {LogLevel::Warning, {LogLevel::Fatal, LogLevel::Error, LogLevel::Warning}},
      {LogLevel::Info, {LogLevel::Fatal, LogLevel::Error, LogLevel::Warning, LogLevel::Info}},
      {LogLevel::All, {LogLevel::Fatal, LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug}},
  };
  for (const ThresholdCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.threshold));
    Install(c.threshold);
    // Each temporary stream ends at its semicolon, so its record is delivered before the next
    // statement runs.
    OrvLog::Fatal() << "f";
    OrvLog::Error() << "e";
    OrvLog::Warning() << "w";
    OrvLog::Info() << "i";
    OrvLog::Debug() << "d";
    // Sent under every threshold, All included, yet Secret is in none of the expected lists. The
    // text check in the loop also catches it arriving under another level.
    OrvLog::Secret() << "PIN 1234";
    std::vector<LogLevel> reached;
    for (const Record& r : Records()) {
      reached.push_back(r.first);
      EXPECT_NE(r.second, "PIN 1234");
    }
    EXPECT_EQ(reached, c.reaching);
  }
}

TEST_F(OrvLogTest, SecretNeverReachesALoggerButSecretScopesTrace) {
  Install(LogLevel::All);
  auto secret = OrvLog::Secret();
  EXPECT_FALSE(secret.ShouldLog());
  secret << "password";
  // Asking for the level at run time gives the same refusal as Secret(), and without a complaint,
  // since the records below hold only the two scope lines.
  EXPECT_FALSE(OrvLog::Dynamic(LogLevel::Secret).ShouldLog());
  {
    // The block ends the scope, so the exit line is recorded before the check. Unlike a stream, a
    // scope at this level does reach the logger.
    auto scope = OrvLog::Enter("src/x", 1, "F", LogLevel::Secret);
    EXPECT_NE(scope, nullptr);
  }
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Secret, "Entering function F at src/x:1"},
                                     Record{LogLevel::Secret, "Exiting function F at src/x:1"}));
}

TEST_F(OrvLogTest, InvalidThresholdIsRefusedWithAComplaint) {
  Install(LogLevel::Info);
  // 9 lies past All, which is 7. The threshold stays at Info, and the complaint is itself an Error
  // record that Info lets through.
  OrvLog::SetLevel(static_cast<LogLevel>(9));
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Error, "Invalid LogLevel specified: 9. blanketLevelsValid: true"}));
  // Comes after the check of the records, because a stream that may log leaves an empty record
  // when it ends, even if nothing was written to it.
  EXPECT_TRUE(OrvLog::Info().ShouldLog());
  EXPECT_FALSE(OrvLog::Debug().ShouldLog());
}

// None and All are accepted as thresholds but not as the level of a message or scope, hence
// "blanketLevelsValid: false" here and "true" when SetLevel complains.
TEST_F(OrvLogTest, BlanketLevelsAreNoMessageLevels) {
  Install(LogLevel::All);
  // The complaint is made once for this stream: asking ShouldLog and writing to it add no further
  // record.
  auto none = OrvLog::Dynamic(LogLevel::None);
  EXPECT_FALSE(none.ShouldLog());
  none << "dropped";
  EXPECT_EQ(OrvLog::Enter("f", 2, "g", LogLevel::All), nullptr);
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Error, "Invalid LogLevel specified: 0. blanketLevelsValid: false"},
                                     Record{LogLevel::Error, "Invalid LogLevel specified: 7. blanketLevelsValid: false"}));
}

// The complaint has level Error, which a threshold of Fatal holds back like any other Error
// record.
TEST_F(OrvLogTest, ComplaintIsSubjectToTheThreshold) {
  Install(LogLevel::Fatal);
  OrvLog::SetLevel(static_cast<LogLevel>(200));
  EXPECT_THAT(Records(), IsEmpty());
}

TEST_F(OrvLogTest, EachStreamIsOneRecordEvenWhenEmpty) {
  Install(LogLevel::Debug);
  // std::endl only adds a newline to the text. The record ends with the stream object, so "next"
  // still belongs to it.
  OrvLog::Info() << "count " << 3 << ' ' << std::hex << 255 << std::endl << "next";
  { auto empty = OrvLog::Debug(); }
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Info, "count 3 ff\nnext"}, Record{LogLevel::Debug, ""}));
}

TEST_F(OrvLogTest, TextsAndJsonValuesComeOutAsTheStreamWritesThem) {
  Install(LogLevel::Info);
  const nlohmann::json value = {{"name", "SetText"}, {"id", 1}, {"text", "\u010cekejte \"&\""}};
  const char* const pointer = "p";
  OrvLog::Info() << "Fn id: " << value << ' ' << std::string("s") << pointer;
  // A width set by a manipulator makes the stream operator indent a JSON value and pad a text.
  OrvLog::Info() << std::setw(2) << value << std::setw(4) << "t";
  // The expected text comes from a standard stream given the same manipulators, so the test asks
  // for equal behaviour and not for a layout written out by hand.
  std::ostringstream indented;
  indented << std::setw(2) << value << std::setw(4) << "t";
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Info, "Fn id: " + value.dump() + " sp"},
                                     Record{LogLevel::Info, indented.str()}));
  // Makes sure that the width had an effect, as otherwise the comparison above would prove nothing
  // about indenting.
  EXPECT_NE(indented.str().find('\n'), std::string::npos) << "the width indents";
}

struct Expensive {
  bool* formatted;
};
// Reports through the pointer because the value itself arrives as const. The test can then tell
// whether a suppressed message still ran its formatting.
std::ostream& operator<<(std::ostream& out, const Expensive& value) {
  *value.formatted = true;
  return out;
}

TEST_F(OrvLogTest, SuppressedMessagesAreNotFormatted) {
  Install(LogLevel::Error);
  bool formatted = false;
  OrvLog::Warning() << Expensive{&formatted};
  EXPECT_FALSE(formatted);
  OrvLog::Error() << Expensive{&formatted};
  EXPECT_TRUE(formatted);
}

// Counts how often it is formatted.
struct Formatted {
  int* count;
};
std::ostream& operator<<(std::ostream& stream, const Formatted& value) {
  ++*value.count;
  return stream << "formatted";
}

TEST_F(OrvLogTest, SuppressedMessagesFormatNothingAndLoggedOnesComeOutWhole) {
  Install(LogLevel::Warning);
  int count = 0;
  OrvLog::Info() << "value " << Formatted{&count} << std::hex << 255;
  OrvLog::Secret() << Formatted{&count};
  EXPECT_EQ(count, 0);
  // The trailing std::endl stays in the record, which is why the expected text ends with a
  // newline.
  OrvLog::Warning() << "value " << Formatted{&count} << ' ' << std::hex << 255 << std::endl;
  EXPECT_EQ(count, 1);
  // A stream moved away from logs once, from where it went.
  {
    auto first = OrvLog::Error();
    first << "moved";
    // second is destroyed before first, so it delivers "moved on" and the emptied first must then
    // add nothing.
    auto second = std::move(first);
    second << " on";
  }
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Warning, "value formatted ff\n"},
                                     Record{LogLevel::Error, "moved on"}));
}

// Even the widest threshold has no effect without a logger: streams refuse and Enter returns null.
TEST_F(OrvLogTest, NoLoggerMakesStreamsInert) {
  OrvLog::SetLevel(LogLevel::All);
  EXPECT_FALSE(OrvLog::HasSetLogger());
  EXPECT_FALSE(OrvLog::Fatal().ShouldLog());
  EXPECT_EQ(OrvLog::Enter("f", 1, "g", LogLevel::Info), nullptr);
}

TEST_F(OrvLogTest, ScopeWritesExitAlsoWhileUnwinding) {
  Install(LogLevel::Info);
  // Debug lies beyond the Info threshold, so no scope is made and neither line of this call
  // appears in the records.
  EXPECT_EQ(OrvLog::Enter("src/Server/Server", 107, "HandleIncoming", LogLevel::Debug), nullptr);
  try {
    auto scope = OrvLog::Enter("src/Server/Server", 107, "HandleIncoming", LogLevel::Info);
    // The scope is destroyed while the exception leaves the block, so its exit line is written
    // before the handler is entered.
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_THAT(Records(), ElementsAre(Record{LogLevel::Info, "Entering function HandleIncoming at src/Server/Server:107"},
                                     Record{LogLevel::Info, "Exiting function HandleIncoming at src/Server/Server:107"}));
}

TEST_F(OrvLogTest, ReplacedLoggerServesLiveStreamsAndThenDies) {
  // Install is not used because the test handles two loggers itself. m_capture stays null here, so
  // Records() cannot be called.
  OrvLog::SetLevel(LogLevel::Info);
  std::atomic<bool> oldDestroyed = false;
  auto* old = new CapturingLogger(&oldDestroyed);
  OrvLog::SetLogger(old);
  {
    auto stream = OrvLog::Info();
    // The stream keeps the logger that was installed when it was created. That keeps old alive
    // after the replacement; once the block ends, the pointer must not be used.
    stream << "late";
    OrvLog::SetLogger(new CapturingLogger());
    EXPECT_TRUE(OrvLog::HasSetLogger());
    EXPECT_FALSE(oldDestroyed);
    EXPECT_THAT(old->Records(), IsEmpty());
    OrvLog::Info() << "to the new one";
    EXPECT_THAT(old->Records(), IsEmpty());
    // The old logger still has to receive "late" when the stream ends.
    EXPECT_FALSE(oldDestroyed);
  }
  EXPECT_TRUE(oldDestroyed);
}

// Values past All are printed with their number, so a wrong cast can be recognised in the output.
TEST(OrvLogLevel, NamesAndUnknownValues) {
  const std::pair<int, const char*> names[] = {{0, "None"},   {1, "Fatal"}, {2, "Error"},
                                               {3, "Warning"}, {4, "Info"},  {5, "Debug"},
                                               {6, "Secret"},  {7, "All"},   {8, "Unknown (8)"},
                                               {255, "Unknown (255)"}};
  for (const auto& [value, name] : names) {
    std::ostringstream out;
    out << static_cast<LogLevel>(value);
    EXPECT_EQ(out.str(), name);
  }
}

// Groups by single digits, so a year written with this locale would come out as 2'0'3'0 and fail
// the pattern.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return '\''; }
  std::string do_grouping() const override { return "\1"; }
};

TEST(OrvLogPrefix, HasFixedWidthFieldsInTheClassicLocale) {
  // A global locale with digit grouping must not leak into the prefix.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
  CapturingLogger logger;
  // The three flags switch on, in this order, the time, the process and thread ids, and the level
  // name.
  const std::string full = logger.MakePrefix(LogLevel::Warning, true, true, true);
  const std::string unknown = logger.MakePrefix(static_cast<LogLevel>(8), false, false, true);
  const std::string threadOnly = logger.MakePrefix(LogLevel::Info, false, true, false);
  const std::string nothing = logger.MakePrefix(LogLevel::Info, false, false, false);
  std::locale::global(previous);

  EXPECT_THAT(full, testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]{3} \[[0-9]+-[0-9]+\] Warning: )"));
  EXPECT_EQ(unknown, "Unknown (8): ");
  EXPECT_EQ(threadOnly, "[" + std::to_string(::getpid()) + "-" + std::to_string(::gettid()) + "] ");
  EXPECT_EQ(nothing, "");
}

// Has to be called on the thread and in the process whose ids are wanted, since both are read at
// the time of the call.
std::string OwnIds() { return "[" + std::to_string(::getpid()) + "-" + std::to_string(::gettid()) + "] "; }

TEST(OrvLogPrefix, NamesTheThreadThatLogsAndAForkedChildsOwnIds) {
  CapturingLogger logger;
  EXPECT_EQ(logger.MakePrefix(LogLevel::Info, false, true, false), OwnIds());
  std::string other;
  std::string otherExpected;
  // Both strings are made on the new thread, and join makes them readable here. Ids remembered
  // once for the whole process would fail the comparison.
  std::thread([&] {
    other = logger.MakePrefix(LogLevel::Info, false, true, false);
    otherExpected = OwnIds();
  }).join();
  EXPECT_EQ(other, otherExpected);
  EXPECT_NE(other, OwnIds());

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The parent has already made a prefix on this thread, so ids kept from that call would be
  // copied into the child and show up there as "n".
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string seen = logger.MakePrefix(LogLevel::Info, false, true, false) == OwnIds() ? "y" : "n";
    // The child ends with _exit, so it neither returns into the test run nor flushes output
    // buffers copied from the parent.
    const ssize_t written = ::write(ends[1], seen.data(), 1);
    ::_exit(written == 1 ? 0 : 1);
  }
  // The parent closes its own write end before reading. If the child died without writing, read
  // then returns 0 instead of blocking.
  ASSERT_GT(child, 0);
  ::close(ends[1]);
  char seen = 0;
  EXPECT_EQ(::read(ends[0], &seen, 1), 1);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(seen, 'y');
}

// std::bad_weak_ptr is what shared_from_this throws for an object that no shared_ptr owns, such as
// this one on the stack.
TEST(OrvLogScope, LoggerNotOwnedBySharedPointerCannotTrace) {
  CapturingLogger onStack;
  EXPECT_THROW(onStack.Enter("f", 1, "g", LogLevel::Info), std::bad_weak_ptr);
}

}  // namespace
