// The compiled form of a schema for FastSchema: one node per schema, each a list of checks in the order
// in which the validator library applies the keywords.
#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ipc/src/FastSchema.h"

namespace OrvIpcComm::detail {

using FastNode = FastSchema::Node;

enum class CheckKind : std::uint8_t {
  kUndecided,  // the library's own behaviour decides: a format it checks, for one
  kAllOf,
  kAnyOf,
  kOneOf,
  kNot,
  kConditional,
  kConst,
  kEnum,
  kContains,
  kDependencies,
  kFormat,
  kSingularItems,
  kLinearItems,
  kMaximum,
  kMinimum,
  kMaxItems,
  kMinItems,
  kMaxLength,
  kMinLength,
  kMaxProperties,
  kMinProperties,
  kMultipleOfInteger,
  kMultipleOfDouble,
  kPattern,
  kProperties,
  kPropertyNames,
  kRequired,
  kType,
  kUniqueItems,
};

// Bits of CheckKind::kType.
enum TypeBit : std::uint8_t {
  kTypeAny = 1,
  kTypeArray = 2,
  kTypeBoolean = 4,
  kTypeInteger = 8,
  kTypeNull = 16,
  kTypeNumber = 32,
  kTypeObject = 64,
  kTypeString = 128,
};

struct NamedNode {
  std::string name;
  const FastNode* node = nullptr;
};

struct PatternNode {
  std::regex regex;
  const FastNode* node = nullptr;
};

struct PropertyDependency {
  std::string name;
  std::vector<std::string> required;
};

struct Check {
  CheckKind kind = CheckKind::kUndecided;
  // A bound that excludes itself.
  bool exclusive = false;
  // The library would misread the names or patterns of this check (a name with a NUL, a pattern that
  // does not compile), so an object it applies to is left to the library.
  bool unmirrored = false;
  std::uint8_t types = 0;
  double number = 0;
  std::int64_t integer = 0;
  // contains, not, if, a single items schema, propertyNames; additionalItems or additionalProperties,
  // where nullptr forbids any additional one.
  const FastNode* node = nullptr;
  const FastNode* thenNode = nullptr;
  const FastNode* elseNode = nullptr;
  // allOf, anyOf, oneOf, an array of items.
  std::vector<const FastNode*> nodes;
  // const (one value) and enum.
  std::vector<nlohmann::json> values;
  // required.
  std::vector<std::string> names;
  // properties sorted by name, or the schema dependencies.
  std::vector<NamedNode> properties;
  std::vector<PatternNode> patterns;
  std::vector<PropertyDependency> dependencies;
  std::optional<std::regex> regex;
  std::string format;
};

struct FastSchema::Node {
  bool alwaysInvalid = false;
  std::vector<Check> checks;

  bool AcceptsAll() const { return !alwaysInvalid && checks.empty(); }
};

}  // namespace OrvIpcComm::detail
