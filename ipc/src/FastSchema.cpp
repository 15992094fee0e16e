// FastSchema's decision: each check applied as the validator library applies it when it stops at the
// first violation, in the same order, so that where the library could throw (a pattern it compiles only
// now, a format) the decision is left to it exactly where it would get there.
#include "ipc/src/FastSchema.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "ipc/src/BeyondSigned.h"
#include "ipc/src/FastSchemaNode.h"

namespace OrvIpcComm::detail {
namespace {

using Json = nlohmann::json;

// An integer as the library reads it in a message.
std::int64_t IntegerOf(const Json& value) {
  // Without this test the conversion would wrap: 18446744073709551615 would read as -1, while here
  // it reads as 9223372036854775807. All values beyond the signed range therefore count as one and
  // the same integer.
  return IsBeyondSigned(value) ? static_cast<std::int64_t>(kLargestSigned) : value.get<std::int64_t>();
}

double NumberOf(const Json& value) {
  // The float test comes first because IntegerOf would cut off a fraction. Large integers lose
  // precision on the way to double: 9007199254740993 becomes 9007199254740992, so the two compare
  // equal.
  return value.is_number_float() ? value.get<double>() : static_cast<double>(IntegerOf(value));
}

// Returns a reference into the value, without a copy. It throws the JSON library's type error for
// any other kind, so callers test is_string() first.
const std::string& StringOf(const Json& value) { return value.get_ref<const std::string&>(); }

// The library's equality of two values with strict types: numbers compare as doubles, whatever their kind.
bool Equal(const Json& expected, const Json& value) {
  // The kind of the expected value picks the rule, and nothing converts between kinds except among
  // numbers: 1 equals 1.0, but true does not equal 1 and "1" does not equal 1.
  switch (expected.type()) {
    case Json::value_t::null:
      return value.is_null();
    case Json::value_t::boolean:
      return value.is_boolean() && expected.get<bool>() == value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return value.is_number() && NumberOf(expected) == NumberOf(value);
    case Json::value_t::string:
      return value.is_string() && StringOf(expected) == StringOf(value);
    case Json::value_t::array:
      if (!value.is_array() || value.size() != expected.size()) return false;
      for (std::size_t index = 0; index < value.size(); ++index) {
        if (!Equal(expected[index], value[index])) return false;
      }
      return true;
    case Json::value_t::object:
      // Member names are unique within an object, so with equal sizes it is enough to find each of
      // the value's names in the expected object. The order of the members plays no part.
      if (!value.is_object() || value.size() != expected.size()) return false;
      for (auto member = value.begin(); member != value.end(); ++member) {
        const auto counterpart = expected.find(member.key());
        if (counterpart == expected.end() || !Equal(*counterpart, *member)) return false;
      }
      return true;
    default:
      return false;
  }
}

// The length the library counts: it stops at a NUL byte, and a byte that starts no sequence is a
// character with the bytes that continue it.
std::optional<std::uint64_t> CharacterCount(const std::string& text) {
  // Indexed by the number of bytes in a sequence less one, which is why a sequence of more than
  // six bytes must be turned away before the lookup.
  static constexpr std::uint64_t kOffsets[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                                0x03C82080UL, 0xFA082080UL, 0x82082080UL};
  // True for a byte whose top two bits are 10. The bytes C3 A9 thus form one character, because A9
  // continues C3.
  const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
  const char* bytes = text.c_str();
  std::uint64_t count = 0;
  std::size_t at = 0;
  while (bytes[at] != 0) {
    std::uint64_t character = 0;
    int size = 0;
    // The first byte is taken without a test, so the outer loop advances even on a stray
    // continuation byte: 80 81 82 counts as one character of three bytes.
    do {
      character = (character << 6) + static_cast<unsigned char>(bytes[at++]);
      ++size;
    } while (bytes[at] != 0 && continues(bytes[at]));
    // A seventh byte would index past kOffsets, so the length stays unknown and DecideLength
    // leaves the decision to the library.
    if (size > 6) return std::nullopt;
    // A sequence whose sum equals its offset ends the count just as a NUL byte does. C0 80 gives
    // (0xC0 << 6) + 0x80 = 0x3080, and taking off the two-byte offset 0x3080 leaves 0.
    if (character - kOffsets[size - 1] == 0) break;
    ++count;
  }
  return count;
}

Verdict Of(bool valid) { return valid ? Verdict::kValid : Verdict::kInvalid; }

// Searches rather than matches the whole text: the pattern "b" accepts "abc" unless the pattern
// carries its own anchors.
bool Matches(const std::string& text, const std::regex& regex) { return std::regex_search(text, regex); }

// Declared ahead because checks hold nodes and nodes hold checks: the functions below recurse
// through DecideNode into nested schemas and values.
Verdict DecideNode(const FastNode& node, const Json& value);

// Any kind but kMaxLength is treated as a minimum, so callers must pass one of the two length
// checks and nothing else.
Verdict DecideLength(const Check& check, const std::string& text) {
  const std::optional<std::uint64_t> length = CharacterCount(text);
  if (!length) return Verdict::kUndecided;
  const auto limit = static_cast<std::uint64_t>(check.integer);
  return Of(check.kind == CheckKind::kMaxLength ? *length <= limit : *length >= limit);
}

// A member name checked by the library as a bare string: only the checks on strings are mirrored.
Verdict DecideName(const FastNode& node, const std::string& name) {
  if (node.alwaysInvalid) return Verdict::kInvalid;
  for (const Check& check : node.checks) {
    // Starting from undecided covers both a kind of check not handled here and a pattern without a
    // compiled regex. A failing length check listed before such a check still gives kInvalid,
    // since the loop ends there.
    Verdict verdict = Verdict::kUndecided;
    if (check.kind == CheckKind::kMaxLength || check.kind == CheckKind::kMinLength) {
      verdict = DecideLength(check, name);
    } else if (check.kind == CheckKind::kPattern && check.regex) {
      verdict = Of(Matches(name, *check.regex));
    }
    if (verdict != Verdict::kValid) return verdict;
  }
  return Verdict::kValid;
}

bool Named(const Check& check, const std::string& name) {
  // The binary search relies on check.properties being sorted by name in std::string order. In an
  // unsorted list a declared property could be missed and then be treated as an additional one.
  const auto named =
      std::lower_bound(check.properties.begin(), check.properties.end(), name,
                       [](const NamedNode& property, const std::string& key) { return property.name < key; });
  if (named != check.properties.end() && named->name == name) return true;
  return std::any_of(check.patterns.begin(), check.patterns.end(),
                     [&name](const PatternNode& pattern) { return Matches(name, pattern.regex); });
}

// Works in three passes: declared properties, then patterns, then the members that neither covers.
// The first verdict other than kValid ends the first two passes, so their order decides whether a
// violation or an undecided check is met first.
Verdict DecideProperties(const Check& check, const Json& object) {
  if (check.unmirrored) return Verdict::kUndecided;
  for (const NamedNode& property : check.properties) {
    const auto member = object.find(property.name);
    // An absent property passes; demanding its presence is the job of the kRequired check.
    if (member == object.end()) continue;
    if (const Verdict verdict = DecideNode(*property.node, *member); verdict != Verdict::kValid) return verdict;
  }
  for (const PatternNode& pattern : check.patterns) {
    // Members are not skipped for having been declared: one that is both named and matched by a
    // pattern has to satisfy both schemas.
    for (auto member = object.begin(); member != object.end(); ++member) {
      if (!Matches(member.key(), pattern.regex)) continue;
      if (const Verdict verdict = DecideNode(*pattern.node, *member); verdict != Verdict::kValid) return verdict;
    }
  }
  // No node means that additional members are forbidden, so every member must be covered. With
  // properties a and b, the object {a, b, c} gives 2 matched out of 3 and is invalid.
  if (check.node == nullptr) {
    std::size_t matched = 0;
    for (auto member = object.begin(); member != object.end(); ++member) matched += Named(check, member.key()) ? 1 : 0;
    return Of(matched == object.size());
  }
  if (check.node->AcceptsAll()) return Verdict::kValid;
  // The library goes on through every additional member even past a violation.
  bool undecided = false;
  bool invalid = false;
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (Named(check, member.key())) continue;
    const Verdict verdict = DecideNode(*check.node, *member);
    undecided = undecided || verdict == Verdict::kUndecided;
    invalid = invalid || verdict == Verdict::kInvalid;
  }
  // Undecided outweighs invalid, whichever came first, because the library would reach the
  // undecided member too and might throw there.
  return undecided ? Verdict::kUndecided : Of(!invalid);
}

Verdict DecideDependencies(const Check& check, const Json& object) {
  if (check.unmirrored) return Verdict::kUndecided;
  for (const PropertyDependency& dependency : check.dependencies) {
    // A dependency binds only when the member that triggers it is present.
    if (!object.contains(dependency.name)) continue;
    for (const std::string& name : dependency.required) {
      if (!object.contains(name)) return Verdict::kInvalid;
    }
  }
  // Here check.properties maps a triggering member to a schema, and that schema is applied to the
  // whole object, not to the member's value.
  for (const NamedNode& dependency : check.properties) {
    if (!object.contains(dependency.name)) continue;
    if (const Verdict verdict = DecideNode(*dependency.node, object); verdict != Verdict::kValid) return verdict;
  }
  return Verdict::kValid;
}

Verdict DecideLinearItems(const Check& check, const Json& array) {
  const std::size_t schemas = check.nodes.size();
  // An array that is too long fails before any element is looked at, so an element that could not
  // be decided does not matter. Two schemas and three elements, with no schema for the rest, end
  // here.
  if (schemas > 0 && check.node == nullptr && array.size() > schemas) return Verdict::kInvalid;
  const std::size_t paired = std::min(schemas, array.size());
  for (std::size_t index = 0; index < paired; ++index) {
    if (const Verdict verdict = DecideNode(*check.nodes[index], array[index]); verdict != Verdict::kValid) {
      return verdict;
    }
  }
  if (paired == array.size()) return Verdict::kValid;
  // Reached without a node only when there are no positional schemas and the array has elements;
  // with positional schemas the length test above has already settled that case.
  if (check.node == nullptr) return Verdict::kInvalid;
  for (std::size_t index = paired; index < array.size(); ++index) {
    if (const Verdict verdict = DecideNode(*check.node, array[index]); verdict != Verdict::kValid) return verdict;
  }
  return Verdict::kValid;
}

// A string the library reads as a number, whole, first as a signed 64-bit integer, then as a double.
std::optional<std::int64_t> IntegerInText(const std::string& text) {
  std::istringstream in(text);
  std::int64_t integer = 0;
  char more = 0;
  // Extraction fails on text that is no number or exceeds 64 bits, and a further character means
  // the text was not whole. "12" gives 12 and " 12" does too, since leading white space is
  // skipped, but "12 " and "1.5" give nothing.
  if (!(in >> integer) || in.get(more)) return std::nullopt;
  return integer;
}

std::optional<double> DoubleInText(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  // The first test catches text where nothing was converted, such as an empty string; the second
  // catches leftovers. "1e3" gives 1000 and "1e3x" gives nothing.
  if (end == begin || end != begin + text.size()) return std::nullopt;
  return number;
}

Verdict DecideMultipleOfInteger(const Check& check, const Json& value) {
  std::optional<std::int64_t> integer;
  std::optional<double> number;
  if (value.is_number_integer()) {
    integer = IntegerOf(value);
  } else if (value.is_number_float()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    integer = IntegerInText(StringOf(value));
    // The double reading is a fallback, so a long integer in text keeps its exact value where it
    // fits 64 bits.
    if (!integer) number = DoubleInText(StringOf(value));
  }
  if (!integer && number) {
    // Written as a negated "<" so that NaN is caught as well. Casting a double outside the 64-bit
    // range is undefined behaviour, so such values are left to the library.
    if (!(std::fabs(*number) < 9.2e18)) return Verdict::kUndecided;
    // The cast drops the fraction: with a divisor of 3, the value 6.5 is tested as 6 and passes.
    integer = static_cast<std::int64_t>(*number);
  }
  // Values that hold no number, such as an array or the string "abc", pass, and so does zero,
  // whatever the divisor.
  if (!integer || *integer == 0) return Verdict::kValid;
  // A remainder by 0 is undefined, and so is the smallest 64-bit integer by -1, whose quotient
  // overflows.
  if (check.integer == 0 || check.integer == -1) return Verdict::kUndecided;
  return Of(*integer % check.integer == 0);
}

Verdict DecideMultipleOfDouble(const Check& check, const Json& value) {
  std::optional<double> number;
  if (value.is_number()) {
    number = NumberOf(value);
  } else if (value.is_string()) {
    // The reverse of the integer check: here the text is tried as a double first and as an integer
    // second.
    number = DoubleInText(StringOf(value));
    if (!number) {
      if (const std::optional<std::int64_t> integer = IntegerInText(StringOf(value))) {
        number = static_cast<double>(*integer);
      }
    }
  }
  // The remainder below is the signed distance to the nearest multiple, hence fabs. With a divisor
  // of 0.1, 0.3 misses by rounding error alone and passes, while 0.25 is 0.05 away and fails.
  if (!number || *number == 0) return Verdict::kValid;
  // Not "<=": a remainder that is not a number (of an infinite value) passes, as in the library.
  return Of(!(std::fabs(std::remainder(*number, check.number)) > std::numeric_limits<double>::epsilon()));
}

Verdict DecideType(const Check& check, const Json& value) {
  // A bit set, so one matching type is enough. A value written as 1.0 is stored as a float: it
  // satisfies kTypeNumber but not kTypeInteger.
  const std::uint8_t types = check.types;
  const bool valid =
      (types & kTypeAny) != 0 || ((types & kTypeArray) != 0 && value.is_array()) ||
      ((types & kTypeBoolean) != 0 && value.is_boolean()) ||
      ((types & kTypeInteger) != 0 && value.is_number_integer()) || ((types & kTypeNull) != 0 && value.is_null()) ||
      ((types & kTypeNumber) != 0 && value.is_number()) || ((types & kTypeObject) != 0 && value.is_object()) ||
      ((types & kTypeString) != 0 && value.is_string());
  return Of(valid);
}

Verdict DecideUniqueItems(const Json& array) {
  // Adding 1 to outer, rather than taking 1 from size(), keeps an empty array from wrapping round
  // to a huge bound. Every pair is compared, so 1000 elements may cost 499500 comparisons.
  for (std::size_t outer = 0; outer + 1 < array.size(); ++outer) {
    for (std::size_t inner = outer + 1; inner < array.size(); ++inner) {
      if (Equal(array[outer], array[inner])) return Verdict::kInvalid;
    }
  }
  return Verdict::kValid;
}

// A value as the library reads it for its formats: other values than strings turn into text, except an
// array or object with members, which it refuses by throwing.
std::optional<std::string> FormatTextOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return StringOf(value);
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return std::to_string(IntegerOf(value));
    case Json::value_t::number_float:
      // std::to_string writes six decimals, so 0.5 is checked against the format as "0.500000".
      return std::to_string(value.get<double>());
    case Json::value_t::null:
      return std::string();
    default:
      // {} and [] become empty text; [1] gives nothing, which DecideFormat turns into kUndecided.
      return value.empty() ? std::optional<std::string>(std::string()) : std::nullopt;
  }
}

