// Responses as the receiving side reads them.
#include <string>

#include <gtest/gtest.h>

#include "ipc/Messages.h"
#include "ipc/Schemas.h"
#include "SchemaDirectory.h"

namespace ipctest {
namespace {

using nlohmann::json;
using OrvIpcComm::Messages::GetResultFromResponse;

// Feeds hand-written responses to GetResultFromResponse, which checks them against the schema for
// the kind of request and then returns the result or throws. An error member and an exception
// member lead to different exception types. The schemas path must be set first, hence the fixture;
// the test of CreateResponse goes the other way, from error code to text, and does without it.
class GetResult : public testing::Test {
 protected:
  void SetUp() override { OrvIpcComm::SetSchemasPath(ProductSchemasDir()); }
};

TEST_F(GetResult, ReturnsTheResultMember) {
  json response = json::parse(
      R"({"reqId":1,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":1},"type":"Response"})");
  // Comparing addresses shows that a reference into the response is returned, not a copy, so the
  // response has to outlive its use.
  EXPECT_EQ(&GetResultFromResponse("CreateClassInstance", response), &response["result"]);
  const json& constant = response;
  // A const response must work too, again without a copy being asked for.
  EXPECT_EQ(GetResultFromResponse("CreateClassInstance", constant)["value"], 1);
}

TEST_F(GetResult, ErrorBecomesCommunicationErrorWithItsText) {
  const json response = json::parse(R"({"error":"Failed to find class","reqId":1,"type":"Response"})");
  try {
    GetResultFromResponse("CreateClassInstance", response);
    ADD_FAILURE() << "no exception";
  } catch (const OrvIpcComm::CommunicationError& e) {
    EXPECT_EQ(std::string(e.what()), "Failed to find class");
  }
}

TEST_F(GetResult, ExceptionBecomesServerExceptionQuotingTypeAndDescription) {
  const json response =
      json::parse(R"({"exception":{"description":"x","type":"std::exception"},"reqId":1,"type":"Response"})");
  try {
    GetResultFromResponse("CallFunction", response);
    ADD_FAILURE() << "no exception";
  } catch (const OrvIpcComm::ServerException& e) {
    EXPECT_EQ(std::string(e.what()),
              R"(Server encountered exception of type "std::exception" while processing request: "x")");
  }
}

TEST_F(GetResult, ResponseBreakingItsSchemaIsRefused) {
  // A destruction answers with the void value only.
  const json response = json::parse(R"({"reqId":1,"result":{"type":"bool","value":true},"type":"Response"})");
  // The first argument matters: it names the request that was answered, and a bool is no valid
  // result for this one.
  EXPECT_THROW(GetResultFromResponse("DestroyClassInstance", response), OrvIpcComm::SchemaValidationFailed);
  // A response carries exactly one outcome; here error and result are both present.
  const json twoOutcomes = json::parse(R"({"error":"Failed to find class","reqId":1,"result":{"type":"void","value":null},"type":"Response"})");
  EXPECT_THROW(GetResultFromResponse("CallFunction", twoOutcomes), OrvIpcComm::SchemaValidationFailed);
}

TEST(CreateResponse, EveryErrorCodeHasItsText) {
  const std::vector<std::string> texts = {"Failed to find function", "Failed to find object", "Failed to find class",
                                          "Got invalid JSON", "JSON schema validation failed", "Unknown request type"};
  // The position in texts is the numeric value of the Error, so the order must match the enum. A
  // new code is covered only once its text is added here. The code doubles as reqId: 0 gives
  // "Failed to find function" with "reqId":0.
  for (std::uint32_t code = 0; code < texts.size(); ++code) {
    EXPECT_EQ(OrvIpcComm::Messages::CreateResponse(code, static_cast<OrvIpcComm::Messages::Error>(code)).dump(),
              R"({"error":")" + texts[code] + R"(","reqId":)" + std::to_string(code) + R"(,"type":"Response"})");
  }
}

}  // namespace
}  // namespace ipctest
