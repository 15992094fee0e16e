// The transport on real pipes: framing, end of input, responses to our own requests, the writer.
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Communicator.h"
#include "PipeStreams.h"
#include "SchemaDirectory.h"
#include "CapturingLogger.h"

namespace ipctest {
namespace {

using nlohmann::json;

// These tests run a Communicator over two real pipes: what is written to m_input reaches the
// request handler, and what the communicator writes is read back from m_output. The usual handler
// only collects requests, under a mutex because it runs while the test thread looks at them. Tests
// therefore wait for the end of input, for a number of requests or for a message on the output
// before they check anything. The schemas path has to be set before a communicator is constructed.
const std::string kRequest = R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"name":"Ping"},"args":[]})";

std::string Repeat(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) {
    repeated += text;
  }
  return repeated;
}

class CommunicatorTest : public testing::Test {
 protected:
  void SetUp() override {
    OrvLog::SetLogger(m_logger);
    OrvLog::SetLevel(OrvLog::LogLevel::Error);
    OrvIpcComm::SetSchemasPath(ProductSchemasDir());
  }

  // The communicator goes first, so that nothing it runs can log or call the handler after this
  // point. It cannot be left to the destructor: m_mutex and m_requests are declared after
  // m_communicator and would be destroyed before it, while the handler uses both.
  void TearDown() override {
    m_input.Close();
    m_communicator.reset();
    OrvLog::SetLogger(nullptr);
    OrvLog::SetLevel(OrvLog::LogLevel::None);
  }

  // The kind of handler decides who answers: a OneWayHandler returns nothing and leaves the
  // response to the owner, while the value returned by a SyncHandler is written as the response.
  void Start(OrvIpcComm::Communicator::RequestHandler handler) {
    m_communicator = std::make_unique<OrvIpcComm::Communicator>(m_input.Fd(), m_output.Stream(), std::move(handler));
    m_communicator->Start();
  }

  void StartCollecting() {
    Start(OrvIpcComm::Communicator::OneWayHandler([this](json request) {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(std::move(request));
    }));
  }

  // Returns a copy, so that a caller can go through it while further requests arrive.
  std::vector<json> Requests() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }

  // Reading also ends after a malformed message, so this serves the error cases too. A failed
  // ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  void WaitForEof() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!m_communicator->IsEof()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "input did not end";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Stops the communicator and returns what it wrote that was not read yet.
  std::string StopAndReadOutput() {
    m_input.Close();
    m_communicator.reset();
    // ReadToEnd needs the write end closed to see an end, and that may happen only after the
    // communicator is gone, as it writes its remaining queue while stopping.
    m_output.CloseWriteEnd();
    return m_output.ReadToEnd();
  }

  // Also checks that each record has the level Error, so callers need to compare texts only.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const auto& [level, text] : m_logger->Records()) {
      EXPECT_EQ(level, OrvLog::LogLevel::Error);
      texts.push_back(text);
    }
    return texts;
  }

  CapturingLogger* m_logger = new CapturingLogger;
  InputPipe m_input;
  OutputPipe m_output;
  std::unique_ptr<OrvIpcComm::Communicator> m_communicator;
  std::mutex m_mutex;
  std::vector<json> m_requests;
};

// One input and what must come of it. The count covers requests delivered before reading ended,
// and errorPrefix is only the start of the record, since the rest is detail from the parser or
// validator.
struct InputCase {
  std::string name;
  std::string input;
  std::size_t delivered;
  std::string errorPrefix;  // empty: no record at all
};

// Keeps test output readable: without it a failure could print the raw bytes of an input of tens
// of thousands of characters.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

