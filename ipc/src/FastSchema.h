// A quick decision whether a value is valid under a bundled draft 7 schema, made directly over the parsed
// value. It mirrors how the validator library reads and applies the schema, so that whenever it decides,
// the library would decide the same; where the library's behaviour is hard to predict (a format it
// checks, a pattern it cannot compile, an unusual schema) it leaves the decision to the library.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include <nlohmann/json.hpp>

namespace OrvIpcComm::detail {

enum class Verdict : std::uint8_t { kValid, kInvalid, kUndecided };

class FastSchema {
 public:
  // bundle: a document from BundleSchema, whose references are all local. A schema read in a way this
  // class does not mirror gives a FastSchema that always answers kUndecided.
  explicit FastSchema(const nlohmann::json& bundle);
  ~FastSchema();
  FastSchema(const FastSchema&) = delete;
  FastSchema& operator=(const FastSchema&) = delete;

  // The library reads an unsigned integer beyond the signed 64-bit range as the largest signed one, and
  // so does this. Read-only: safe to call from several threads at once.
  Verdict Decide(const nlohmann::json& value) const;

  struct Node;

 private:
  class Compiler;

  std::deque<Node> m_nodes;
  const Node* m_root = nullptr;
};

}  // namespace OrvIpcComm::detail
