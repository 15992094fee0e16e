// The dialog protocol against the real OrvSignerDlg: the example exchanges byte for byte, the remote
// classes' edge cases, and serving on while the toolkit dispatches events.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "ProtocolTexts.h"

using namespace signerdlgtest;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

using protocoltest::CallRequest;
using protocoltest::CreateRequest;

const std::string kSteps = R"([{"type":{"kind":"vector","innerType":"string"},"value":["Načítání","Podpis"]}])";

class ServerTest : public testing::Test {
 protected:
  ServerProcess m_server{ServerArguments(FreshLogPath())};
};

}  // namespace

TEST_F(ServerTest, ExampleExchangesByteForByte) {
  using protocoltest::Exchange;
  const std::vector<Exchange>& examples = protocoltest::ExampleExchanges();
  // All requests at once, back to back: the answers come in order, with nothing between them.
  std::string requests, responses;
  for (const Exchange& example : examples) {
    requests += example.request;
    responses += example.response;
  }
  m_server.Write(requests);
  EXPECT_EQ(m_server.Read(responses.size()), responses);
  // Nothing more: closing the input ends the server, and no stray byte follows.
  m_server.CloseInput();
  EXPECT_EQ(m_server.Wait(), 0);
  EXPECT_EQ(m_server.ReadToEnd(), "");
}

TEST_F(ServerTest, RemoteClassEdgeCases) {
  struct Case {
    const char* what;
    std::string request;
    json expected;  // the response without "type" and "reqId"
  };
  // Object 1 is a busy dialog, object 2 a progress dialog.
  ASSERT_EQ(m_server.Exchange(CreateRequest(1, "BusyDialog", "[]")).at("result").at("value"), 1);
  ASSERT_EQ(m_server.Exchange(CreateRequest(2, "MultistepProgressDialog", kSteps)).at("result").at("value"), 2);
  const json voidResult = {{"result", {{"type", "void"}, {"value", nullptr}}}};
  const json notFalse = {{"result", {{"type", "bool"}, {"value", false}}}};
  const std::vector<Case> cases = {
      {"busy dialog with an argument", CreateRequest(10, "BusyDialog", R"([{"type":"uint32","value":1}])"),
       {{"error", "Failed to find class"}}},
      {"progress dialog without step list", CreateRequest(11, "MultistepProgressDialog", "[]"),
       {{"error", "Failed to find class"}}},
      {"progress dialog with an empty step list",
       CreateRequest(12, "MultistepProgressDialog", R"([{"type":{"kind":"vector","innerType":"string"},"value":[]}])"),
       {{"result", {{"type", {{"kind", "instanceRef"}, {"targetClass", "MultistepProgressDialog"}}}, {"value", 3}}}}},
      {"an empty progress dialog shows", CallRequest(13, 3, "Show"), voidResult},
      {"the base interface", CreateRequest(14, "Dialog", "[]"), {{"error", "Failed to find class"}}},
      {"Advance on a busy dialog", CallRequest(15, 1, "Advance"), {{"error", "Failed to find function"}}},
      {"Advance on a progress dialog", CallRequest(16, 2, "Advance"), voidResult},
      {"SetMinWidth with a string", CallRequest(17, 1, "SetMinWidth", R"([{"type":"string","value":"300"}])"),
       {{"error", "Failed to find function"}}},
      {"SetMinWidth with a string value", CallRequest(18, 1, "SetMinWidth", R"([{"type":"uint32","value":"300"}])"),
       {{"exception",
         {{"type", "std::exception"},
          {"description", "[json.exception.type_error.302] type must be number, but is string"}}}}},
      {"WasSuccessful before ShowModal", CallRequest(19, 2, "WasSuccessful"), notFalse},
      {"ShowModal on a busy dialog", CallRequest(20, 1, "ShowModal"),
       {{"exception",
         {{"type", "std::exception"},
          {"description",
           "ShowModal is not available on a busy dialog: nothing in it ends a modal run; use Show"}}}}},
      {"the busy dialog answers after that", CallRequest(21, 1, "WasSuccessful"), notFalse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json response = m_server.Exchange(c.request);
    EXPECT_EQ(response.at("type"), "Response");
    response.erase("type");
    response.erase("reqId");
    EXPECT_EQ(response, c.expected);
  }
}

TEST_F(ServerTest, KeepsServingWhileAndAfterTheToolkitDispatchesEvents) {
  // A shown dialog's busy indicator ticks every 15 ms: events are dispatched in every slice.
  ASSERT_EQ(m_server.Exchange(CreateRequest(1, "MultistepProgressDialog", kSteps)).at("result").at("value"), 1);
  m_server.Exchange(CallRequest(2, 1, "SetTitle", R"([{"type":"string","value":"Podepisování"}])"));
  m_server.Exchange(CallRequest(3, 1, "Show"));
  std::this_thread::sleep_for(500ms);
  // Several requests queued at once are all answered, in order.
  std::string burst;
  for (int reqId = 4; reqId < 10; ++reqId) burst += CallRequest(reqId, 1, reqId == 6 ? "Advance" : "Update");
  m_server.Write(burst);
  for (int reqId = 4; reqId < 10; ++reqId) EXPECT_EQ(m_server.ReadMessage().at("reqId"), reqId);

  // Destroying the last window does not end the server either.
  m_server.Exchange(R"({"type":"Request","reqId":10,"request":"DestroyClassInstance","instanceId":1})");
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(m_server.Exchange(CreateRequest(11, "BusyDialog", "[]")).at("result").at("value"), 2);
  m_server.Exchange(CallRequest(12, 2, "Show"));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(m_server.Exchange(CallRequest(13, 2, "Hide")).at("reqId"), 13);
  m_server.CloseInput();
  EXPECT_EQ(m_server.Wait(), 0);
}

TEST_F(ServerTest, LongTextsAreShownAndEveryRequestIsAnsweredMeanwhile) {
  ASSERT_EQ(m_server.Exchange(CreateRequest(1, "BusyDialog", "[]")).at("result").at("value"), 1);
  int reqId = 1;
  for (const std::size_t size : {4096u, 40960u, 409600u}) {
    SCOPED_TRACE(size);
    std::string text;
    while (text.size() < size) text += "Podepisuje se dokument. ";
    m_server.Exchange(CallRequest(++reqId, 1, "SetText", R"([{"type":"string","value":")" + text + R"("}])"));
    // The read gives up after 20 s: a text that takes longer stops every other request as long.
    EXPECT_EQ(m_server.Exchange(CallRequest(++reqId, 1, "Show")).at("result").at("type"), "void");
    EXPECT_EQ(m_server.Exchange(CallRequest(++reqId, 1, "WasSuccessful")).at("result").at("value"), false);
  }
  m_server.CloseInput();
  EXPECT_EQ(m_server.Wait(), 0);
}