// An end between messages is no error, while an end inside one is. The first error ends reading
// for good: messages before it count, valid ones after it do not, so "StrayByteAfterAMessage"
// delivers 1 of its 2 requests. This table must stay below kRequest, because both are initialized
// at run time in the order of their definitions.
const std::vector<InputCase> kInputs = {
    {"Empty", "", 0, ""},
    {"EndsRightAfterAMessage", kRequest, 1, ""},
    {"BackToBack", kRequest + kRequest, 2, ""},
    {"LineFeedAndWhiteSpaceBetween", kRequest + "\n" + kRequest + " \t\r\n" + kRequest, 3, ""},
    {"LineFeedOnly", "\n", 0, ""},
    {"LineFeedBeforeTheEnd", kRequest + "\n", 1, ""},
    {"WhiteSpaceBeforeTheEnd", kRequest + " \t\r\n \n", 1, ""},
    {"StrayByteAfterAMessage", kRequest + "x" + kRequest, 1, "Error getting message: [json.exception.parse_error.101]"},
    {"StrayByteAtTheEnd", kRequest + "x", 1, "Error getting message: [json.exception.parse_error.101]"},
    {"CommentBeforeTheFirstMessage", "/*c*/" + kRequest, 0, "Error getting message: [json.exception.parse_error.101]"},
    {"MessageCutShortByTheEnd", kRequest + " " + kRequest.substr(0, 20), 1,
     "Error getting message: [json.exception.parse_error.101]"},
    {"VerticalTabIsNoJsonWhiteSpace", kRequest + "\v", 1, "Error getting message: [json.exception.parse_error.101]"},
    {"InvalidJsonEndsReading", "{]" + kRequest, 0, "Error getting message: [json.exception.parse_error.101]"},
    {"CommentsAreRefused", kRequest + "\n// note\n" + kRequest, 1, "Error getting message: [json.exception.parse_error"},
    {"EnvelopeViolationEndsReading", R"({"type":"Request"})" + kRequest, 0,
     "Error getting message :Validation of object {\"type\":\"Request\"} failed at : "},
    {"ResponseWithoutUsableId", R"({"type":"Response","reqId":-4})" + kRequest, 0,
     "Error getting message :Validation of object -4 failed at /reqId: "},
    // Deep nesting is refused while it is read, before any recursive copy, comparison or validation. (The
    // whole input must fit into the pipe: reading stops early.)
    {"DeepNestingInAMemberEndsReading",
     kRequest + R"({"type":"Request","reqId":2,"x":)" + std::string(20000, '[') + std::string(20000, ']') + "}" +
         kRequest,
     1, "Error getting message :message nested deeper than 128 levels"},
    {"DeepNestingUnclosedEndsReading", std::string(60000, '['), 0,
     "Error getting message :message nested deeper than 128 levels"},
    {"DeepObjectsEndReading", kRequest + Repeat(R"({"a":)", 200) + "1" + std::string(200, '}'), 1,
     "Error getting message :message nested deeper than 128 levels"},
};

// CommunicatorTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommunicatorInput : public CommunicatorTest, public testing::WithParamInterface<InputCase> {};