// The library's bounds of a day in a month: every February may have 29 days.
bool DayWithinMonth(int month, int day) {
  if (month == 2) return day >= 0 && day <= 29;
  // Even months up to July and odd months after it have 30 days. April: true == true gives 30;
  // August: false == true gives 31; November: false == false gives 30.
  const int limit = (month <= 7) == (month % 2 == 0) ? 30 : 31;
  return day >= 0 && day <= limit;
}

// Formats other than date, time and date-time pass.
Verdict DecideFormat(const Check& check, const Json& value) {
  if (value.is_string() && !check.regex) return Verdict::kValid;
  const std::optional<std::string> text = FormatTextOf(value);
  // This comes before the regex test below because the library may throw on such a value even for
  // a format that otherwise passes.
  if (!text) return Verdict::kUndecided;
  if (!check.regex) return Verdict::kValid;
  std::smatch groups;
  // The whole text must match, unlike in Matches. The groups point into text, which must stay
  // alive until they are read.
  if (!std::regex_match(*text, groups, *check.regex)) return Verdict::kInvalid;
  if (check.format == "time") return Verdict::kValid;
  // Groups 2 and 3 must hold digits, or std::stoi throws. Month 04 with day 31 exceeds the limit
  // of 30 and is invalid; month 02 with day 29 is valid in any year.
  return Of(DayWithinMonth(std::stoi(groups[2].str()), std::stoi(groups[3].str())));
}

