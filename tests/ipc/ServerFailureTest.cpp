// How the object server answers requests that fail, and the registry's ids.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SchemaDirectory.h"
#include "ServerHarness.h"
#include "CapturingLogger.h"

namespace ipctest {
namespace {

using nlohmann::json;

// Schemas that let everything with an envelope through, so that the server's own checks are reached.
class LenientSchemas {
 public:
  // The messages are written in the constructor, so a test can hand the path to its harness as
  // soon as this object exists.
  LenientSchemas() {
    // The envelope stays mandatory, while values and extra members are left unconstrained.
    directory.Write("messages/Message.json", R"({"type":"object","required":["type","reqId"]})");
    // The schema "true" accepts any JSON value, so a body such as a fnId that is an array gets as
    // far as the lookup of the function.
    directory.Write("messages/Request.json", "true");
  }
  // Each test declares its LenientSchemas before its harness, so the directory outlives the server
  // that was given its path.
  TempSchemaDirectory directory;
};

// The body is taken by value because the envelope is added to it. The same constant body can
// therefore be sent again under another id, as the registry tests do with their create request.
json Request(std::uint32_t id, json body) {
  body["type"] = "Request";
  body["reqId"] = id;
  return body;
}

// The form of fnId selects the target: a name alone means a free function, and a name with an id
// means a method of that object. It is passed as raw JSON so that malformed forms can be sent too.
json Call(json fnId, json args) {
  return {{"request", "CallFunction"}, {"fnId", std::move(fnId)}, {"args", std::move(args)}};
}

// Responses are compared as parsed JSON, so the order of members here does not matter; the byte
// order is checked in the wire tests.
json Error(std::uint32_t id, const std::string& text) { return {{"error", text}, {"reqId", id}, {"type", "Response"}}; }

// Unlike the plain text of Error, this carries the type and the description of what was thrown, so
// a client can tell a failing call from one that found no target.
json Exception(std::uint32_t id, const std::string& type, const std::string& description) {
  return {{"exception", {{"type", type}, {"description", description}}}, {"reqId", id}, {"type", "Response"}};
}

json Result(std::uint32_t id, json result) { return {{"result", std::move(result)}, {"reqId", id}, {"type", "Response"}}; }

// The result of a method that returns nothing, and also the answer to a successful
// DestroyClassInstance.
const json kVoid = {{"type", "void"}, {"value", nullptr}};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct FailureCase {
  std::string name;
  json body;
  json expected;  // the response to a request with id 5
};

// GoogleTest finds this by argument-dependent lookup and prints the short name instead of the raw
// bytes of the structure.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const json kString = {{"type", "string"}, {"value", "x"}};
const json kNumber = {{"type", "uint32"}, {"value", 3}};

// Object 1 is created before each row runs, and 99 is an id never given out. A std::out_of_range
// is answered like a failed lookup, whoever threw it: a free function gives "Failed to find
// function", a method "Failed to find object", a class creation "Failed to find class". Other
// exceptions are reported as such. Uint32OutOfRange is one of these because -1 comes with the
// right type descriptor: the overload is accepted and only the conversion throws.
// ArgumentsAsObject has one member, which passes the count, and then fails on access by index.
const std::vector<FailureCase> kFailures = {
    {"UnknownRequestKind", {{"request", "callFunction"}}, Error(5, "Unknown request type")},
    {"FnIdNotAnObject", Call("Show", json::array()), Error(5, "Failed to find function")},
    {"FnIdWithoutName", Call({{"id", 1}}, json::array()), Error(5, "Failed to find function")},
    {"UnknownFreeFunction", Call({{"name", "Ping"}}, json::array()), Error(5, "Failed to find function")},
    {"FreeFunctionNoOverloadAccepts", Call({{"name", "Add"}}, {kString, kNumber}), Error(5, "Failed to find function")},
    {"FreeFunctionRaisesOutOfRange", Call({{"name", "OutOfRange"}}, json::array()),
     Error(5, "Failed to find function")},
    {"MethodOnUnknownObject", Call({{"name", "Show"}, {"id", 99}}, json::array()), Error(5, "Failed to find object")},
    {"MethodWrongArgumentCount", Call({{"name", "SetTitle"}, {"id", 1}}, json::array()),
     Error(5, "Failed to find function")},
    {"MethodWrongArgumentType", Call({{"name", "SetTitle"}, {"id", 1}}, {kNumber}), Error(5, "Failed to find function")},
    {"ArgumentWithoutType", Call({{"name", "SetTitle"}, {"id", 1}}, {{{"value", "x"}}}),
     Error(5, "Failed to find function")},
    {"MethodRaisesOutOfRange", Call({{"name", "Fail"}, {"id", 1}}, {{{"type", "uint32"}, {"value", kOutOfRange}}}),
     Error(5, "Failed to find object")},
    {"MethodRaisesRuntimeError", Call({{"name", "Fail"}, {"id", 1}}, {{{"type", "uint32"}, {"value", kRuntimeError}}}),
     Exception(5, "std::exception", "M")},
    {"MethodRaisesInteger", Call({{"name", "Fail"}, {"id", 1}}, {{{"type", "uint32"}, {"value", kInteger}}}),
     Exception(5, "Unknown", "An unknown exception has occured")},
    {"MethodRaisesOrvException", Call({{"name", "Fail"}, {"id", 1}}, {{{"type", "uint32"}, {"value", kOrvException}}}),
     Exception(5, "ipctest::DeviceError",
               "ipctest::DeviceError (ErrorNumber: 42, ErrorMessage: za\u0159\u00edzen\u00ed chyb\u00ed, "
               "ErrorDescription: unplugged)")},
    {"Uint32OutOfRange", Call({{"name", "SetMinWidth"}, {"id", 1}}, {{{"type", "uint32"}, {"value", -1}}}),
     Exception(5, "std::exception", "Value -1 is not an unsigned 32-bit integer")},
    {"ArgumentsAsObject", Call({{"name", "SetTitle"}, {"id", 1}}, {{"a", kString}}),
     Exception(5, "std::exception", "[json.exception.type_error.304] cannot use at() with object")},
    {"UnknownClass", {{"request", "CreateClassInstance"}, {"class", "NoSuchDialog"}, {"args", json::array()}},
     Error(5, "Failed to find class")},
    {"ConstructorArgumentsMatchNothing",
     {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", {kString}}},
     Error(5, "Failed to find class")},
    {"ConstructorRaises", {{"request", "CreateClassInstance"}, {"class", "BrokenDialog"}, {"args", json::array()}},
     Exception(5, "std::exception", "no display")},
    {"DestroyUnknownObject", {{"request", "DestroyClassInstance"}, {"instanceId", 99}}, Error(5, "Failed to find object")},
};

class ServerFailure : public testing::TestWithParam<FailureCase> {};

// Each row gets its own server, so ids start at 1 again and no row depends on another.
TEST_P(ServerFailure, AnswersWithTheOutcome) {
  LenientSchemas schemas;
  ServerHarness harness(schemas.directory.Path());
  // An assertion, not an expectation: many rows address object 1, and without it they would get
  // "Failed to find object" for the wrong reason.
  ASSERT_EQ(harness.Exchange(Request(1, {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", json::array()}}).dump()),
            Result(1, {{"type", {{"kind", "instanceRef"}, {"targetClass", "BusyDialog"}}}, {"value", 1}}));
  // The id must be 5 because the expected responses in the table were built with it.
  EXPECT_EQ(harness.Exchange(Request(5, GetParam().body).dump()), GetParam().expected);
  // The server goes on with the next request.
  EXPECT_EQ(harness.Exchange(Request(6, Call({{"name", "Show"}, {"id", 1}}, json::array())).dump()), Result(6, kVoid));
}

// The generator turns the row's name into the suffix, giving for example
// Table/ServerFailure.AnswersWithTheOutcome/UnknownClass, which can be used in a filter.
INSTANTIATE_TEST_SUITE_P(Table, ServerFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Ids 1 and 2 are given out, 1 is destroyed, and the next object gets 3. A client holding a stale
// id thus gets an error and cannot reach a newer object by mistake.
TEST(ServerRegistry, IdsAreNeverReusedAndDestroyingTwiceFails) {
  LenientSchemas schemas;
  ServerHarness harness(schemas.directory.Path());
  const json create = {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", json::array()}};
  const json destroyOne = {{"request", "DestroyClassInstance"}, {"instanceId", 1}};
  // If the answer were an error, operator[] would add a null member to the temporary and the
  // comparison would fail without throwing.
  EXPECT_EQ(harness.Exchange(Request(1, create).dump())["result"]["value"], 1);
  EXPECT_EQ(harness.Exchange(Request(2, create).dump())["result"]["value"], 2);
  EXPECT_EQ(harness.hook.alive, 2);
  EXPECT_EQ(harness.Exchange(Request(3, destroyOne).dump()), Result(3, kVoid));
  EXPECT_EQ(harness.hook.alive, 1);
  // The first destruction removed the id, so the second is answered as an unknown object and the
  // count of live objects stays at 1.
  EXPECT_EQ(harness.Exchange(Request(4, destroyOne).dump()), Error(4, "Failed to find object"));
  EXPECT_EQ(harness.Exchange(Request(5, create).dump())["result"]["value"], 3);
  // Objects 2 and 3 are still alive here; destroying the server must free them, which the count
  // below shows. The hook belongs to the harness and can still be read.
  harness.Finish();
  EXPECT_EQ(harness.hook.alive, 0);
}

TEST(ServerRegistry, DestroyObjectsFreesEveryObjectAndKeepsTheirIdsUsed) {
  LenientSchemas schemas;
  ServerHarness harness(schemas.directory.Path());
  const json create = {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", json::array()}};
  // The answers are not checked here; the count asserted below proves that both creations worked.
  harness.Exchange(Request(1, create).dump());
  harness.Exchange(Request(2, create).dump());
  ASSERT_EQ(harness.hook.alive, 2);
  // Called directly, not by a request. It empties the registry but leaves the server running, so
  // later requests are still answered.
  harness.server->DestroyObjects();
  EXPECT_EQ(harness.hook.alive, 0);
  const json showOne = {{"request", "CallFunction"}, {"fnId", {{"name", "Show"}, {"id", 1}}}, {"args", json::array()}};
  EXPECT_EQ(harness.Exchange(Request(3, showOne).dump()), Error(3, "Failed to find object"));
  // The counter is not reset with the objects: after 1 and 2 the next id is 3.
  EXPECT_EQ(harness.Exchange(Request(4, create).dump())["result"]["value"], 3);
  EXPECT_EQ(harness.hook.alive, 1);
}

TEST(ServerRegistry, DerivedInterfaceHasBaseAndOwnMethodsAndFreeFunctionOverloadsResolveByType) {
  ServerHarness harness(ProductSchemasDir());
  // Used both as the constructor argument and as the expected result, so the list must survive
  // decoding and encoding unchanged.
  const json steps = {{"type", {{"kind", "vector"}, {"innerType", "string"}}}, {"value", {"a", "b"}}};
  harness.Exchange(Request(1, {{"request", "CreateClassInstance"}, {"class", "MultistepProgressDialog"}, {"args", {steps}}}).dump());
  EXPECT_EQ(harness.Exchange(Request(2, Call({{"name", "GetSteps"}, {"id", 1}}, json::array())).dump()),
            Result(2, steps));
  // A method of the base interface, reached through the derived object. It is false because Show
  // has not been called on it.
  EXPECT_EQ(harness.Exchange(Request(3, Call({{"name", "WasSuccessful"}, {"id", 1}}, json::array())).dump()),
            Result(3, {{"type", "bool"}, {"value", false}}));
  // Both overloads have the name Add and two parameters, so only the type descriptors can decide:
  // 3 and 3 give 6, "x" and "x" give "xx".
  EXPECT_EQ(harness.Exchange(Request(4, Call({{"name", "Add"}}, {kNumber, kNumber})).dump()),
            Result(4, {{"type", "uint32"}, {"value", 6}}));
  EXPECT_EQ(harness.Exchange(Request(5, Call({{"name", "Add"}}, {kString, kString})).dump()),
            Result(5, {{"type", "string"}, {"value", "xx"}}));
}

// The fnId has no name. With the lenient schemas the same mistake is answered "Failed to find
// function"; here the schema stops it before any lookup.
TEST(ServerSchema, RequestBreakingTheRequestSchemaIsRefusedAndLogged) {
  auto* logger = new CapturingLogger;
  OrvLog::SetLogger(logger);
  OrvLog::SetLevel(OrvLog::LogLevel::Error);
  {
    ServerHarness harness(ProductSchemasDir());
    EXPECT_EQ(harness.Exchange(R"({"type":"Request","reqId":8,"request":"CallFunction","fnId":{"id":1},"args":[]})"),
              Error(8, "JSON schema validation failed"));
  }
  // The records are copied out before the logger is replaced, and the pointer is not used after
  // that.
  const auto records = logger->Records();
  OrvLog::SetLogger(nullptr);
  OrvLog::SetLevel(OrvLog::LogLevel::None);
  // Guards the access to records[0] and shows that one refusal logs one record.
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].first, OrvLog::LogLevel::Error);
  EXPECT_TRUE(records[0].second.starts_with("JSON schema validation failed: Validation of object ")) << records[0].second;
}

TEST(ServerTeardown, ReaderStillWaitingNeverDeliversIntoTheDestroyedServer) {
  LenientSchemas schemas;
  auto harness = std::make_unique<ServerHarness>(schemas.directory.Path());
  // Reading this answer leaves the output pipe empty, so any byte found at the end would belong to
  // the second request.
  harness->Exchange(Request(1, {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", json::array()}}).dump());
  // The reader is blocked in its read; the owner tears the server down meanwhile.
  std::thread teardown([&harness] { harness->server.reset(); });
  // What arrives during teardown is read, but must not be handed to the queue being destroyed.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  harness->input.Write(Request(2, {{"request", "CreateClassInstance"}, {"class", "BusyDialog"}, {"args", json::array()}}).dump());
  // The end of input lets the blocked reader finish, which must come before the join.
  harness->input.Close();
  teardown.join();
  // Zero means two things: object 1 was freed with the server, and the second request created
  // nothing.
  EXPECT_EQ(harness->hook.alive, 0);
  // The write end must be closed first, or reading to the end would wait for more bytes.
  harness->output.CloseWriteEnd();
  EXPECT_EQ(harness->output.ReadToEnd(), "");
}

}  // namespace
}  // namespace ipctest
