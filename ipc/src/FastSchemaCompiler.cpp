// Compiles a bundled schema into FastSchema nodes the way the validator library's parser reads it: the
// same keywords in the same order, and the same sharing of compiled schemas by the place they were
// reached from (which the library also applies where two places share a name).
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ipc/src/BeyondSigned.h"
#include "ipc/src/FastSchema.h"
#include "ipc/src/FastSchemaNode.h"

namespace OrvIpcComm::detail {
namespace {

using Json = nlohmann::json;

// The schema is read in a way that is not mirrored here; the library alone will decide.
struct Unmirrored {};

// Unwinds out of the whole compilation: the FastSchema constructor catches it and leaves m_root
// null. Being noreturn, it can end a function that must otherwise return a value.
[[noreturn]] void Refuse() { throw Unmirrored{}; }

// A schema value as the library reads it.
Json ComparedValue(Json value) {
  if (IsBeyondSigned(value)) {
    value = value.get<std::int64_t>();
  } else if (value.is_structured()) {
    // Recurses through arrays and objects so that a number nested at any depth is converted like
    // one at the top. Object keys stay as they are.
    for (Json& element : value) element = ComparedValue(std::move(element));
  }
  return value;
}

// Integers and floats both become a double, so an integer bound beyond 2^53 may be rounded.
// Anything else, including null or a boolean, refuses the schema.
double NumberValue(const Json& value) {
  if (value.is_number_float()) return value.get<double>();
  if (value.is_number_integer()) return static_cast<double>(value.get<std::int64_t>());
  Refuse();
}

// Accepts only numbers the parser stored as integers: 3 passes, while 3.0 is a float and refuses
// the schema, as -1 does.
std::int64_t CountValue(const Json& value) {
  if (!value.is_number_integer()) Refuse();
  const auto count = value.get<std::int64_t>();
  if (count < 0) Refuse();
  return count;
}

// Hands back a reference into the bundle's own string, not a copy, so it is good only while the
// bundle lives.
const std::string& StringValue(const Json& value) {
  if (!value.is_string()) Refuse();
  return value.get_ref<const std::string&>();
}

// The library looks names up by their C string.
bool HoldsNul(const std::string& name) { return name.find('\0') != std::string::npos; }

// Gives one flag per type name so that a list of types can be joined with a bitwise or. An unknown
// name refuses the schema instead of being skipped.
std::uint8_t TypeBitOf(const Json& name) {
  static const std::map<std::string, std::uint8_t> kBits = {
      {"any", kTypeAny},   {"array", kTypeArray},   {"boolean", kTypeBoolean}, {"integer", kTypeInteger},
      {"null", kTypeNull}, {"number", kTypeNumber}, {"object", kTypeObject},   {"string", kTypeString}};
  const auto bit = kBits.find(StringValue(name));
  if (bit == kBits.end()) Refuse();
  return bit->second;
}

// An empty result means std::regex rejected the pattern. The callers handle that themselves, so
// one bad pattern does not refuse the whole schema.
std::optional<std::regex> CompileRegex(const std::string& pattern) {
  try {
    return std::regex(pattern);
  } catch (const std::regex_error&) {
    return std::nullopt;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One token of a reference's pointer as the library decodes it: "~1", then "~0", then "%" sequences.
std::string DecodeToken(std::string token) {
  // The search resumes after the inserted text, so a replacement is not read again as part of
  // another sequence.
  const auto replaceAll = [&token](const std::string& from, const std::string& to) {
    for (std::size_t at = token.find(from); at != std::string::npos; at = token.find(from, at + to.size())) {
      token.replace(at, from.size(), to);
    }
  };
  // The order matters: "~01" holds no "~1", so it becomes "~1" in the second pass and stays that
  // way. Swapping the passes would turn it into "/".
  replaceAll("~1", "/");
  replaceAll("~0", "~");
  for (std::size_t at = token.find('%'); at != std::string::npos; at = token.find('%', at + 1)) {
    // Both digits must exist and be hexadecimal. In "a%2" the sign is at 1, and 1 + 2 reaches the
    // size 3, so the schema is refused.
    if (at + 2 >= token.size() || HexDigit(token[at + 1]) < 0 || HexDigit(token[at + 2]) < 0) Refuse();
    // "%2F" gives 2 * 16 + 15 = 47, a slash. It becomes part of the name and not a separator,
    // because Resolve splits the pointer before decoding.
    token.replace(at, 3, 1, static_cast<char>(HexDigit(token[at + 1]) * 16 + HexDigit(token[at + 2])));
  }
  return token;
}

}  // namespace

// Lives only while the FastSchema constructor runs. Nodes go into the schema's deque, where adding
// more does not move earlier ones, so the plain pointers between nodes stay good; the bundle
// reference and the cache go away with the compiler.
class FastSchema::Compiler {
 public:
  Compiler(FastSchema& schema, const Json& bundle) : m_schema(schema), m_bundle(bundle) {}

  const Node* CompileRoot() {
    Node& root = NewNode();
    // The root is filled directly and not entered in the cache. A "#" reference further down
    // therefore compiles the bundle once more, as a second node known by the empty pointer.
    ResolveThenPopulate(m_bundle, root, "");
    // A schema that applies itself to the same value again never ends; the library alone meets it.
    std::map<const Node*, bool> visiting;
    // Runs after all nodes are filled, since a loop may close through a node completed late.
    // Sharing one map between the starting nodes means a finished node is not walked again.
    for (const Node& node : m_schema.m_nodes) {
      if (LoopsInPlace(&node, visiting)) Refuse();
    }
    return &root;
  }

 private:
  Node& NewNode() { return m_schema.m_nodes.emplace_back(); }

  // The reference of a schema that has one; the library follows it and reads nothing beside it.
  static const std::string* ReferenceOf(const Json& node) {
    // A boolean schema has no members and so no reference. A "$ref" that is not a string refuses
    // the schema.
    if (!node.is_object()) return nullptr;
    const auto reference = node.find("$ref");
    return reference == node.end() ? nullptr : &StringValue(*reference);
  }

  // A bundle's references are local pointers; the library drops their trailing slashes.
  static std::string LocalPointer(const std::string& reference) {
    if (reference.empty() || reference.front() != '#') Refuse();
    std::string pointer = reference.substr(1);
    // "#/definitions/a/" gives "/definitions/a". If only slashes remain, find_last_not_of returns
    // npos, npos + 1 wraps to 0 and the whole text is erased, which leaves the pointer to the
    // bundle itself.
    pointer.erase(pointer.find_last_not_of('/') + 1);
    return pointer;
  }

  // Walks one token at a time from the bundle's root, so an empty pointer returns the bundle. A
  // missing member, an index past the end or a step into a scalar refuses the schema.
  const Json& Resolve(const std::string& pointer) const {
    const Json* node = &m_bundle;
    std::size_t at = 0;
    while (at < pointer.size()) {
      if (pointer[at] != '/') Refuse();
      const std::size_t end = std::min(pointer.find('/', at + 1), pointer.size());
      const std::string token = DecodeToken(pointer.substr(at + 1, end - at - 1));
      at = end;
      // Doubled slashes count as one: "/a//b" leads where "/a/b" does, and a member with an empty
      // name cannot be reached.
      if (token.empty()) continue;
      if (node->is_array()) {
        if (token.find_first_not_of("0123456789") != std::string::npos) Refuse();
        // An index too large for the type comes back from strtoull as the largest value, which the
        // bounds check below then refuses.
        const std::size_t index = std::strtoull(token.c_str(), nullptr, 10);
        if (index >= node->size()) Refuse();
        node = &(*node)[index];
      } else if (node->is_object()) {
        const auto member = node->find(token);
        if (member == node->end()) Refuse();
        node = &*member;
      } else {
        Refuse();
      }
    }
    return *node;
  }

  // Whether the schemas applied to the same value as `node` lead back to one on the way. visiting maps
  // each schema seen to whether it is still on the way.
  static bool LoopsInPlace(const Node* node, std::map<const Node*, bool>& visiting) {
    // A conditional may lack its "then" or "else"; the missing branch arrives here as null and
    // ends the walk.
    if (node == nullptr) return false;
    const auto [seen, first] = visiting.emplace(node, true);
    // True means the node is still on the current path, which is a loop. False means it was
    // finished earlier, so an "allOf" that lists the same schema twice is not mistaken for one.
    if (!first) return seen->second;
    for (const Check& check : node->checks) {
      std::vector<const Node*> inPlace;
      switch (check.kind) {
        case CheckKind::kAllOf:
        case CheckKind::kAnyOf:
        case CheckKind::kOneOf:
          inPlace = check.nodes;
          break;
        case CheckKind::kNot:
        case CheckKind::kConditional:
          inPlace = {check.node, check.thenNode, check.elseNode};
          break;
        case CheckKind::kDependencies:
          for (const NamedNode& dependency : check.properties) inPlace.push_back(dependency.node);
          break;
        // The other kinds apply their schemas to items, members or names, not to the value itself.
        // A tree whose "items" refers back to the tree is thus no loop, as each step goes to a
        // smaller value.
        default:
          break;
      }
      for (const Node* next : inPlace) {
        if (LoopsInPlace(next, visiting)) return true;
      }
    }
    visiting[node] = false;
    return false;
  }

  // Fills a node that already exists, which MakeOrReuse cannot do; the root needs this. The
  // pointer replaces the path, so subschemas are named after the place the reference leads to.
  void ResolveThenPopulate(const Json& node, Node& out, const std::string& path) {
    if (const std::string* reference = ReferenceOf(node)) {
      const std::string pointer = LocalPointer(*reference);
      ResolveThenPopulate(Resolve(pointer), out, pointer);
      return;
    }
    Populate(node, out, path);
  }

  const Node* MakeOrReuse(const Json& node, const std::string& path) {
    std::vector<std::string> keys;
    return MakeOrReuse(node, path, keys);
  }

  // A schema reached through references is known by each of their pointers; any other by the place it
  // was reached from.
  const Node* MakeOrReuse(const Json& node, const std::string& path, std::vector<std::string>& keys) {
    if (const std::string* reference = ReferenceOf(node)) {
      const std::string pointer = LocalPointer(*reference);
      // Pointers are compared as written, before decoding, so "#/a~1b" and "#/a%2Fb" have separate
      // entries even though they lead to the same schema.
      if (const auto cached = m_cache.find(pointer); cached != m_cache.end()) {
        Remember(keys, cached->second);
        return cached->second;
      }
      const Json& target = Resolve(pointer);
      // Collects the pointers of a chain: if "#/a" refers to "#/b", both "/a" and "/b" end up
      // naming one node, populated with the path "/b".
      keys.push_back(pointer);
      return MakeOrReuse(target, pointer, keys);
    }
    // Only pointers of references are ever stored, so a schema reached directly is found here only
    // if its path equals a pointer followed earlier.
    const auto cached = m_cache.find(path);
    Node* compiled = cached != m_cache.end() ? cached->second : &NewNode();
    // Must come before Populate: a schema that refers to itself then finds this node, still being
    // filled, and takes its address. Otherwise it would be compiled again without end.
    Remember(keys, compiled);
    if (cached == m_cache.end()) {
      Populate(node, *compiled, path);
    }
    return compiled;
  }

  void Remember(const std::vector<std::string>& keys, Node* node) {
    for (const std::string& key : keys) {
      // An entry is not rebound to another node; a key that is already present refuses the schema.
      if (!m_cache.emplace(key, node).second) Refuse();
    }
  }

  const Node* Subschema(const Json& node, const std::string& path) {
    if (!node.is_object() && !node.is_boolean()) Refuse();
    return MakeOrReuse(node, path);
  }

  std::vector<const Node*> SubschemaList(const Json& list, const std::string& path) {
    if (!list.is_array()) Refuse();
    std::vector<const Node*> nodes;
    for (std::size_t index = 0; index < list.size(); ++index) {
      nodes.push_back(Subschema(list[index], path + "/" + std::to_string(index)));
    }
    return nodes;
  }

  // Absent or true accepts every additional item or member, false none.
  const Node* Additional(const Json* node, const std::string& path) {
    // A fresh node has no checks and so accepts any value. Null is reserved for false, so it must
    // not be taken to mean that the keyword was absent.
    if (node == nullptr || (node->is_boolean() && node->get<bool>())) return &m_schema.m_nodes.emplace_back();
    if (node->is_boolean()) return nullptr;
    if (!node->is_object()) Refuse();
    return MakeOrReuse(*node, path);
  }

  // Null means the keyword is absent. A keyword present with a JSON null still gives a pointer, so
  // "maximum": null reaches NumberValue and is refused, not ignored.
  static const Json* Member(const Json& node, const char* name) {
    const auto member = node.find(name);
    return member == node.end() ? nullptr : &*member;
  }

  // Keep the order of the keywords: references met on the way fill the cache, and later lookups by
  // path depend on it. If a root's "properties" refers to "#", the empty path is cached by the
  // time "propertyNames" is compiled, which then shares that node.
  void Populate(const Json& node, Node& out, const std::string& path) {
    if (!node.is_object()) {
      if (!node.is_boolean()) Refuse();
      // A true schema leaves the node without checks, so it accepts everything.
      out.alwaysInvalid = !node.get<bool>();
      return;
    }
    // An "id" moves the library's resolution scope, which the bundle has already done for "$id".
    if (node.contains("id") || node.contains("divisibleBy")) Refuse();
    std::vector<Check>& checks = out.checks;
    // The returned reference lasts only until the next add on this node, as the vector may move
    // its elements. Compiling a subschema in between is fine, because that fills other nodes and a
    // node is populated just once.
    const auto add = [&checks](CheckKind kind) -> Check& {
      checks.emplace_back().kind = kind;
      return checks.back();
    };
    if (const Json* allOf = Member(node, "allOf")) {
      add(CheckKind::kAllOf).nodes = SubschemaList(*allOf, path + "/allOf");
    }
    if (const Json* anyOf = Member(node, "anyOf")) {
      add(CheckKind::kAnyOf).nodes = SubschemaList(*anyOf, path + "/anyOf");
    }
    if (const Json* value = Member(node, "const")) add(CheckKind::kConst).values.push_back(ComparedValue(*value));
    if (const Json* contains = Member(node, "contains")) {
      add(CheckKind::kContains).node = Subschema(*contains, path + "/contains");
    }
    if (const Json* dependencies = Member(node, "dependencies")) {
      AddDependencies(*dependencies, add(CheckKind::kDependencies), path);
    }
    if (const Json* values = Member(node, "enum")) {
      if (!values->is_array()) Refuse();
      Check& check = add(CheckKind::kEnum);
      for (const Json& value : *values) check.values.push_back(ComparedValue(value));
    }
    if (const Json* format = Member(node, "format")) {
      if (StringValue(*format).empty()) Refuse();
      AddFormat(StringValue(*format), add(CheckKind::kFormat));
    }
    if (const Json* items = Member(node, "items")) AddItems(node, *items, add, path);
    // "then" and "else" are read only beside an "if"; without one they add no check and are not
    // compiled.
    if (const Json* condition = Member(node, "if")) {
      Check& check = add(CheckKind::kConditional);
      check.node = Subschema(*condition, path + "/if");
      if (const Json* then = Member(node, "then")) check.thenNode = Subschema(*then, path + "/then");
      if (const Json* otherwise = Member(node, "else")) check.elseNode = Subschema(*otherwise, path + "/else");
    }
    // Takes the numeric draft 7 form; a boolean here is refused by NumberValue. When both this and
    // "maximum" are present, they give two separate checks of the same kind.
    AddBound(node, "exclusiveMaximum", CheckKind::kMaximum, true, add);
    AddBound(node, "maximum", CheckKind::kMaximum, false, add);
    AddCount(node, "maxItems", CheckKind::kMaxItems, add);
    AddCount(node, "maxLength", CheckKind::kMaxLength, add);
    AddCount(node, "maxProperties", CheckKind::kMaxProperties, add);
    AddBound(node, "exclusiveMinimum", CheckKind::kMinimum, true, add);
    AddBound(node, "minimum", CheckKind::kMinimum, false, add);
    AddCount(node, "minItems", CheckKind::kMinItems, add);
    AddCount(node, "minLength", CheckKind::kMinLength, add);
    AddCount(node, "minProperties", CheckKind::kMinProperties, add);
    // How the divisor is written picks the check: 2 is kept as an integer, while 0.5 and also 2.0
    // are kept as doubles.
    if (const Json* divisor = Member(node, "multipleOf")) {
      if (divisor->is_number_integer()) {
        add(CheckKind::kMultipleOfInteger).integer = divisor->get<std::int64_t>();
      } else if (divisor->is_number_float()) {
        add(CheckKind::kMultipleOfDouble).number = divisor->get<double>();
      } else {
        Refuse();
      }
    }
    if (const Json* negated = Member(node, "not")) add(CheckKind::kNot).node = Subschema(*negated, path + "/not");
    if (const Json* oneOf = Member(node, "oneOf")) {
      add(CheckKind::kOneOf).nodes = SubschemaList(*oneOf, path + "/oneOf");
    }
    if (const Json* pattern = Member(node, "pattern")) {
      // A pattern that does not compile leaves the regex empty while the check stays in the list.
      add(CheckKind::kPattern).regex = CompileRegex(StringValue(*pattern));
    }
    const Json* properties = Member(node, "properties");
    const Json* patternProperties = Member(node, "patternProperties");
    const Json* additionalProperties = Member(node, "additionalProperties");
    // The three keywords share one check, because which members count as additional depends on the
    // names and patterns of the other two.
    if (properties || patternProperties || additionalProperties) {
      AddProperties(properties, patternProperties, additionalProperties, add(CheckKind::kProperties), path);
    }
    // The library compiles it at the place of the schema around it, and so may share that schema's.
    if (const Json* names = Member(node, "propertyNames")) {
      // Passing the bare path is deliberate. For a schema reached by "#/definitions/a", that
      // pointer is already cached when its body is read, so an inline "propertyNames" gets the
      // surrounding schema's own node and its content is not compiled.
      add(CheckKind::kPropertyNames).node = MakeOrReuse(*names, path);
    }
    if (const Json* required = Member(node, "required")) {
      if (!required->is_array()) Refuse();
      Check& check = add(CheckKind::kRequired);
      for (const Json& name : *required) {
        check.names.push_back(StringValue(name));
        // Flags just this check, not the whole schema, when a name holds a NUL.
        check.unmirrored = check.unmirrored || HoldsNul(check.names.back());
      }
    }
    if (const Json* type = Member(node, "type")) {
      Check& check = add(CheckKind::kType);
      if (type->is_array()) {
        for (const Json& name : *type) check.types |= TypeBitOf(name);
      } else {
        check.types = TypeBitOf(*type);
      }
    }
    if (const Json* unique = Member(node, "uniqueItems")) {
      if (!unique->is_boolean()) Refuse();
      if (unique->get<bool>()) add(CheckKind::kUniqueItems);
    }
  }

  // The formats the library checks, by the expressions it uses.
  static void AddFormat(const std::string& format, Check& check) {
    // Tests the shape and the ranges of month and day, not the calendar: "2023-02-31" matches,
    // "2023-2-1" does not.
    static const char* const kDate = "^([0-9]+)-(0[1-9]|1[012])-(0[1-9]|[12][0-9]|3[01])$";
    // A zone is required: "23:59:60Z" matches, with 60 allowed for a leap second, but "12:30:00"
    // does not.
    static const char* const kTime =
        "^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9]|60)(\\.[0-9]+)?"
        "(([Zz])|([\\+|\\-]([01][0-9]|2[0-3]):[0-5][0-9]))$";
    static const char* const kDateTime =
        "^([0-9]+)-(0[1-9]|1[012])-(0[1-9]|[12][0-9]|3[01])"
        "[Tt]([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9]|60)(\\.[0-9]+)?"
        "(([Zz])|([\\+|\\-]([01][0-9]|2[0-3]):[0-5][0-9]))$";
    // The name is kept for every format, while the regex is set for just the three below.
    check.format = format;
    if (format == "date") {
      check.regex = std::regex(kDate);
    } else if (format == "time") {
      check.regex = std::regex(kTime);
    } else if (format == "date-time") {
      check.regex = std::regex(kDateTime);
    }
  }

  template <class Add>
  static void AddBound(const Json& node, const char* name, CheckKind kind, bool exclusive, const Add& add) {
    if (const Json* bound = Member(node, name)) {
      Check& check = add(kind);
      check.number = NumberValue(*bound);
      check.exclusive = exclusive;
    }
  }

  template <class Add>
  static void AddCount(const Json& node, const char* name, CheckKind kind, const Add& add) {
    if (const Json* count = Member(node, name)) add(kind).integer = CountValue(*count);
  }

  template <class Add>
  void AddItems(const Json& node, const Json& items, const Add& add, const std::string& path) {
    // With a single schema for all items, "additionalItems" is not read at all.
    if (!items.is_array()) {
      add(CheckKind::kSingularItems).node = Subschema(items, path + "/items");
      return;
    }
    Check& check = add(CheckKind::kLinearItems);
    check.node = Additional(Member(node, "additionalItems"), path + "/additionalItems");
    for (std::size_t index = 0; index < items.size(); ++index) {
      check.nodes.push_back(MakeOrReuse(items[index], path + "/items/" + std::to_string(index)));
    }
  }

  // A list of names goes to check.dependencies and a schema to check.properties. LoopsInPlace
  // follows the latter, since such a schema applies to the same object again.
  void AddDependencies(const Json& dependencies, Check& check, const std::string& path) {
    if (!dependencies.is_object()) Refuse();
    for (auto member = dependencies.begin(); member != dependencies.end(); ++member) {
      check.unmirrored = check.unmirrored || HoldsNul(member.key());
      if (member->is_array()) {
        PropertyDependency& dependency = check.dependencies.emplace_back();
        dependency.name = member.key();
        for (const Json& name : *member) {
          dependency.required.push_back(StringValue(name));
          check.unmirrored = check.unmirrored || HoldsNul(dependency.required.back());
        }
      } else if (member->is_object() || member->is_boolean()) {
        // Every schema dependency is compiled at the same place, so the library may share them.
        check.properties.push_back({member.key(), MakeOrReuse(*member, path + "/dependencies")});
      } else {
        Refuse();
      }
    }
  }

  void AddProperties(const Json* properties, const Json* patternProperties, const Json* additional, Check& check,
                     const std::string& path) {
    if (properties) {
      if (!properties->is_object()) Refuse();
      for (auto member = properties->begin(); member != properties->end(); ++member) {
        check.unmirrored = check.unmirrored || HoldsNul(member.key());
        // The name is appended without escaping, so a member "a/b" gets the path
        // "/properties/a/b", the same text as a pointer to a "b" inside "a".
        check.properties.push_back({member.key(), MakeOrReuse(*member, path + "/properties/" + member.key())});
      }
    }
    if (patternProperties) {
      if (!patternProperties->is_object()) Refuse();
      for (auto member = patternProperties->begin(); member != patternProperties->end(); ++member) {
        // Compiled before the regex is tried, so the references inside enter the cache even when
        // the pattern turns out to be unusable.
        const Node* node = MakeOrReuse(*member, path + "/patternProperties/" + member.key());
        std::optional<std::regex> regex = CompileRegex(member.key());
        if (regex) {
          check.patterns.push_back({std::move(*regex), node});
        } else {
          check.unmirrored = true;
        }
      }
    }
    check.node = Additional(additional, path + "/additionalProperties");
  }

  FastSchema& m_schema;
  const Json& m_bundle;
  // Maps the pointers of followed references to their nodes, which the schema's deque owns.
  std::map<std::string, Node*> m_cache;
};

FastSchema::FastSchema(const nlohmann::json& bundle) {
  try {
    m_root = Compiler(*this, bundle).CompileRoot();
  } catch (const Unmirrored&) {
    // Unmirrored does not derive from std::exception and needs its own handler. Nodes built before
    // the throw stay in m_nodes, but with a null root nothing leads to them.
    m_root = nullptr;
  } catch (const std::exception&) {
    m_root = nullptr;
  }
}

// Defined here and not in the header, where Node is only declared: destroying the deque needs the
// complete type.
FastSchema::~FastSchema() = default;

}  // namespace OrvIpcComm::detail