Verdict DecideCombination(const Check& check, const Json& value) {
  switch (check.kind) {
    case CheckKind::kAllOf:
      for (const FastNode* node : check.nodes) {
        if (const Verdict verdict = DecideNode(*node, value); verdict != Verdict::kValid) return verdict;
      }
      return Verdict::kValid;
    case CheckKind::kAnyOf:
      for (const FastNode* node : check.nodes) {
        // An undecided alternative ends the search even if a later one would be valid, because the
        // library gets to it first. An empty list is invalid.
        if (const Verdict verdict = DecideNode(*node, value); verdict != Verdict::kInvalid) return verdict;
      }
      return Verdict::kInvalid;
    case CheckKind::kOneOf: {
      // The library tries every one.
      std::size_t valid = 0;
      bool undecided = false;
      for (const FastNode* node : check.nodes) {
        const Verdict verdict = DecideNode(*node, value);
        valid += verdict == Verdict::kValid ? 1 : 0;
        undecided = undecided || verdict == Verdict::kUndecided;
      }
      // Two valid alternatives are as wrong as none.
      return undecided ? Verdict::kUndecided : Of(valid == 1);
    }
    case CheckKind::kNot: {
      const Verdict verdict = DecideNode(*check.node, value);
      // Undecided cannot be negated, so it is passed on as it is.
      return verdict == Verdict::kUndecided ? verdict : Of(verdict == Verdict::kInvalid);
    }
    case CheckKind::kConditional: {
      const Verdict condition = DecideNode(*check.node, value);
      if (condition == Verdict::kUndecided) return condition;
      const FastNode* branch = condition == Verdict::kValid ? check.thenNode : check.elseNode;
      // A missing branch sets no demand: a false condition without an else schema is valid.
      return branch ? DecideNode(*branch, value) : Verdict::kValid;
    }
    default:
      return Verdict::kUndecided;
  }
}

