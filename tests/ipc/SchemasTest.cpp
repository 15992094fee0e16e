// The schema store: loading, references between documents, and the text of violations.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Schemas.h"
#include "SchemaDirectory.h"

namespace ipctest {
namespace {

using nlohmann::json;

// Keeps one schema directory per test and points the store at it. The helpers turn exceptions into
// text, so a test can compare outcomes as strings: LoadFailure covers the step from name to
// compiled schema, Violation the step from message to verdict.
class SchemasTest : public testing::Test {
 protected:
  // The path is set through a free function, not on a store object, so it has to be in place
  // before the first GetValidator of a test. Several tests write a root.json with different
  // contents; run in one process, they rely on a new path not serving what was compiled under the
  // old one.
  void SetUp() override { OrvIpcComm::SetSchemasPath(m_directory.Path()); }

  // Loading and compiling happen inside this call, so a missing file or a refused reference throws
  // here and not at the later Validate.
  const OrvIpcComm::SchemaValidator& Validator(const std::string& name) {
    return OrvIpcComm::GetSchemasStore().GetValidator(name);
  }

  // The violation's text, or "" when the message is valid.
  std::string Violation(const std::string& name, const json& message) {
    try {
      // Loads on first use, so a schema that can't be loaded throws from this line too. An
      // exception of another type than the one caught below escapes and fails the test, instead of
      // being taken for a refusal.
      Validator(name).Validate(message);
      return "";
    } catch (const OrvIpcComm::SchemaValidationFailed& e) {
      return e.what();
    }
  }

  std::string LoadFailure(const std::string& name) {
    try {
      // Called for its effect; the returned reference is dropped. An empty result therefore means
      // that the schema and the documents it refers to were found and compiled.
      Validator(name);
      return "";
    } catch (const std::runtime_error& e) {
      return e.what();
    }
  }

