// The schema store's quick decision against the validator library: wherever the quick one decides, the
// library must decide the same. An input that is a pair [schema, value] checks the value against that
// schema (its references local); any other JSON value is checked against each of the product's schemas,
// which the quick decision must always decide.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzCheck.h"
#include "ipc/Schemas.h"

namespace {

using nlohmann::json;

const char* const kProductSchemas[] = {"messages/Message.json", "messages/Request.json",
                                       "messages/CallFunctionRes.json", "messages/CreateClassInstanceRes.json",
                                       "messages/DestroyClassInstanceRes.json"};

void CheckAgreement(const OrvIpcComm::SchemaValidator& validator, const json& value, bool mustDecide) {
  const std::optional<bool> quick = validator.QuickDecision(value);
  ORV_FUZZ_CHECK(quick.has_value() || !mustDecide);
  // Only then: the library may never end on a schema that the quick decision leaves to it.
  if (quick) {
    ORV_FUZZ_CHECK(validator.LibraryDecision(value) == *quick);
  }
}

// Whether the library can compile the schema without running out of stack: it follows a reference to
// another reference without end when they form a ring, and it recurses through nesting. Only plain local
// references to places that are no references themselves are kept, no identifiers, and little nesting.
bool CompilesWithinBounds(const json& schema, const json& node, int depth) {
  if (depth > 48) return false;
  if (!node.is_structured()) return true;
  if (node.is_object()) {
    if (node.contains("$id") || node.contains("id")) return false;
    if (const auto reference = node.find("$ref"); reference != node.end()) {
      if (!reference->is_string()) return false;
      const std::string text = reference->get<std::string>();
      if (text.empty() || text.front() != '#' || text.find_first_of("%") != std::string::npos ||
          text.find("//") != std::string::npos || (text.size() > 1 && text.back() == '/')) {
        return false;
      }
      try {
        const json& target = schema.at(json::json_pointer(text.substr(1)));
        if (target.is_object() && target.contains("$ref")) return false;
      } catch (const json::exception&) {
        return false;
      }
    }
  }
  for (const json& child : node) {
    if (!CompilesWithinBounds(schema, child, depth + 1)) return false;
  }
  return true;
}

// The standard library's regular expressions overflow a signed integer on a huge repetition count.
bool HoldsHugeCount(const std::uint8_t* data, std::size_t size) {
  std::size_t digits = 0;
  for (std::size_t at = 0; at < size; ++at) {
    digits = data[at] >= '0' && data[at] <= '9' ? digits + 1 : 0;
    if (digits > 8) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OrvIpcComm::SetSchemasPath(ORV_PRODUCT_SCHEMAS_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const json input = json::parse(data, data + size, nullptr, false);
  if (input.is_discarded()) {
    return 0;
  }
  if (input.is_array() && input.size() == 2) {
    if (!CompilesWithinBounds(input[0], input[0], 0) || HoldsHugeCount(data, size)) {
      return 0;
    }
    std::optional<OrvIpcComm::SchemaValidator> validator;
    try {
      validator.emplace(input[0], "json-schema:///OrvIpcComm/schemas/fuzz.json",
                        [](const std::string& uri) -> json { throw std::runtime_error("no document at " + uri); });
    } catch (const std::exception&) {
      return 0;
    }
    CheckAgreement(*validator, input[1], false);
    return 0;
  }
  for (const char* name : kProductSchemas) {
    CheckAgreement(OrvIpcComm::GetSchemasStore().GetValidator(name), input, true);
  }
  return 0;
}