// Most checks concern one kind of value and pass the others: a length limit of 3 accepts the
// number 12345. Rejecting the wrong kind is left to a kType check.
Verdict DecideCheck(const Check& check, const Json& value) {
  switch (check.kind) {
    case CheckKind::kUndecided:
      return Verdict::kUndecided;
    case CheckKind::kAllOf:
    case CheckKind::kAnyOf:
    case CheckKind::kOneOf:
    case CheckKind::kNot:
    case CheckKind::kConditional:
      return DecideCombination(check, value);
    case CheckKind::kConst:
      // Relies on a kConst check holding at least one value; front() of an empty container is
      // undefined.
      return Of(Equal(check.values.front(), value));
    case CheckKind::kEnum:
      return Of(std::any_of(check.values.begin(), check.values.end(),
                            [&value](const Json& expected) { return Equal(expected, value); }));
    case CheckKind::kContains:
      if (!value.is_array()) return Verdict::kValid;
      for (const Json& element : value) {
        // The first element that is not invalid settles it, so an undecided one hides a later
        // match. An empty array contains nothing and is invalid.
        if (const Verdict verdict = DecideNode(*check.node, element); verdict != Verdict::kInvalid) return verdict;
      }
      return Verdict::kInvalid;
    case CheckKind::kDependencies:
      return value.is_object() ? DecideDependencies(check, value) : Verdict::kValid;
    case CheckKind::kFormat:
      return DecideFormat(check, value);
    case CheckKind::kSingularItems:
      if (!value.is_array() || check.node->AcceptsAll()) return Verdict::kValid;
      for (const Json& element : value) {
        if (const Verdict verdict = DecideNode(*check.node, element); verdict != Verdict::kValid) return verdict;
      }
      return Verdict::kValid;
    case CheckKind::kLinearItems:
      return value.is_array() ? DecideLinearItems(check, value) : Verdict::kValid;
    case CheckKind::kMaximum:
      if (!value.is_number()) return Verdict::kValid;
      // Numbers are compared as doubles. With a limit of 10, the value 10 passes unless the limit
      // is exclusive.
      return Of(check.exclusive ? NumberOf(value) < check.number : NumberOf(value) <= check.number);
    case CheckKind::kMinimum:
      if (!value.is_number()) return Verdict::kValid;
      return Of(check.exclusive ? NumberOf(value) > check.number : NumberOf(value) >= check.number);
    case CheckKind::kMaxItems:
      return Of(!value.is_array() || value.size() <= static_cast<std::uint64_t>(check.integer));
    case CheckKind::kMinItems:
      return Of(!value.is_array() || value.size() >= static_cast<std::uint64_t>(check.integer));
    case CheckKind::kMaxLength:
    case CheckKind::kMinLength:
      return value.is_string() ? DecideLength(check, StringOf(value)) : Verdict::kValid;
    case CheckKind::kMaxProperties:
      return Of(!value.is_object() || value.size() <= static_cast<std::uint64_t>(check.integer));
    case CheckKind::kMinProperties:
      return Of(!value.is_object() || value.size() >= static_cast<std::uint64_t>(check.integer));
    case CheckKind::kMultipleOfInteger:
      return DecideMultipleOfInteger(check, value);
    case CheckKind::kMultipleOfDouble:
      return DecideMultipleOfDouble(check, value);
    case CheckKind::kPattern:
      if (!value.is_string()) return Verdict::kValid;
      return check.regex ? Of(Matches(StringOf(value), *check.regex)) : Verdict::kUndecided;
    case CheckKind::kProperties:
      return value.is_object() ? DecideProperties(check, value) : Verdict::kValid;
    case CheckKind::kPropertyNames:
      if (!value.is_object()) return Verdict::kValid;
      for (auto member = value.begin(); member != value.end(); ++member) {
        if (const Verdict verdict = DecideName(*check.node, member.key()); verdict != Verdict::kValid) return verdict;
      }
      return Verdict::kValid;
    case CheckKind::kRequired:
      if (!value.is_object()) return Verdict::kValid;
      // Tested after the kind of value, so a value that is no object passes even when the list of
      // names could not be mirrored.
      if (check.unmirrored) return Verdict::kUndecided;
      return Of(std::all_of(check.names.begin(), check.names.end(),
                            [&value](const std::string& name) { return value.contains(name); }));
    case CheckKind::kType:
      return DecideType(check, value);
    case CheckKind::kUniqueItems:
      return value.is_array() ? DecideUniqueItems(value) : Verdict::kValid;
  }
  return Verdict::kUndecided;
}

Verdict DecideNode(const FastNode& node, const Json& value) {
  if (node.alwaysInvalid) return Verdict::kInvalid;
  for (const Check& check : node.checks) {
    // Checks must stand in the library's order: a violation before an undecidable check gives
    // kInvalid, while the reverse order gives kUndecided. A node without checks accepts
    // everything.
    if (const Verdict verdict = DecideCheck(check, value); verdict != Verdict::kValid) return verdict;
  }
  return Verdict::kValid;
}

}  // namespace

Verdict FastSchema::Decide(const nlohmann::json& value) const {
  // Without a root there is nothing to apply. Callers must take kUndecided as a request to ask the
  // library, not as a rejection.
  return m_root ? DecideNode(*m_root, value) : Verdict::kUndecided;
}

}  // namespace OrvIpcComm::detail
