// What a client may send that it should not, against the real OrvSignerDlg: messages that end the
// connection (the server answers what came before, writes one Error record and exits with 0), messages it
// answers in spite of their size or content, a flood of requests, and many objects created and destroyed
// without the server's memory growing.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "ProtocolTexts.h"

using namespace signerdlgtest;
using nlohmann::json;

namespace {

using protocoltest::CallRequest;
using protocoltest::CreateRequest;

std::string Destroy(int reqId, int objectId) {
  return R"({"type":"Request","reqId":)" + std::to_string(reqId) +
         R"(,"request":"DestroyClassInstance","instanceId":)" + std::to_string(objectId) + "}";
}

std::string VoidResult(int reqId) {
  return R"({"reqId":)" + std::to_string(reqId) + R"(,"result":{"type":"void","value":null},"type":"Response"})";
}

std::string CreatedResult(int reqId, int objectId) {
  return R"({"reqId":)" + std::to_string(reqId) +
         R"(,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":)" +
         std::to_string(objectId) + R"(},"type":"Response"})";
}

std::vector<std::string> ErrorRecords(const std::string& logPath) {
  std::ifstream log(logPath);
  std::vector<std::string> records;
  for (std::string line; std::getline(log, line);) {
    if (line.find("] Error: ") != std::string::npos) {
      records.push_back(line.substr(line.find("] Error: ") + 9));
    }
  }
  return records;
}

// The server's resident memory in kB.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Writes on a thread of its own, so that the test reads the answers meanwhile; a server that stops
// reading (as it must after some inputs) makes the write fail, which is no failure of the test.
class Writer {
 public:
  Writer(ServerProcess& server, std::string bytes)
      : m_thread([&server, bytes = std::move(bytes)] {
          try {
            server.Write(bytes);
          } catch (const std::runtime_error&) {
          }
        }) {}
  ~Writer() { m_thread.join(); }

 private:
  std::thread m_thread;
};

struct EndingCase {
  const char* name;
  std::string message;
  const char* errorStart;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class ConnectionEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(ConnectionEnding, AnswersWhatCameBeforeThenEndsWithOneErrorRecord) {
  const std::string logPath = FreshLogPath();
  ServerProcess server(ServerArguments(logPath));
  {
    Writer writer(server, CreateRequest(1, "BusyDialog") + GetParam().message);
    EXPECT_EQ(server.Read(CreatedResult(1, 1).size()), CreatedResult(1, 1));
  }
  // A message that the input cuts short ends only with the input.
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.ReadToEnd(), "") << "no answer to the message that ended the connection";
  const std::vector<std::string> errors = ErrorRecords(logPath);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_TRUE(errors[0].starts_with(GetParam().errorStart)) << errors[0];
}

const std::string kDeep(100000, '[');

INSTANTIATE_TEST_SUITE_P(
    Messages, ConnectionEnding,
    testing::Values(
        EndingCase{"InvalidJson", R"({"type":"Request",,"reqId":2})", "Error getting message: [json.exception.parse_error"},
        EndingCase{"TruncatedMessage", R"({"type":"Request","reqId":2,"request":"Cal)",
                   "Error getting message: [json.exception.parse_error"},
        EndingCase{"HundredThousandNestedArrays", R"({"type":"Request","reqId":2,"args":)" + kDeep,
                   "Error getting message :message nested deeper than 128 levels"},
        EndingCase{"NestedArraysAsTheMessage", kDeep + std::string(100000, ']'),
                   "Error getting message :message nested deeper than 128 levels"},
        EndingCase{"InvalidUtf8InAString", CallRequest(2, 1, "SetTitle", R"([{"type":"string","value":"caf)" "\xE9" R"("}])"),
                   "Error getting message: [json.exception.parse_error"},
        EndingCase{"RawNulInAString", CallRequest(2, 1, "SetTitle", std::string(R"([{"type":"string","value":"a)") + '\0' +
                                                                  R"(b"}])"),
                   "Error getting message: [json.exception.parse_error"},
        EndingCase{"EnvelopeWithoutId", R"({"type":"Request"})", "Error getting message :Validation of object"}),
    [](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(BadInput, EscapedNulAndLargeMessagesAreAnswered) {
  const std::string logPath = FreshLogPath();
  ServerProcess server({"2", ProductSchemasDir(), logPath});
  // A text with an escaped NUL is a valid string.
  EXPECT_EQ(server.Exchange(CreateRequest(1, "BusyDialog")), json::parse(CreatedResult(1, 1)));
  EXPECT_EQ(server.Exchange(CallRequest(2, 1, "SetText", R"([{"type":"string","value":"a\u0000b"}])")),
            json::parse(VoidResult(2)));

  // 50 MB in one message, for an object that does not exist, and the next request as usual.
  const std::string large =
      CallRequest(3, 99, "SetText", R"([{"type":"string","value":")" + std::string(50 << 20, 'x') + R"("}])");
  {
    Writer writer(server, large + CallRequest(4, 1, "WasSuccessful"));
    EXPECT_EQ(server.ReadMessage(), json::parse(R"({"error":"Failed to find object","reqId":3,"type":"Response"})"));
    EXPECT_EQ(server.ReadMessage(),
              json::parse(R"({"reqId":4,"result":{"type":"bool","value":false},"type":"Response"})"));
  }
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(ErrorRecords(logPath), std::vector<std::string>());
}

TEST(BadInput, FloodOfRequestsIsAnsweredOnceEachInOrder) {
  constexpr int kRequests = 100000;
  const std::string logPath = FreshLogPath();
  ServerProcess server({"2", ProductSchemasDir(), logPath});
  std::string requests = CreateRequest(1, "BusyDialog");
  std::string expected = CreatedResult(1, 1);
  for (int id = 2; id <= kRequests; ++id) {
    if (id % 2 == 0) {
      requests += CallRequest(id, 1, "WasSuccessful");
      expected += R"({"reqId":)" + std::to_string(id) + R"(,"result":{"type":"bool","value":false},"type":"Response"})";
    } else {
      requests += CallRequest(id, 7, "Show");
      expected += R"({"error":"Failed to find object","reqId":)" + std::to_string(id) + R"(,"type":"Response"})";
    }
  }
  {
    Writer writer(server, requests);
    EXPECT_EQ(server.Read(expected.size()), expected);
  }
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.ReadToEnd(), "") << "nothing answered twice";
}

