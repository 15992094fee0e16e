// The process entry of OrvSignerDlg as a client meets it: arguments, exit statuses, standard error, the
// log file, and the ways serving ends.
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Environment.h"
#include "LocaleEnvironment.h"
#include "ServerProcess.h"

using namespace signerdlgtest;
using namespace std::chrono_literals;

namespace {

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const char* kCreateBusy =
    R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog","args":[]})";

struct RefusedStart {
  const char* name;
  std::vector<std::string> arguments;  // "LOG" stands for a fresh log path
  int status;
  std::string errorText;
};

class RefusedStartTest : public testing::TestWithParam<RefusedStart> {};

}  // namespace

TEST_P(RefusedStartTest, WritesOneLineAndServesNothing) {
  const std::string log = FreshLogPath();
  std::vector<std::string> arguments = GetParam().arguments;
  for (std::string& argument : arguments) {
    if (argument == "LOG") argument = log;
    if (argument == "SCHEMAS") argument = ProductSchemasDir();
  }
  ServerProcess server(arguments);
  EXPECT_EQ(server.Wait(), GetParam().status);
  EXPECT_EQ(server.ErrorText(), GetParam().errorText);
  EXPECT_EQ(server.ReadToEnd(), "");
  EXPECT_FALSE(FileExists(log));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedStartTest,
    testing::Values(
        RefusedStart{"None", {}, 3, "Expects 3 arguments, got 1\n"},
        RefusedStart{"Two", {"7", "SCHEMAS"}, 3, "Expects 3 arguments, got 3\n"},
        RefusedStart{"Four", {"7", "SCHEMAS", "LOG", "extra"}, 3, "Expects 3 arguments, got 5\n"},
        RefusedStart{"LevelNotANumber",
                     {"verbose", "SCHEMAS", "LOG"},
                     2,
                     "OrvSignerDlg: the log threshold must be a decimal integer, got \"verbose\"\n"},
        RefusedStart{"LevelEmpty", {"", "SCHEMAS", "LOG"}, 2,
                     "OrvSignerDlg: the log threshold must be a decimal integer, got \"\"\n"},
        RefusedStart{"LevelTooLarge",
                     {"99999999999", "SCHEMAS", "LOG"},
                     2,
                     "OrvSignerDlg: the log threshold must be a decimal integer, got \"99999999999\"\n"},
        RefusedStart{"LogInMissingFolder",
                     {"7", "SCHEMAS", "/nonexistent-folder/signerdlg.log"},
                     2,
                     "OrvSignerDlg: cannot open the log file \"/nonexistent-folder/signerdlg.log\"\n"}),
    [](const auto& info) { return info.param.name; });

TEST(ProcessEntry, InputClosedAtOnceEndsWithStatusZero) {
  const std::string log = FreshLogPath();
  ServerProcess server(ServerArguments(log));
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.ReadToEnd(), "");
  EXPECT_EQ(ReadFile(log).find("Error:"), std::string::npos) << ReadFile(log);
}

TEST(ProcessEntry, SchemasWithoutTheEnvelopeSchemaEndWithOneErrorRecord) {
  const std::string log = FreshLogPath();
  ServerProcess server({"7", ORV_TEST_TMP_DIR, log});
  server.Write(kCreateBusy);
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.ReadToEnd(), "");
  const std::string text = ReadFile(log);
  EXPECT_NE(text.find("Error: Process ending with exception: "), std::string::npos) << text;
  EXPECT_NE(text.find("messages/Message.json"), std::string::npos) << text;
}

TEST(ProcessEntry, AThresholdWithSignAndTrailingTextIsTakenAsItsNumber) {
  // "+2x" is Error: the creation's Info records stay out of the log.
  const std::string log = FreshLogPath();
  {
    ServerProcess server({"+2x", ProductSchemasDir(), log});
    EXPECT_EQ(server.Exchange(kCreateBusy).at("result").at("value"), 1);
    server.CloseInput();
    EXPECT_EQ(server.Wait(), 0);
  }
  EXPECT_TRUE(FileExists(log));
  EXPECT_EQ(ReadFile(log).find("Info:"), std::string::npos);
}

