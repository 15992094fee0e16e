// The schemas directory, the compiled schema documents cached by name, and validation of messages
// against them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace valijson {
class ValidationResults;
}

namespace OrvIpcComm {

// A message broke its schema. The text is "Validation of object <value> failed at <JSON pointer>: <reason>"
// for the first violation found.
class SchemaValidationFailed : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// One compiled schema document together with every document it refers to. Validate may be called from
// several threads at once.
class SchemaValidator {
 public:
  // Reads every document that the root refers to through loadDocument (absolute URI in, document out).
  SchemaValidator(nlohmann::json root, const std::string& rootUri,
                  const std::function<nlohmann::json(const std::string& uri)>& loadDocument);
  ~SchemaValidator();
  SchemaValidator(const SchemaValidator&) = delete;
  SchemaValidator& operator=(const SchemaValidator&) = delete;

  // Throws SchemaValidationFailed at the first violation.
  void Validate(const nlohmann::json& message) const;

  // The two ways Validate decides, for comparing them: its own quick decision over the message (nothing
  // when it leaves the decision to the library), and the validator library's.
  std::optional<bool> QuickDecision(const nlohmann::json& message) const;
  bool LibraryDecision(const nlohmann::json& message) const;

 private:
  bool LibraryValidates(const nlohmann::json& message, valijson::ValidationResults* results) const;

  struct Compiled;
  std::unique_ptr<Compiled> m_compiled;
};

class SchemasStore {
 public:
  explicit SchemasStore(std::string schemasPath);

  // Loads and compiles "<directory>/<name>" on first request. A failure caches nothing, so the next
  // request tries again. The returned validator lives as long as the store.
  const SchemaValidator& GetValidator(std::string name);
  const std::string& GetSchemasPath() const { return m_schemasPath; }

 private:
  // Referenced documents must live under this URI path; the rest of the path names the file.
  static constexpr const char* kSchemasRoot = "/OrvIpcComm/schemas";

  nlohmann::json LoadReferencedDocument(const std::string& uri) const;

  std::map<std::string, std::unique_ptr<SchemaValidator>> m_cache;
  std::string m_schemasPath;
  // Validators are requested from the owner's thread and, for responses, possibly from others.
  std::mutex m_cacheMutex;
};

// Replaces the store (and every validator it handed out): call it before any communicator exists.
void SetSchemasPath(const std::string& path);
// Throw std::logic_error before SetSchemasPath.
const std::string& GetSchemasPath();
SchemasStore& GetSchemasStore();

}  // namespace OrvIpcComm
