// Reads one JSON value from a stream, as the JSON library's stream operator does, but refuses a value
// nested deeper than a fixed limit before it is built: copying, comparing, serializing and validating a
// value all recurse, so an unbounded nesting from a peer would overflow the stack.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace OrvIpcComm {

// No protocol message nests deeper than a handful of levels.
inline constexpr std::size_t kMaxMessageDepth = 128;

class MessageTooDeep : public std::length_error {
 public:
  using std::length_error::length_error;
};

// Reads one value; white space before it is skipped and the stream is left right after it. Empty when
// the input ends with nothing but white space: the clean end between messages. Anything else that is not
// one complete value, a value cut short by the end of input included, throws the JSON library's
// parse_error; MessageTooDeep is thrown past `maxDepth` nested arrays or objects.
std::optional<nlohmann::json> ReadMessage(std::istream& input, std::size_t maxDepth = kMaxMessageDepth);

}  // namespace OrvIpcComm