TEST(ProcessEntry, WithoutADisplayEndsWithStatusOneWhileTheInputIsStillOpen) {
  const std::string log = FreshLogPath();
  ServerProcess server(ServerArguments(log), std::vector<std::string>{"PATH=/usr/bin:/bin"});
  EXPECT_EQ(server.Wait(10s), 1);
  EXPECT_NE(ReadFile(log).find("Error: The window toolkit failed to start"), std::string::npos);
}

TEST(ProcessEntry, InputEndingWhileDialogsAreShownEndsCleanly) {
  const std::string log = FreshLogPath();
  ServerProcess server(ServerArguments(log));
  server.Write(kCreateBusy);
  server.Write(R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})");
  server.Write(R"({"type":"Request","reqId":3,"request":"CreateClassInstance","class":"MultistepProgressDialog",)"
               R"("args":[{"type":{"kind":"vector","innerType":"string"},"value":["Načítání","Podpis"]}]})");
  server.Write(R"({"type":"Request","reqId":4,"request":"CallFunction","fnId":{"name":"Show","id":2},"args":[]})");
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(server.ReadMessage().at("reqId"), id);
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(ReadFile(log).find("Error:"), std::string::npos) << ReadFile(log);
}

TEST(ProcessEntry, AClientThatStopsReadingDoesNotKillTheServer) {
  const std::string log = FreshLogPath();
  ServerProcess server(ServerArguments(log));
  server.CloseOutput();
  server.Write(kCreateBusy);
  std::this_thread::sleep_for(300ms);
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);  // 141 would be death by SIGPIPE
}

// The toolkit sets environment variables as it starts, and the locale is set after. A thread of the server
// running meanwhile (reading the time zone for a log record) crashed the server now and then; the guard ends a
// server at any such change made beside another thread.
TEST(ProcessEntry, NoOtherThreadRunsWhileTheEnvironmentOrTheLocaleChanges) {
  std::vector<std::string> environment = testenvironment::ThisEnvironment();
  environment.push_back(std::string("LD_PRELOAD=") + ENVIRONMENT_GUARD_PATH);
  ServerProcess server(ServerArguments(FreshLogPath()), environment);
  // Sent at once, so that the server has them to read and log while the toolkit starts.
  server.Write(std::string(kCreateBusy) +
               R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})");
  EXPECT_EQ(server.ReadMessage().at("reqId"), 1);
  EXPECT_EQ(server.ReadMessage().at("reqId"), 2);
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0) << server.ErrorText();
}

TEST(ProcessEntry, ServesUnderEveryLocaleAndLogsWhatTheToolkitSaysAboutIt) {
  for (const std::string& locale : localetest::LocalesToTry()) {
    SCOPED_TRACE(locale);
    const std::string log = FreshLogPath();
    {
      ServerProcess server(ServerArguments(log), localetest::EnvironmentWithLocale(locale));
      EXPECT_EQ(server.Exchange(kCreateBusy).at("result").at("value"), 1);
      // Numbers go out as the protocol writes them, whatever the locale groups or separates.
      const std::string show =
          R"({"type":"Request","reqId":1234567,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})";
      EXPECT_EQ(server.Exchange(show).at("reqId"), 1234567);
      server.CloseInput();
      EXPECT_EQ(server.Wait(), 0);
    }
    const std::string text = ReadFile(log);
    if (!localetest::IsGenerated(locale)) {
      // The toolkit's complaint is a record of ours, not a message box that holds the server.
      EXPECT_NE(text.find("Warning: wxWidgets: "), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("Error:"), std::string::npos) << text;
    // Every record starts with the log's own time stamp and ids, in digits without separators.
    const std::regex record(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2},\d{3} \[\d+-\d+\] [A-Za-z]+: .*)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
        EXPECT_TRUE(std::regex_match(line, record)) << line;
      }
    }
  }
}
