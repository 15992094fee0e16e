// The protocol's example exchanges, byte for byte, through a real server on pipes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ipc/SchemaDirectory.h"
#include "tests/ipc/ServerHarness.h"
#include "tests/log/CapturingLogger.h"

namespace ipctest {
namespace {

struct Exchange {
  std::string request;
  std::string response;
};

const std::vector<Exchange> kExamples = {
    {R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog","args":[]})",
     R"({"reqId":1,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":1},"type":"Response"})"},
    {R"({"type":"Request","reqId":2,"request":"CreateClassInstance","class":"MultistepProgressDialog","args":[{"type":{"kind":"vector","innerType":"string"},"value":["Loading","Signing"]}]})",
     R"({"reqId":2,"result":{"type":{"kind":"instanceRef","targetClass":"MultistepProgressDialog"},"value":2},"type":"Response"})"},
    {R"({"type":"Request","reqId":3,"request":"CallFunction","fnId":{"name":"SetTitle","id":1},"args":[{"type":"string","value":"Please wait"}]})",
     R"({"reqId":3,"result":{"type":"void","value":null},"type":"Response"})"},
    {R"({"type":"Request","reqId":4,"request":"CallFunction","fnId":{"name":"SetMinWidth","id":1},"args":[{"type":"uint32","value":300}]})",
     R"({"reqId":4,"result":{"type":"void","value":null},"type":"Response"})"},
    {R"({"type":"Request","reqId":5,"request":"CallFunction","fnId":{"name":"WasSuccessful","id":1},"args":[]})",
     R"({"reqId":5,"result":{"type":"bool","value":false},"type":"Response"})"},
    {R"({"type":"Request","reqId":6,"request":"DestroyClassInstance","instanceId":1})",
     R"({"reqId":6,"result":{"type":"void","value":null},"type":"Response"})"},
    {R"({"type":"Request","reqId":7,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})",
     R"({"error":"Failed to find object","reqId":7,"type":"Response"})"},
    {R"({"type":"Request","reqId":8,"request":"CallFunction","fnId":{"name":"Ping"},"args":[]})",
     R"({"error":"Failed to find function","reqId":8,"type":"Response"})"},
    {R"({"type":"Request","reqId":9,"request":"CallFunction","fnId":{"name":"SetText","id":2},"args":[{"type":"string","value":5}]})",
     R"({"exception":{"description":"[json.exception.type_error.302] type must be string, but is number","type":"std::exception"},"reqId":9,"type":"Response"})"},
};

// Requests separated by nothing, a line feed, or spaces and tabs: each is read as one message.
const std::vector<std::string> kSeparators = {"", "\n", "", " \t\r\n", "\n", "", "", "\n"};

TEST(ServerWire, ExampleExchangesByteForByte) {
  ServerHarness harness(ProductSchemasDir());
  std::string requests;
  std::string expected;
  for (std::size_t i = 0; i < kExamples.size(); ++i) {
    requests += (i > 0 ? kSeparators[i - 1] : "") + kExamples[i].request;
    expected += kExamples[i].response;
  }
  harness.input.Write(requests);
  harness.Handle(static_cast<int>(kExamples.size()));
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
    ServerHarness harness(ProductSchemasDir());
    harness.Exchange(kExamples[0].request);
    harness.Exchange(R"({"type":"Request","reqId":2,"request":"CallFunction","fnId":{"name":"Show","id":1},"args":[]})");
    harness.Exchange(kExamples[5].request);
    harness.Finish();
  }
  std::vector<std::string> texts;
  for (const auto& [level, text] : logger->Records()) {
    EXPECT_EQ(level, OrvLog::LogLevel::Info) << text;
    texts.push_back(text);
  }
  OrvLog::SetLogger(nullptr);
  OrvLog::SetLevel(OrvLog::LogLevel::None);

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
  EXPECT_TRUE(has(R"(Fn id: {"id":1,"name":"Show"})"));
  EXPECT_TRUE(has("Entering function HandleInstanceDestruction at src/Server/Server:66"));
  EXPECT_TRUE(has("Destroying object instance 1"));
}

}  // namespace
}  // namespace ipctest
