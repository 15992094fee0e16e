// The quick decision against the validator library over the product's own schemas: the example exchanges,
// the fuzzing corpus of the server's intake, and every variant of them with one member dropped or one
// value replaced (other types, bounds, big unsigned numbers, the names that steer "if").
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Schemas.h"
#include "ProtocolTexts.h"
#include "SchemaDirectory.h"

namespace ipctest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kIntakeCorpus = fs::path(ORV_PROJECT_SOURCE_DIR) / "fuzz/corpus/server_intake";

const std::vector<std::string> kSchemas = {"messages/Message.json", "messages/Request.json",
                                           "messages/CallFunctionRes.json", "messages/CreateClassInstanceRes.json",
                                           "messages/DestroyClassInstanceRes.json"};

std::vector<json> Replacements() {
  return {nullptr,
          true,
          0,
          -1,
          json(4294967295U),
          json(4294967296U),
          json(9223372036854775807LL),
          json(9223372036854775808ULL),
          json(18446744073709551615ULL),
          1.5,
          2.0,
          -0.5,
          "",
          "Request",
          "Response",
          "CallFunction",
          "CreateClassInstance",
          "DestroyClassInstance",
          json::array(),
          json::object(),
          {{"kind", "vector"}},
          {{"type", "string"}, {"value", 1}},
          json::array({{{"type", {{"kind", 3}}}, {"value", 1}}})};
}

std::vector<json> SeedMessages() {
  std::vector<json> seeds;
  for (const protocoltest::Exchange& exchange : protocoltest::ExampleExchanges()) {
    seeds.push_back(json::parse(exchange.request));
    seeds.push_back(json::parse(exchange.response));
  }
  seeds.push_back(json::parse(protocoltest::CallRequest(10, 2, "SetText", R"([{"type":"string","value":"x"}])")));
  seeds.push_back(json::parse(protocoltest::CreateRequest(11, "BusyDialog")));
  seeds.push_back(json::parse(R"({"type":"Response","reqId":12,"exception":{"type":"E","description":"d"}})"));
  if (fs::is_directory(kIntakeCorpus)) {
    for (const auto& entry : fs::directory_iterator(kIntakeCorpus)) {
      std::string pending = OrvUtils::LoadTextFile(entry.path());
      json message;
      while (protocoltest::TakeMessage(pending, message)) seeds.push_back(message);
    }
  }
  return seeds;
}

// Calls visit for the message and for each variant with one change anywhere in it.
void ForEachVariant(const json& message, const std::function<void(const json&)>& visit) {
  visit(message);
  const std::vector<json> replacements = Replacements();
  const json flat = message.flatten();
  std::set<std::string> places;
  for (auto leaf = flat.begin(); leaf != flat.end(); ++leaf) {
    for (json::json_pointer place(leaf.key()); !place.empty(); place = place.parent_pointer()) {
      places.insert(place.to_string());
    }
  }
  for (const std::string& text : places) {
    const json::json_pointer place(text);
    json dropped = message;
    const std::string last = place.back();
    json& parent = dropped.at(place.parent_pointer());
    if (parent.is_object()) {
      parent.erase(last);
    } else {
      parent.erase(std::stoul(last));
    }
    visit(dropped);
    for (const json& replacement : replacements) {
      json replaced = message;
      replaced.at(place) = replacement;
      visit(replaced);
    }
  }
  json extended = message;
  if (extended.is_object()) {
    extended["extra"] = 1;
    visit(extended);
  }
}

std::string Said(const std::optional<bool>& decision) {
  return !decision ? "undecided" : *decision ? "valid" : "invalid";
}

class SchemaQuickDecision : public testing::Test {
 protected:
  void SetUp() override { OrvIpcComm::SetSchemasPath(ProductSchemasDir()); }
};

TEST_F(SchemaQuickDecision, DecidesEveryVariantOfTheProtocolsMessagesAsTheLibraryDoes) {
  const std::vector<json> seeds = SeedMessages();
  ASSERT_GT(seeds.size(), 20U);
  std::string disagreements;
  for (const std::string& name : kSchemas) {
    const OrvIpcComm::SchemaValidator& validator = OrvIpcComm::GetSchemasStore().GetValidator(name);
    int valid = 0, invalid = 0;
    for (const json& seed : seeds) {
      ForEachVariant(seed, [&](const json& message) {
        const std::optional<bool> quick = validator.QuickDecision(message);
        const bool library = validator.LibraryDecision(message);
        (library ? valid : invalid) += 1;
        if (quick != std::optional<bool>(library)) {
          disagreements += "\n  " + name + " " + message.dump() + ": library " + (library ? "valid" : "invalid") +
                           ", quick " +
                           (!quick   ? "undecided"
                            : *quick ? "valid"
                                     : "invalid");
        }
      });
    }
    // The variants reach both answers under every schema.
    EXPECT_GT(valid, 50) << name;
    EXPECT_GT(invalid, 500) << name;
  }
  EXPECT_EQ(disagreements, "");
}

