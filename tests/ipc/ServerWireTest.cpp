// The protocol's example exchanges, byte for byte, through a real server on pipes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SchemaDirectory.h"
#include "ProtocolTexts.h"
#include "ServerHarness.h"
#include "CapturingLogger.h"

namespace ipctest {
namespace {

using protocoltest::Exchange;

// Requests separated by nothing, a line feed, or spaces and tabs: each is read as one message.
const std::vector<std::string> kSeparators = {"", "\n", "", " \t\r\n", "\n", "", "", "\n"};

// Comparing raw text also fixes the order of members and the absence of spaces, which comparing
// parsed JSON would miss.
TEST(ServerWire, ExampleExchangesByteForByte) {
  ServerHarness harness(ProductSchemasDir());
  std::string requests;
  std::string expected;
  for (std::size_t i = 0; i < protocoltest::ExampleExchanges().size(); ++i) {
    // The separator with index i - 1 goes in front of request i. Eight separators are enough for
    // nine exchanges; a longer list of examples needs more of them.
    requests += (i > 0 ? kSeparators[i - 1] : "") + protocoltest::ExampleExchanges()[i].request;
    expected += protocoltest::ExampleExchanges()[i].response;
  }
  // All requests are written together, so the server has to find the message boundaries itself.
  harness.input.Write(requests);
  harness.Handle(static_cast<int>(protocoltest::ExampleExchanges().size()));
  // Exactly the expected number of bytes is read, and the empty result of Finish then proves that
  // nothing followed them.
  EXPECT_EQ(harness.output.Read(expected.size()), expected);
  EXPECT_EQ(harness.Finish(), "");
  EXPECT_EQ(harness.hook.alive, 0);
}

TEST(ServerWire, NonAsciiIsRawUtf8AndExtremeIdsAreEchoed) {
  ServerHarness harness(ProductSchemasDir());
  harness.input.Write(R"({"type":"Request","reqId":0,"request":"CreateClassInstance","class":"BusyDialog","args":[]})"
                      R"({"type":"Request","reqId":4294967295,"request":"CallFunction","fnId":{"name":"SetTitle","id":1},"args":[{"type":"string","value":"potvrzen\u00ed"}]})"
                      R"({"type":"Request","reqId":12,"request":"CallFunction","fnId":{"name":"GetTitle","id":1},"args":[]})");
  harness.Handle(3);
  const std::string expected =
      R"({"reqId":0,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":1},"type":"Response"})"
      R"({"reqId":4294967295,"result":{"type":"void","value":null},"type":"Response"})"
      "{\"reqId\":12,\"result\":{\"type\":\"string\",\"value\":\"potvrzen\xC3\xAD\"},\"type\":\"Response\"}";
  EXPECT_EQ(harness.output.Read(expected.size()), expected);
}

// The ids are 2^63 - 1, 2^63 and 2^64 - 1. None exists, so the right answer is a failed lookup,
// not a schema or conversion error.
TEST(ServerWire, ObjectIdsBeyondTheSignedRangeReachTheServer) {
  ServerHarness harness(ProductSchemasDir());
  std::string expected;
  int reqId = 0;
  // The ids are kept as text and pasted into the request, so no C++ integer type can change them
  // on the way.
  for (const char* id : {"9223372036854775807", "9223372036854775808", "18446744073709551615"}) {
    harness.input.Write(R"({"type":"Request","reqId":)" + std::to_string(++reqId) +
                        R"(,"request":"CallFunction","fnId":{"name":"Show","id":)" + id + R"(},"args":[]})");
    harness.input.Write(R"({"type":"Request","reqId":)" + std::to_string(++reqId) +
                        R"(,"request":"DestroyClassInstance","instanceId":)" + id + "}");
    // Each pass sends two requests; in the first, reqId ends at 2 and the answers 1 and 2 are
    // expected.
    for (int answered = reqId - 1; answered <= reqId; ++answered) {
      expected += R"({"error":"Failed to find object","reqId":)" + std::to_string(answered) + R"(,"type":"Response"})";
    }
  }
  // After three passes reqId is 6, which is also the number of requests to handle.
  harness.Handle(reqId);
  EXPECT_EQ(harness.output.Read(expected.size()), expected);
  EXPECT_EQ(harness.Finish(), "");
}

// With no request waiting the call returns false at once, which is what lets ServerHarness::Handle
// poll it.
TEST(ServerWire, HandleIncomingOnAnEmptyQueueWritesNothing) {
  ServerHarness harness(ProductSchemasDir());
  EXPECT_FALSE(harness.server->HandleIncoming());
  EXPECT_EQ(harness.Finish(), "");
}

TEST(ServerWire, LogsCreationAndCallsAtInfoWithTraces) {
  auto* logger = new CapturingLogger;
  OrvLog::SetLogger(logger);
  OrvLog::SetLevel(OrvLog::LogLevel::Info);
  {
    // The inner scope ends the server before the records are read, so its teardown is logged too
    // and nothing is added later.
    ServerHarness harness(ProductSchemasDir());
    harness.Exchange(protocoltest::ExampleExchanges()[0].request);
    harness.Exchange(R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})");
    harness.Exchange(protocoltest::ExampleExchanges()[5].request);
    harness.Finish();
  }
  std::vector<std::string> texts;
  // With the level at Info, one record of another level among these successful exchanges fails the
  // test.
  for (const auto& [level, text] : logger->Records()) {
    EXPECT_EQ(level, OrvLog::LogLevel::Info) << text;
    texts.push_back(text);
  }
  OrvLog::SetLogger(nullptr);
  OrvLog::SetLevel(OrvLog::LogLevel::None);

  // The whole text must match, including the number after the colon in the traces. The order of
  // records is not checked.
  const auto has = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("Entering function GetInputMessages at src/Communicator:11"));
  EXPECT_TRUE(has("Exiting function SendOutputMessages at src/Communicator:57"));
  EXPECT_TRUE(has("Entering function HandleIncoming at src/Server/Server:107"));
  EXPECT_TRUE(has("Entering function HandleInstanceCreation at src/Server/Server:53"));
  EXPECT_TRUE(has("Creating class \"BusyDialog\""));
  EXPECT_TRUE(has("Created with id 1"));
  EXPECT_TRUE(has("Entering function HandleFnCall at src/Server/Server:36"));
  // The request sent the name first; the logged object has its members sorted, so id comes first.
  EXPECT_TRUE(has(R"(Fn id: {"id":1,"name":"Show"})"));
  EXPECT_TRUE(has("Entering function HandleInstanceDestruction at src/Server/Server:66"));
  EXPECT_TRUE(has("Destroying object instance 1"));
}

}  // namespace
}  // namespace ipctest
