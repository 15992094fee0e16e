// Matching argument lists against signatures, converting them, and encoding results.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ipc/Callable.h"
#include "SchemaDirectory.h"
#include "ServerHarness.h"

namespace ipctest {
namespace {

using nlohmann::json;
using OrvIpcComm::detail::CheckArgs;

TEST(JsonDataType, DescribesParametersInOrder) {
  // No parameters give an empty array, not null.
  EXPECT_EQ(OrvIpcComm::GetTupleTypes<>(), json::array());
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((OrvIpcComm::GetTupleTypes<std::string, std::uint32_t, bool, std::vector<std::string>>()),
            json::parse(R"(["string","uint32","bool",{"innerType":"string","kind":"vector"}])"));
  // Const and the reference are dropped, so const std::string& is described as "string". This
  // function also wraps each descriptor in an object under "type".
  EXPECT_EQ((OrvIpcComm::GetParamsWithTypes<const std::string&, std::uint32_t>()),
            json::parse(R"([{"type":"string"},{"type":"uint32"}])"));
}

// The two flags are the expected answers for a signature without parameters and for one taking a
// string and a list of strings.
struct CheckCase {
  std::string args;
  bool withoutParameters;
  bool withStringAndVector;
};

// A string parameter given the value 5 still matches, because values are left to the conversion.
// Null and an empty object have size 0 and pass as an empty list. Elements without a type, or that
// are not objects, are refused without throwing.
TEST(CheckArgs, ComparesTypeDescriptorsOnly) {
  const std::vector<CheckCase> cases = {
      {"[]", true, false},
      {"null", true, false},
      {"{}", true, false},
      {R"([{"type":"string","value":"x"}])", false, false},
      {R"([{"type":"string","value":5},{"type":{"innerType":"string","kind":"vector"},"value":[]}])", false, true},
      {R"([{"type":"string","value":"x"},{"type":{"kind":"vector","innerType":"string"},"value":"not a list"}])", false,
       true},
      {R"([{"type":"uint32","value":5},{"type":{"kind":"vector","innerType":"string"},"value":[]}])", false, false},
      {R"([{"value":"x"},{"type":{"kind":"vector","innerType":"string"},"value":[]}])", false, false},
      {R"(["x",{"type":{"kind":"vector","innerType":"string"},"value":[]}])", false, false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.args);
    const json args = json::parse(c.args);
    EXPECT_EQ(CheckArgs<>(args), c.withoutParameters);
    EXPECT_EQ((CheckArgs<std::string, std::vector<std::string>>(args)), c.withStringAndVector);
  }
  // Arguments must be a list: an object with as many members as parameters is a type error.
  EXPECT_THROW(CheckArgs<std::string>(json::parse(R"({"a":{"type":"string","value":"x"}})")), nlohmann::json::type_error);
}

// Stores what it was called with, so a test can check both the converted values and whether a call
// happened at all.
class Recorder {
 public:
  void Take(std::uint32_t number, std::vector<std::string> texts) {
    numbers.push_back(number);
    lists.push_back(std::move(texts));
  }
  bool Flag(bool value) { return value; }

  std::vector<std::uint32_t> numbers;
  std::vector<std::vector<std::string>> lists;
};

class CallApplyTest : public testing::Test {
 protected:
  // The type descriptors are always right and only the values vary, so whatever fails does so in
  // the conversion and not in the matching.
  json Args(const json& number, const json& list) {
    return json::array({{{"type", "uint32"}, {"value", number}},
                        {{"type", {{"kind", "vector"}, {"innerType", "string"}}}, {"value", list}}});
  }

  ServerHarness m_harness{ProductSchemasDir()};
  // Must stay below m_harness: members are initialized in order of declaration, and the pointer is
  // null until the harness has built its server.
  OrvIpcComm::Server::ConversionContext& m_context = *m_harness.hook.context;
  Recorder m_recorder;
};

// The JSON value true becomes 1 and 7.0 becomes 7, as neither loses anything; 4294967295 is the
// largest value that fits.
TEST_F(CallApplyTest, ConvertsValuesToTheParameterTypes) {
  OrvIpcComm::detail::CallApply(m_context, m_recorder, &Recorder::Take, Args(true, json::array()));
  OrvIpcComm::detail::CallApply(m_context, m_recorder, &Recorder::Take, Args(4294967295U, {"a", "b"}));
  OrvIpcComm::detail::CallApply(m_context, m_recorder, &Recorder::Take, Args(7.0, {"c"}));
  EXPECT_EQ(m_recorder.numbers, (std::vector<std::uint32_t>{1, 4294967295U, 7}));
  EXPECT_EQ(m_recorder.lists, (std::vector<std::vector<std::string>>{{}, {"a", "b"}, {"c"}}));
}

// Beside wrong kinds of value, the list holds numbers that would be changed by conversion: -1,
// 4294967296 (one above the maximum) and 2.5.
TEST_F(CallApplyTest, RefusesValuesOfTheWrongFormBeforeCalling) {
  const std::vector<json> refused = {Args("7", json::array()), Args(1, "a"), Args(1, {1}), Args(-1, json::array()),
                                     Args(4294967296U, json::array()), Args(2.5, json::array())};
  for (const json& args : refused) {
    SCOPED_TRACE(args.dump());
    EXPECT_ANY_THROW(OrvIpcComm::detail::CallApply(m_context, m_recorder, &Recorder::Take, args));
  }
  // Some rows have a good number and a bad list, so this shows that all arguments are converted
  // before the method is entered.
  EXPECT_TRUE(m_recorder.numbers.empty());
  EXPECT_THROW(OrvIpcComm::detail::CallApply(m_context, m_recorder, &Recorder::Take, Args("7", json::array())),
               nlohmann::json::type_error);
}

TEST_F(CallApplyTest, MethodEncodesItsResult) {
  // The template arguments are the class, the result type and then the parameter types.
  OrvIpcComm::Server::Method<Recorder, bool, bool> flag(m_recorder, m_context, &Recorder::Flag);
  for (const bool value : {true, false}) {
    const json args = json::array({{{"type", "bool"}, {"value", value}}});
    const auto call = flag.CheckArgs(args);
    // An empty result means that the signature does not match, so it must be ruled out before the
    // call is dereferenced.
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->Call(args), json({{"type", "bool"}, {"value", value}}));
  }
  EXPECT_FALSE(flag.CheckArgs(json::array()).has_value());
  OrvIpcComm::Server::Method<Recorder, void, std::uint32_t, std::vector<std::string>> take(m_recorder, m_context,
                                                                                          &Recorder::Take);
  // The arguments are passed twice, once for matching and once for the call.
  EXPECT_EQ(take.CheckArgs(Args(1, json::array()))->Call(Args(1, json::array())),
            json::parse(R"({"type":"void","value":null})"));
}

}  // namespace
}  // namespace ipctest