TEST(BadInput, AClientThatReadsNothingForAWhileHoldsTheServerAtABoundedSizeAndGetsEveryAnswerOnce) {
  constexpr int kRequests = 200000;
  constexpr int kChunks = 20;
  ServerProcess server({"2", ProductSchemasDir(), FreshLogPath()});
  ASSERT_EQ(server.Exchange(CreateRequest(1, "BusyDialog")), json::parse(CreatedResult(1, 1)));
  const long atStart = ResidentKilobytes(server.Pid());
  std::string requests, expected;
  for (int id = 2; id < kRequests + 2; ++id) {
    requests += CallRequest(id, 1, "WasSuccessful");
    expected += R"({"reqId":)" + std::to_string(id) + R"(,"result":{"type":"bool","value":false},"type":"Response"})";
  }
  {
    Writer writer(server, requests);
    // Held up: the server sleeps while requests wait in its input and answers in its output.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(server.InputPipeFull() && server.UnreadOutput() > 0 && server.Sleeping())) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(server.Pid(), SIGKILL);  // ends the writer's wait
        FAIL() << "the server kept taking requests";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    long largest = ResidentKilobytes(server.Pid());
    const std::size_t chunk = expected.size() / kChunks + 1;
    for (std::size_t at = 0; at < expected.size(); at += chunk) {
      const std::size_t count = std::min(chunk, expected.size() - at);
      ASSERT_EQ(server.Read(count), expected.substr(at, count)) << "at byte " << at;
      largest = std::max(largest, ResidentKilobytes(server.Pid()));
    }
    // Unbounded, the answers alone would take some 150 MB.
    EXPECT_LT(largest - atStart, 20 * 1024) << "kB at the start " << atStart << ", at most " << largest;
  }
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
  EXPECT_EQ(server.ReadToEnd(), "") << "nothing answered twice";
}

TEST(BadInput, MemoryReturnsAfterTenThousandObjectsAreDestroyed) {
  constexpr int kRounds = 100;
  constexpr int kPerRound = 100;
  const std::string logPath = FreshLogPath();
  ServerProcess server({"2", ProductSchemasDir(), logPath});
  int reqId = 0;
  int objectId = 0;
  long afterWarmUp = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::string requests, expected;
    const int first = objectId + 1;
    for (int i = 0; i < kPerRound; ++i) {
      requests += CreateRequest(++reqId, "BusyDialog");
      expected += CreatedResult(reqId, ++objectId);
    }
    for (int id = first; id <= objectId; ++id) {
      requests += Destroy(++reqId, id);
      expected += VoidResult(reqId);
    }
    {
      Writer writer(server, requests);
      ASSERT_EQ(server.Read(expected.size()), expected);
    }
    if (round == kRounds / 10) {
      afterWarmUp = ResidentKilobytes(server.Pid());
    }
  }
  // Windows are freed when the toolkit is idle: give it a moment.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long atEnd = ResidentKilobytes(server.Pid());
  // 9000 objects after the warm-up: a leak of 0.5 kB each would show as 4.5 MB.
  EXPECT_LT(atEnd - afterWarmUp, 4096) << "kB after warm-up " << afterWarmUp << ", at the end " << atEnd;
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);
}

}  // namespace