// An unsigned number beyond the signed range is read as the largest signed one: an object id of 2^63
// passes "minimum": 0, a request id of 2^64 - 1 still breaks its maximum.
TEST_F(SchemaQuickDecision, ReadsBigUnsignedNumbersAsTheLargestSignedOne) {
  const OrvIpcComm::SchemaValidator& request = OrvIpcComm::GetSchemasStore().GetValidator("messages/Request.json");
  const struct {
    const char* message;
    bool valid;
  } cases[] = {
      {R"({"type":"Request","reqId":1,"request":"DestroyClassInstance","instanceId":9223372036854775808})", true},
      {R"({"type":"Request","reqId":1,"request":"DestroyClassInstance","instanceId":18446744073709551615})", true},
      {R"({"type":"Request","reqId":1,"request":"DestroyClassInstance","instanceId":-1})", false},
      {R"({"type":"Request","reqId":18446744073709551615,"request":"DestroyClassInstance","instanceId":1})", false},
      {R"({"type":"Request","reqId":4294967295,"request":"DestroyClassInstance","instanceId":1})", true},
  };
  for (const auto& c : cases) {
    const json message = json::parse(c.message);
    EXPECT_EQ(request.QuickDecision(message), std::optional<bool>(c.valid)) << c.message;
    EXPECT_EQ(request.LibraryDecision(message), c.valid) << c.message;
  }
}

// Single keywords over values at the edges of how the library reads them: numbers beyond the signed range
// and at the ends of the double one, numbers in strings, equal numbers of different kinds, characters beyond
// ASCII.
TEST(SchemaQuickDecisionOfKeywords, DecidesEdgeValuesAsTheLibraryDoes) {
  const std::vector<std::string> schemas = {
      R"({"multipleOf": 0.5})",
      R"({"multipleOf": 3})",
      R"({"maximum": 18446744073709551615})",
      R"({"exclusiveMinimum": -9223372036854775808})",
      R"({"const": 9223372036854775808})",
      R"({"enum": [1, "1", null, [1.0, {"a": 2}]]})",
      R"({"maxLength": 2, "minLength": 2})",
      R"({"pattern": "^[0-9]+$"})",
      R"({"format": "date"})",
      R"({"format": "date-time"})",
      R"({"format": "email"})",
      R"({"uniqueItems": true})",
      R"({"type": ["integer", "null"]})",
      R"({"propertyNames": {"maxLength": 1}, "maxProperties": 1})",
      R"({"dependencies": {"a": ["b"], "b": {"required": ["c"]}}})",
  };
  const std::vector<std::string> values = {"1.7976931348623157e308",
                                           "-1.7976931348623157e308",
                                           "5e-324",
                                           "0",
                                           "1.0",
                                           "3",
                                           "4.5",
                                           "9223372036854775807",
                                           "9223372036854775808",
                                           "18446744073709551615",
                                           "-9223372036854775808",
                                           R"("12")",
                                           R"("1.5")",
                                           R"("abc")",
                                           R"("é€")",
                                           R"("")",
                                           R"("2020-02-30")",
                                           R"("2021-04-31")",
                                           R"("2021-12-31T23:59:60Z")",
                                           "null",
                                           "true",
                                           "[1, 1.0]",
                                           R"([1, {"a": 2.0}])",
                                           R"([1.0, {"a": 2}])",
                                           "[]",
                                           "{}",
                                           R"({"a": 1, "b": 2})",
                                           R"({"ab": 1})",
                                           R"({"b": 1})"};
  TempSchemaDirectory directory;
  for (std::size_t index = 0; index < schemas.size(); ++index) {
    directory.Write("keyword-" + std::to_string(index) + ".json", schemas[index]);
  }
  OrvIpcComm::SetSchemasPath(directory.Path());
  std::string disagreements;
  for (std::size_t index = 0; index < schemas.size(); ++index) {
    const OrvIpcComm::SchemaValidator& validator =
        OrvIpcComm::GetSchemasStore().GetValidator("keyword-" + std::to_string(index) + ".json");
    for (const std::string& text : values) {
      const json value = json::parse(text);
      const std::optional<bool> quick = validator.QuickDecision(value);
      // The library throws on a format of an array or object with members; only there is nothing decided.
      std::optional<bool> library;
      try {
        library = validator.LibraryDecision(value);
      } catch (const std::exception&) {
      }
      // A double beyond the signed range has no defined integer value, which an integer multipleOf takes.
      const bool undefined =
          schemas[index] == R"({"multipleOf": 3})" && value.is_number_float() && std::fabs(value.get<double>()) > 1e19;
      if (quick != library && !(undefined && !quick)) {
        disagreements += "\n  " + schemas[index] + " " + text + ": library " + Said(library) + ", quick " + Said(quick);
      }
    }
  }
  EXPECT_EQ(disagreements, "");
}

// A schema that applies itself to the same value again would never end in the quick decision; it is left
// to the library, which here stops at the first branch that passes.
TEST(SchemaQuickDecisionOfALoop, LeavesASchemaThatAppliesItselfInPlaceToTheLibrary) {
  TempSchemaDirectory directory;
  directory.Write("loop.json", R"({"anyOf": [{"type": "string"}, {"$ref": "#"}]})");
  directory.Write("descent.json", R"({"anyOf": [{"type": "string"}, {"type": "array", "items": {"$ref": "#"}}]})");
  OrvIpcComm::SetSchemasPath(directory.Path());
  const OrvIpcComm::SchemaValidator& loop = OrvIpcComm::GetSchemasStore().GetValidator("loop.json");
  EXPECT_EQ(loop.QuickDecision("text"), std::nullopt);
  EXPECT_NO_THROW(loop.Validate("text"));
  // Through the items of an array the value gets smaller, so that one is decided.
  const OrvIpcComm::SchemaValidator& descent = OrvIpcComm::GetSchemasStore().GetValidator("descent.json");
  EXPECT_EQ(descent.QuickDecision(json::parse(R"([["a"], [[]]])")), std::optional<bool>(true));
  EXPECT_EQ(descent.QuickDecision(json::parse(R"([["a"], [[1]]])")), std::optional<bool>(false));
}

}  // namespace
}  // namespace ipctest