  // gtest builds a new fixture object for each test, so files written by one test don't show up in
  // the directory of the next.
  TempSchemaDirectory m_directory;
};

TEST_F(SchemasTest, CompilesEachNameOnceAndKeepsIt) {
  m_directory.Write("a.json", R"({"type":"string"})");
  const OrvIpcComm::SchemaValidator& first = Validator("a.json");
  // With the file gone, a second load could only throw, so the lookup below succeeds only from
  // what the store kept. Equal addresses also show that a reference handed out earlier still names
  // the validator in use.
  m_directory.Remove("a.json");
  EXPECT_EQ(&Validator("a.json"), &first);
  EXPECT_EQ(OrvIpcComm::GetSchemasPath(), m_directory.Path());
}

TEST_F(SchemasTest, MissingFileIsReportedAndTriedAgainLater) {
  // A failed load must leave nothing behind under the name. Were the failure remembered, the
  // second call would report it again although the file exists by then.
  EXPECT_EQ(LoadFailure("messages/Late.json"), "Failed to open file '" + m_directory.Path() + "/messages/Late.json'");
  m_directory.Write("messages/Late.json", R"({"type":"string"})");
  EXPECT_EQ(LoadFailure("messages/Late.json"), "");
}

TEST_F(SchemasTest, ReferencesOutsideTheSchemasPrefixAreRefused) {
  // The second address contains the prefix, but not at the start of its path, and is refused
  // without its fragment in the text. The third climbs three levels from /OrvIpcComm/schemas/,
  // which has two; the surplus step stops at the root, which leaves /etc/passwd.
  const std::vector<std::pair<std::string, std::string>> references = {
      {"json-schema:///other/schemas/x.json", "Unknown schema URI json-schema:///other/schemas/x.json"},
      {"json-schema:///x/OrvIpcComm/schemas/y.json#/definitions/z",
       "Unknown schema URI json-schema:///x/OrvIpcComm/schemas/y.json"},
      {"../../../etc/passwd", "Unknown schema URI json-schema:///etc/passwd"},
  };
  int n = 0;
  for (const auto& [reference, text] : references) {
    SCOPED_TRACE(reference);
    const std::string name = "refers" + std::to_string(n++) + ".json";
    // The doubled braces matter: a list of pairs that start with a string becomes a JSON object,
    // while a single pair would become an array. The result reads
    // {"properties":{"a":{"$ref":"..."}}}.
    m_directory.Write(name, json({{"properties", {{"a", {{"$ref", reference}}}}}}).dump());
    // No message is validated here: a reference is resolved while its schema loads, even if no
    // value ever reaches that property.
    EXPECT_EQ(LoadFailure(name), text);
  }
}

TEST_F(SchemasTest, MissingReferencedFileNamesThePathUnderTheDirectory) {
  // The host plays no part in finding the file; the path after the prefix does. What remains,
  // /sub/x.json, keeps its leading slash, hence the double slash in the expected text, unlike for
  // a name asked for directly.
  m_directory.Write("root.json", R"({"$ref":"json-schema://any.host/OrvIpcComm/schemas/sub/x.json"})");
  EXPECT_EQ(LoadFailure("root.json"), "Failed to open file '" + m_directory.Path() + "//sub/x.json'");
}

TEST_F(SchemasTest, ViolationTextNamesValuePointerAndReason) {
  // With no "properties" beside it, "additionalProperties" applies to each member of an item,
  // whatever its name. That lets the test use a member called "0".
  m_directory.Write("m.json", R"({
    "type": "object",
    "properties": {
      "request": {"type": "string"},
      "args": {"type": "array", "items": {"type": "object", "additionalProperties": {"required": ["y"]}}}
    }
  })");
  EXPECT_EQ(Violation("m.json", json::parse(R"({"request":"CallFunction"})")), "");
  // The pointer to the whole message is the empty string, so nothing stands between "at " and the
  // colon. The tests compare just the start of the text, because the reason after it is not pinned
  // here.
  EXPECT_TRUE(Violation("m.json", 5).starts_with("Validation of object 5 failed at : ")) << Violation("m.json", 5);
  EXPECT_TRUE(Violation("m.json", json::parse(R"({"request":5})")).starts_with("Validation of object 5 failed at /request: "));
  // An array makes a token an index; an object with a member "0" keeps it a name.
  const std::string deep = Violation("m.json", json::parse(R"({"args":[{},{"0":{"z":"\u00e9"}}]})"));
  // The first item has no members and passes. In the second, member "0" lacks "y", so the pointer
  // is /args, then index 1, then name 0. The value is printed with é as its two UTF-8 bytes, not
  // as the escape it was written with.
  EXPECT_TRUE(deep.starts_with("Validation of object {\"z\":\"\xC3\xA9\"} failed at /args/1/0: ")) << deep;
}

TEST_F(SchemasTest, EqualPointersInDifferentDocumentsStayApart) {
  // Three references end in the same pointer, /definitions/v, but mean a boolean here, a string in
  // lib/a.json and an array in lib/b.json. A lookup keyed by the pointer alone would give one of
  // them the schema of another.
  m_directory.Write("root.json", R"({
    "$id": "json-schema:///OrvIpcComm/schemas/root.json",
    "type": "object",
    "properties": {
      "a": {"$ref": "lib/a.json#/definitions/v"},
      "b": {"$ref": "lib/b.json#/definitions/v"},
      "c": {"$ref": "#/definitions/v"}
    },
    "definitions": {"v": {"type": "boolean"}}
  })");
  m_directory.Write("lib/a.json", R"({"definitions": {"v": {"type": "string"}}})");
  // Relative to its own place, and back into the root document.
  m_directory.Write("lib/b.json", R"({"definitions": {"v": {"type": "array", "items": {"$ref": "../root.json#/definitions/v"}}}})");
  EXPECT_EQ(Violation("root.json", json::parse(R"({"a":"x","b":[true],"c":false})")), "");
  // Tells the documents apart: true would pass under the root's boolean definition, and "x" for
  // "c" below would pass under the string of lib/a.json.
  EXPECT_NE(Violation("root.json", json::parse(R"({"a":true})")), "");
  // The array itself is fine; its item is refused because lib/b.json sends items back to the
  // boolean in the root document.
  EXPECT_NE(Violation("root.json", json::parse(R"({"b":["x"]})")), "");
  EXPECT_NE(Violation("root.json", json::parse(R"({"c":"x"})")), "");
}

TEST_F(SchemasTest, DataInEnumIsNotAReference) {
  // The address lies outside the schemas prefix, so treating this object as a reference would make
  // the load fail. It is a plain value that a message may equal.
  m_directory.Write("e.json", R"({"enum": [{"$ref": "json-schema:///elsewhere.json"}]})");
  EXPECT_EQ(Violation("e.json", json::parse(R"({"$ref": "json-schema:///elsewhere.json"})")), "");
}

TEST_F(SchemasTest, MemberNamesThatAreKeywordsElsewhereHoldSchemas) {
  // As keywords, these four hold data in which a "$ref" means nothing; as member names under
  // "properties" or "definitions" they hold schemas whose references must be followed.
  for (const std::string name : {"default", "enum", "const", "examples"}) {
    SCOPED_TRACE(name);
    const std::string file = name + ".json";
    // The name as a property and as a definition, each holding a reference.
    m_directory.Write(file, json({{"type", "object"},
                                  {"properties", {{name, {{"$ref", "#/definitions/" + name}}}}},
                                  {"definitions", {{name, {{"$ref", "#/definitions/text"}}}, {"text", {{"type", "string"}}}}}})
                                .dump());
    // For "default" the chain runs from the property to #/definitions/default and on to
    // #/definitions/text. A link that wasn't followed would show here or in the refusal of 5
    // below.
    EXPECT_EQ(LoadFailure(file), "");
    EXPECT_EQ(Violation(file, json({{name, "x"}})), "");
    EXPECT_TRUE(Violation(file, json({{name, 5}})).starts_with("Validation of object 5 failed at /" + name + ": "));
  }
}

TEST_F(SchemasTest, RefusalsThatTheValidatorGivesNoReasonForAreStillNamed) {
  m_directory.Write("never.json", "false");
  // "ab" has two characters and breaks "propertyNames"; "a" is short enough but its property
  // schema is false. The two messages below thus fail by different routes.
  m_directory.Write("names.json", R"({"propertyNames": {"maxLength": 1}, "properties": {"a": false}})");
  // The same text every time: no reason is read from an empty list.
  for (int run = 0; run < 20; ++run) {
    EXPECT_EQ(Violation("never.json", 5), "Validation of object 5 failed at : not allowed by the schema");
    EXPECT_EQ(Violation("names.json", json::parse(R"({"ab":1})")),
              "Validation of object {\"ab\":1} failed at : not allowed by the schema");
    EXPECT_TRUE(Violation("names.json", json::parse(R"({"a":1})")).starts_with("Validation of object "));
  }
}

TEST_F(SchemasTest, IdentifiersAndReferencesCountOnlyWhereDraft7HasThem) {
  // Holds a pair of messages per schema, chosen so that resolving the reference to the wrong place
  // either fails the load or swaps which one is accepted.
  struct Case {
    const char* what;
    std::string schema;
    std::string valid, invalid;
  };
  // Files that a reference would read, were it resolved the wrong way.
  m_directory.Write("lib.json", R"({"type": "integer"})");
  // The two files named t.json differ in type: resolved against base/, "x" passes and 5 fails;
  // resolved against other/, it would be the reverse.
  m_directory.Write("base/t.json", R"({"type": "string"})");
  m_directory.Write("other/t.json", R"({"type": "integer"})");
  const std::vector<Case> cases = {
      {"an embedded $id is an address: no file is read for it",
       R"({"properties": {"a": {"$ref": "embedded.json"}},
           "definitions": {"e": {"$id": "embedded.json", "type": "string"}}})",
       R"({"a": "x"})", R"({"a": 5})"},
      {"a plain name as $id",
       R"({"properties": {"a": {"$ref": "#text"}}, "definitions": {"e": {"$id": "#text", "type": "string"}}})",
       R"({"a": "x"})", R"({"a": 5})"},
      {"a plain member id is no identifier",
       R"({"properties": {"a": {"$ref": "lib.json"}}, "definitions": {"e": {"id": "lib.json", "type": "string"}}})",
       R"({"a": 5})", R"({"a": "x"})"},
      {"the $id beside a $ref does not move what the $ref points to",
       R"({"$id": "json-schema:///OrvIpcComm/schemas/base/root.json",
           "properties": {"a": {"$id": "json-schema:///OrvIpcComm/schemas/other/", "$ref": "t.json"}}})",
       R"({"a": "x"})", R"({"a": 5})"},
      {"a $ref inside an unknown member is no reference",
       R"({"x-doc": {"$ref": "json-schema:///nowhere/x.json"}, "properties": {"a": {"type": "string"}}})",
       R"({"a": "x"})", R"({"a": 5})"},
      {"a property named $ref is no reference",
       R"({"properties": {"$ref": {"type": "string"}}})", R"({"$ref": "x"})", R"({"$ref": 5})"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "case" + std::to_string(n++) + ".json";
    m_directory.Write(name, c.schema);
    // Must stop here on failure: Violation would load the same schema again and throw. It ends the
    // whole test, so later cases don't run either.
    ASSERT_EQ(LoadFailure(name), "");
    EXPECT_EQ(Violation(name, json::parse(c.valid)), "");
    EXPECT_NE(Violation(name, json::parse(c.invalid)), "");
  }
}

class ProductSchemas : public testing::Test {
 protected:
  // Needed although no files are written here: a SchemasTest run earlier in the same process
  // leaves the path at its own directory.
  void SetUp() override { OrvIpcComm::SetSchemasPath(ProductSchemasDir()); }

  static bool Accepts(const std::string& name, const std::string& message) {
    try {
      // Three steps can throw, but just a violation counts as a refusal. A missing schema or
      // malformed JSON in a test table escapes and fails the test, so it can't pass for a refused
      // message.
      OrvIpcComm::GetSchemasStore().GetValidator(name).Validate(json::parse(message));
      return true;
    } catch (const OrvIpcComm::SchemaValidationFailed&) {
      return false;
    }
  }
};

TEST_F(ProductSchemas, AcceptEveryMessageOfTheProtocol) {
  // Marks how far the schemas go. Request ids run from 0 to 4294967295, "id" in "fnId" may be
  // absent, a value of 5 under type "string" passes, and so does an unknown request name; those
  // last two are not caught at this level.
  const std::vector<std::string> requests = {
      R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog","args":[]})",
      R"({"type":"Request","reqId":2,"request":"CreateClassInstance","class":"MultistepProgressDialog","args":[{"type":{"kind":"vector","innerType":"string"},"value":["Loading","Signing"]}]})",
      R"({"type":"Request","reqId":4294967295,"request":"CallFunction","fnId":{"name":"SetMinWidth","id":1},"args":[{"type":"uint32","value":300}]})",
      R"({"type":"Request","reqId":0,"request":"CallFunction","fnId":{"name":"Ping"},"args":[]})",
      R"({"type":"Request","reqId":9,"request":"CallFunction","fnId":{"name":"SetText","id":2},"args":[{"type":"string","value":5}]})",
      R"({"type":"Request","reqId":6,"request":"DestroyClassInstance","instanceId":1})",
      R"({"type":"Request","reqId":7,"request":"Unheard"})",
  };
  for (const std::string& request : requests) {
    EXPECT_TRUE(Accepts("messages/Message.json", request)) << request;
    EXPECT_TRUE(Accepts("messages/Request.json", request)) << request;
  }
  // The first member picks the response schema: "CallFunction" leads to
  // messages/CallFunctionRes.json. That one appears three times, for its result, error and
  // exception forms.
  const std::vector<std::pair<std::string, std::string>> responses = {
      {"CreateClassInstance", R"({"reqId":1,"result":{"type":{"kind":"instanceRef","targetClass":"BusyDialog"},"value":1},"type":"Response"})"},
      {"CallFunction", R"({"reqId":5,"result":{"type":"bool","value":false},"type":"Response"})"},
      {"CallFunction", R"({"error":"Failed to find object","reqId":7,"type":"Response"})"},
      {"CallFunction", R"({"exception":{"description":"d","type":"std::exception"},"reqId":9,"type":"Response"})"},
      {"DestroyClassInstance", R"({"reqId":6,"result":{"type":"void","value":null},"type":"Response"})"},
  };
  for (const auto& [kind, response] : responses) {
    EXPECT_TRUE(Accepts("messages/Message.json", response)) << response;
    EXPECT_TRUE(Accepts("messages/" + kind + "Res.json", response)) << response;
  }
}

TEST_F(ProductSchemas, AcceptObjectIdsUpToTheLargestUnsigned) {
  // The edges are 2^63 - 1, 2^63 and 2^64 - 1. They are kept as text and spliced into the message,
  // so the JSON parser chooses the number type as it would for a received message.
  for (const std::string id : {"0", "9223372036854775807", "9223372036854775808", "18446744073709551615"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Accepts("messages/Request.json", R"({"type":"Request","reqId":1,"request":"DestroyClassInstance","instanceId":)" + id + "}"));
    EXPECT_TRUE(Accepts("messages/Request.json",
                        R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"name":"Show","id":)" + id + R"(},"args":[]})"));
  }
  // Still refused: a request id beyond 32 bits, however large.
  EXPECT_FALSE(Accepts("messages/Message.json", R"({"type":"Request","reqId":18446744073709551615})"));
}

TEST_F(ProductSchemas, RefuseMessagesWithoutWhatTheServerReads) {
  // 4294967296 is one past the largest request id accepted above. The void result in the last
  // entry is refused for CreateClassInstance, though the same result is accepted for
  // DestroyClassInstance.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"messages/Message.json", R"({"reqId":1})"},
      {"messages/Message.json", R"({"type":"Response"})"},
      {"messages/Message.json", R"({"type":"Request","reqId":4294967296})"},
      {"messages/Message.json", R"({"type":"Request","reqId":-1})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":5})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CallFunction","args":[]})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"id":1},"args":[]})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"name":"Show"}})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"name":"Show"},"args":[{"value":1}]})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CallFunction","fnId":{"name":"Show","id":-1},"args":[]})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CreateClassInstance","args":[]})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog"})"},
      {"messages/Request.json", R"({"type":"Request","reqId":1,"request":"DestroyClassInstance"})"},
      {"messages/CallFunctionRes.json", R"({"reqId":1,"type":"Response"})"},
      {"messages/CallFunctionRes.json", R"({"exception":{"type":"std::exception"},"reqId":1,"type":"Response"})"},
      {"messages/CreateClassInstanceRes.json", R"({"reqId":1,"result":{"type":"void","value":null},"type":"Response"})"},
  };
  for (const auto& [name, message] : refused) {
    EXPECT_FALSE(Accepts(name, message)) << name << " " << message;
  }
}

}  // namespace
}  // namespace ipctest