TEST_P(CommunicatorInput, ReadsMessagesUntilTheInputEnds) {
  StartCollecting();
  m_input.Write(GetParam().input);
  m_input.Close();
  WaitForEof();
  // Safe to count without polling: nothing more is delivered once the end is reported.
  EXPECT_EQ(Requests().size(), GetParam().delivered);
  for (const json& request : Requests()) {
    EXPECT_EQ(request, json::parse(kRequest));
  }
  const std::vector<std::string> errors = ErrorTexts();
  if (GetParam().errorPrefix.empty()) {
    // The streamed front() is evaluated only when the check fails, and then there is an element.
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    // Must be an ASSERT, as the next line reads errors[0]. One bad input gives one record, not a
    // series.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors[0].starts_with(GetParam().errorPrefix)) << errors[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CommunicatorInput, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST_F(CommunicatorTest, MessageNestedUpToTheLimitIsDeliveredWhole) {
  StartCollecting();
  // The envelope object is level 1, so the member holds 127 levels.
  const std::string deep = std::string(127, '[') + std::string(127, ']');
  // 1 + 127 = 128 levels, the most that is let through. The plain request behind it shows that
  // reading goes on.
  m_input.Write(R"({"type":"Request","reqId":3,"x":)" + deep + "}" + kRequest);
  m_input.Close();
  WaitForEof();
  ASSERT_EQ(Requests().size(), 2U);
  EXPECT_EQ(Requests()[0].at("x"), json::parse(deep));
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(CommunicatorTest, ResponseToUnknownIdIsLoggedAndReadingGoesOn) {
  StartCollecting();
  m_input.Write(R"({"type":"Response","reqId":77,"error":"Failed to find class"})" + kRequest);
  m_input.Close();
  WaitForEof();
  EXPECT_EQ(Requests().size(), 1U);
  // Unlike a response that breaks the schema, a well-formed one with an unknown id costs one
  // record and no more.
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Got response to unknown request id 77"});
}

TEST_F(CommunicatorTest, SendRequestGetsTheWholeResponse) {
  StartCollecting();
  const json request = {{"type", "Request"}, {"reqId", 3}, {"request", "CallFunction"}};
  std::future<json> response = m_communicator->SendRequest(request);
  // Reading the request first fixes the order: SendRequest has returned by now, so id 3 is pending
  // when the answer is written.
  EXPECT_EQ(m_output.ReadMessage(), request);
  const std::string answer = R"({"type":"Response","reqId":3,"result":{"type":"void","value":null}})";
  m_input.Write(answer);
  // The future yields the whole envelope, with type and reqId, not just the result member.
  EXPECT_EQ(response.get(), json::parse(answer));
}

TEST_F(CommunicatorTest, SendRequestAfterEndOfInputIsWrittenButNeverAnswered) {
  StartCollecting();
  m_input.Close();
  WaitForEof();
  const json request = {{"type", "Request"}, {"reqId", 3}};
  std::future<json> response = m_communicator->SendRequest(request);
  EXPECT_EQ(m_output.ReadMessage(), request);
  // The writer keeps going after the input has ended.
  m_communicator->SendResponse({{"i", 1}});
  m_communicator->SendResponse({{"i", 2}});
  EXPECT_EQ(m_output.ReadMessage(), json({{"i", 1}}));
  EXPECT_EQ(m_output.ReadMessage(), json({{"i", 2}}));
  // With the input ended no response can come, so the promise is dropped unfulfilled. get() must
  // then throw instead of blocking for ever.
  try {
    response.get();
    ADD_FAILURE() << "a response arrived";
  } catch (const std::future_error& e) {
    EXPECT_EQ(e.code(), std::future_errc::broken_promise);
  }
}

TEST_F(CommunicatorTest, PendingRequestIsAbandonedWhenTheInputEnds) {
  StartCollecting();
  std::future<json> response = m_communicator->SendRequest({{"type", "Request"}, {"reqId", 3}});
  m_input.Close();
  // get() may begin to wait before the reader notices the end; the waiting future has to be
  // released with an exception.
  EXPECT_THROW(response.get(), std::future_error);
}

TEST_F(CommunicatorTest, DuplicatePendingIdBreaksTheSecondPromiseOnly) {
  StartCollecting();
  std::future<json> first = m_communicator->SendRequest({{"type", "Request"}, {"reqId", 4}, {"n", 1}});
  std::future<json> second = m_communicator->SendRequest({{"type", "Request"}, {"reqId", 4}, {"n", 2}});
  // The entry of the first request for id 4 is kept and the second is refused at once, so this
  // get() returns before any answer has been written.
  EXPECT_THROW(second.get(), std::future_error);
  const std::string answer = R"({"type":"Response","reqId":4,"error":"Failed to find function"})";
  m_input.Write(answer);
  EXPECT_EQ(first.get(), json::parse(answer));
  // Both requests were written all the same.
  EXPECT_EQ(m_output.ReadMessage()["n"], 1);
  EXPECT_EQ(m_output.ReadMessage()["n"], 2);
}

TEST_F(CommunicatorTest, SynchronousHandlerAnswersAtOnce) {
  Start(OrvIpcComm::Communicator::SyncHandler([](json request) {
    return json{{"type", "Response"}, {"reqId", request["reqId"]}, {"error", "Unknown request type"}};
  }));
  m_input.Write(kRequest);
  const std::string expected = R"({"error":"Unknown request type","reqId":1,"type":"Response"})";
  // The output stays open, so exactly the expected number of bytes is read. Keys come in
  // alphabetical order because nlohmann::json sorts its members by default.
  EXPECT_EQ(m_output.Read(expected.size()), expected);
}

TEST_F(CommunicatorTest, HandlerExceptionEndsReading) {
  Start(OrvIpcComm::Communicator::OneWayHandler([](json) { throw std::runtime_error("queue closed"); }));
  m_input.Write(kRequest + kRequest);
  WaitForEof();
  // Two requests but one record: the exception from the first ends reading, so the handler never
  // sees the second.
  EXPECT_EQ(ErrorTexts(), std::vector<std::string>{"Error getting message :queue closed"});
}

TEST_F(CommunicatorTest, MessagesAreWrittenInQueueOrderAndQueuedOnesAreWrittenBeforeStopping) {
  StartCollecting();
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    m_communicator->AddOutputMessage({{"i", i}});
    // Messages follow each other without a separator: {"i":0}{"i":1} and so on.
    expected += "{\"i\":" + std::to_string(i) + "}";
  }
  // Stopping right after the last call leaves messages likely still queued; they have to be
  // written before the writer ends.
  EXPECT_EQ(StopAndReadOutput(), expected);
}

TEST_F(CommunicatorTest, InvalidUtf8StopsTheWriterForGood) {
  StartCollecting();
  m_communicator->AddOutputMessage({{"i", 1}});
  // Read before the bad message is queued, so that any byte found at the end of the test must have
  // been written after it.
  EXPECT_EQ(m_output.ReadMessage(), json({{"i", 1}}));
  // The byte E9 with nothing after it is an incomplete UTF-8 sequence, which makes the dump of
  // this message throw when it is to be sent.
  m_communicator->AddOutputMessage({{"text", "caf\xE9"}});
  m_communicator->AddOutputMessage({{"i", 2}});
  // The reader and the owner go on.
  m_input.Write(kRequest);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Requests().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Requests().size(), 1U);
  m_communicator->SendResponse({{"i", 3}});
  // Neither message 2, queued behind the bad one, nor the later response 3 is written.
  EXPECT_EQ(StopAndReadOutput(), "");
  const std::vector<std::string> errors = ErrorTexts();
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_TRUE(errors[0].starts_with("Caught std::exception when sending message: [json.exception.type_error.316]"))
      << errors[0];
}

TEST_F(CommunicatorTest, StopReleasesAReaderThatWaitsInsideAMessageWithoutARecord) {
  StartCollecting();
  // The first request shows that the reader is running; the 20 characters after it leave it in the
  // middle of a message.
  m_input.Write(kRequest + kRequest.substr(0, 20));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Requests().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(Requests().size(), 1U);
  // The input stays open: the reader waits for the rest of the second message.
  auto stopping = std::async(std::launch::async, [this] { m_communicator.reset(); });
  // Stopping runs on another thread so that a hang becomes a failed check. The test thread must
  // not touch m_communicator until stopping.get() has returned.
  const bool stopped = stopping.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!stopped) {
    m_input.Close();  // lets the reader go, so that the test can end
  }
  stopping.get();
  ASSERT_TRUE(stopped) << "Stop waited for the input";
  EXPECT_EQ(Requests().size(), 1U);
  // A message cut short by stopping gives no record, whereas one cut short by the end of input is
  // logged as a parse error.
  EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(CommunicatorTest, ReadingWaitsWhileTooManyAnswersAreUnwrittenAndGoesOnAsTheyAreWritten) {
  // Each request handed over takes one place until an answer to it has been written; with kBound
  // places taken, reading pauses.
  constexpr std::size_t kBound = OrvIpcComm::Communicator::kMaxUnansweredRequests;
  StartCollecting();
  // Gives up after 20 seconds and returns the actual size, so the caller's comparison shows too
  // few requests as well as too many.
  const auto waitForRequests = [this](std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Requests().size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Requests().size();
  };
  // Writes on a thread of its own: the pipe may hold less than all of it while the reader waits.
  std::thread writer([this] { m_input.Write(Repeat(kRequest, static_cast<int>(kBound) + 10)); });
  ASSERT_EQ(waitForRequests(kBound), kBound);
  // Messages of this side's own are no answers: they make no room.
  m_communicator->AddOutputMessage({{"i", 0}});
  EXPECT_EQ(m_output.ReadMessage(), json({{"i", 0}}));
  // Gives the reader time to go on wrongly; there is no event to wait for when nothing should
  // happen.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Requests().size(), kBound) << "read on although no answer was written";

  for (int i = 1; i <= 10; ++i) {
    // Ten answers free ten places, just enough for the ten requests beyond the bound.
    m_communicator->SendResponse({{"i", i}});
  }
  EXPECT_EQ(waitForRequests(kBound + 10), kBound + 10);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(m_output.ReadMessage(), json({{"i", i}}));
  }
  // The writing thread can finish only when the reader has taken enough of the input, so it is
  // joined after the answers have made room.
  writer.join();
}

TEST_F(CommunicatorTest, AnswersHeldForMoreGoOutInOrderEvenWhenNoMoreCome) {
  // The owner said more answers follow, then got stuck (a modal dialog, say): what is queued must still
  // go out, and with answers that follow at once, nothing is lost or reordered.
  StartCollecting();
  // Five more than kAnswersGathered, so that answers are left over after a full group and have to
  // go out without another one filling up.
  const int count = static_cast<int>(OrvIpcComm::Communicator::kAnswersGathered) + 5;
  for (int i = 0; i < count; ++i) {
    m_communicator->SendResponse({{"i", i}}, /*moreToCome=*/true);
  }
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(m_output.ReadMessage(), json({{"i", i}}));
  }
  // A single answer that announces more, with none following: it must not be held back for good.
  m_communicator->SendResponse({{"i", count}}, /*moreToCome=*/true);
  EXPECT_EQ(m_output.ReadMessage(), json({{"i", count}}));
}

TEST(CommunicatorConstruction, MissingEnvelopeSchemaFailsConstruction) {
  TempSchemaDirectory empty;
  // The path is global and keeps pointing at this directory after the test, which is why the
  // fixtures set it anew in SetUp.
  OrvIpcComm::SetSchemasPath(empty.Path());
  InputPipe input;
  OutputPipe output;
  try {
    // Never started: the schema is already loaded by the constructor, so a wrong path shows before
    // any input is read.
    OrvIpcComm::Communicator communicator(input.Fd(), output.Stream(),
                                          OrvIpcComm::Communicator::OneWayHandler([](json) {}));
    ADD_FAILURE() << "constructed without a schema";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to open file '" + empty.Path() + "/messages/Message.json'");
  }
}

}  // namespace
}  // namespace ipctest
