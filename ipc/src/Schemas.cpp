#include "ipc/Schemas.h"

#include <optional>

#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include "ipc/src/BeyondSigned.h"
#include "ipc/src/FastSchema.h"
#include "ipc/src/SchemaBundle.h"
#include "ipc/src/Uri.h"
#include "support/OrvUtils.h"

namespace OrvIpcComm {
namespace {

// Empty until SetSchemasPath.
std::unique_ptr<SchemasStore> g_schemasStore;

// The URI under which a schema requested by name is known, so that relative references in a document
// without an identifier name files beside it.
std::string UriOfSchemaName(const std::string& name) { return "json-schema:///OrvIpcComm/schemas/" + name; }

std::string EscapePointerToken(const std::string& token) {
  std::string escaped;
  for (const char c : token) {
    escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  }
  return escaped;
}

// The validator names the failing place by tokens such as "<root>", "[payload]", "[1]"; an index and a
// member name look alike, so the document decides which one a token is.
nlohmann::json::json_pointer PointerOfContext(const nlohmann::json& document, const std::vector<std::string>& context) {
  std::string pointer;
  const nlohmann::json* node = &document;
  for (std::size_t i = 1; i < context.size(); ++i) {
    const std::string& token = context[i];
    const std::string name = token.size() >= 2 && token.front() == '[' && token.back() == ']'
                                 ? token.substr(1, token.size() - 2)
                                 : token;
    pointer += "/" + EscapePointerToken(name);
    if (node == nullptr) {
      continue;
    }
    if (node->is_array()) {
      const std::size_t index = std::stoul(name);
      node = index < node->size() ? &(*node)[index] : nullptr;
    } else if (node->is_object()) {
      const auto member = node->find(name);
      node = member != node->end() ? &*member : nullptr;
    } else {
      node = nullptr;
    }
  }
  return nlohmann::json::json_pointer(pointer);
}

[[noreturn]] void ThrowFirstViolation(const nlohmann::json& message, const valijson::ValidationResults& results) {
  if (results.numErrors() == 0) {
    // The validator refuses some values without saying why (a schema that is false, "propertyNames").
    throw SchemaValidationFailed("Validation of object " +
                                 message.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict) +
                                 " failed at : not allowed by the schema");
  }
  const valijson::ValidationResults::Error& first = *results.begin();
  const nlohmann::json::json_pointer pointer = PointerOfContext(message, first.context);
  const nlohmann::json value = message.contains(pointer) ? message.at(pointer) : nlohmann::json();
  throw SchemaValidationFailed("Validation of object " +
                               value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict) + " failed at " +
                               pointer.to_string() + ": " + first.description);
}

bool HoldsUnsignedBeyondSigned(const nlohmann::json& value) {
  if (detail::IsBeyondSigned(value)) {
    return true;
  }
  if (value.is_structured()) {
    for (const nlohmann::json& element : value) {
      if (HoldsUnsignedBeyondSigned(element)) return true;
    }
  }
  return false;
}

void SaturateUnsigned(nlohmann::json& value) {
  if (detail::IsBeyondSigned(value)) {
    value = detail::kLargestSigned;
  } else if (value.is_structured()) {
    for (nlohmann::json& element : value) SaturateUnsigned(element);
  }
}

}  // namespace

struct SchemaValidator::Compiled {
  valijson::Schema schema;
  // Decides most messages alone; the library describes a violation.
  std::unique_ptr<detail::FastSchema> fast;
};

SchemaValidator::SchemaValidator(nlohmann::json root, const std::string& rootUri,
                                 const std::function<nlohmann::json(const std::string& uri)>& loadDocument)
    : m_compiled(std::make_unique<Compiled>()) {
  const nlohmann::json bundle = detail::BundleSchema(std::move(root), rootUri, loadDocument);
  valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
  parser.populateSchema(valijson::adapters::NlohmannJsonAdapter(bundle), m_compiled->schema);
  m_compiled->fast = std::make_unique<detail::FastSchema>(bundle);
}

SchemaValidator::~SchemaValidator() = default;

std::optional<bool> SchemaValidator::QuickDecision(const nlohmann::json& message) const {
  switch (m_compiled->fast->Decide(message)) {
    case detail::Verdict::kValid:
      return true;
    case detail::Verdict::kInvalid:
      return false;
    case detail::Verdict::kUndecided:
      break;
  }
  return std::nullopt;
}

bool SchemaValidator::LibraryDecision(const nlohmann::json& message) const {
  return LibraryValidates(message, nullptr);
}

bool SchemaValidator::LibraryValidates(const nlohmann::json& message, valijson::ValidationResults* results) const {
  // A validator keeps a regex cache, so each call gets its own; the compiled schema is only read.
  valijson::Validator validator;
  // The validator reads every integer as signed 64-bit, so an unsigned one from 2^63 up would look
  // negative (an object id of 2^63 would break "minimum": 0). It sees such a number as the largest signed
  // one instead; the message itself, and the text of a violation, keep the true value.
  std::optional<nlohmann::json> saturated;
  if (HoldsUnsignedBeyondSigned(message)) {
    SaturateUnsigned(saturated.emplace(message));
  }
  const nlohmann::json& validated = saturated ? *saturated : message;
  return validator.validate(m_compiled->schema, valijson::adapters::NlohmannJsonAdapter(validated), results);
}

void SchemaValidator::Validate(const nlohmann::json& message) const {
  // The quick decision never passes what the library would refuse; anything else goes to the library.
  if (QuickDecision(message) == std::optional<bool>(true)) {
    return;
  }
  // Without a place for results the validator stops at the first violation and describes none, which
  // makes a valid message far cheaper; only a broken one is validated again for its description.
  if (LibraryDecision(message)) {
    return;
  }
  valijson::ValidationResults results;
  if (!LibraryValidates(message, &results)) {
    ThrowFirstViolation(message, results);
  }
}

SchemasStore::SchemasStore(std::string schemasPath) : m_schemasPath(std::move(schemasPath)) {}

const SchemaValidator& SchemasStore::GetValidator(std::string name) {
  const std::lock_guard<std::mutex> lock(m_cacheMutex);
  if (const auto cached = m_cache.find(name); cached != m_cache.end()) {
    return *cached->second;
  }
  nlohmann::json document = nlohmann::json::parse(OrvUtils::LoadTextFile(m_schemasPath + "/" + name));
  auto validator = std::make_unique<SchemaValidator>(
      std::move(document), UriOfSchemaName(name),
      [this](const std::string& uri) { return LoadReferencedDocument(uri); });
  return *m_cache.emplace(std::move(name), std::move(validator)).first->second;
}

nlohmann::json SchemasStore::LoadReferencedDocument(const std::string& uri) const {
  const std::string path = detail::ParseUri(uri).path;
  if (path.find(kSchemasRoot) != 0) {
    throw std::runtime_error("Unknown schema URI " + uri);
  }
  const std::string relative = path.substr(std::char_traits<char>::length(kSchemasRoot));
  return nlohmann::json::parse(OrvUtils::LoadTextFile(m_schemasPath + "/" + relative));
}

void SetSchemasPath(const std::string& path) {
  g_schemasStore.reset();
  g_schemasStore = std::make_unique<SchemasStore>(path);
}

SchemasStore& GetSchemasStore() {
  if (!g_schemasStore) {
    throw std::logic_error("The schemas directory has not been set");
  }
  return *g_schemasStore;
}

const std::string& GetSchemasPath() { return GetSchemasStore().GetSchemasPath(); }

}  // namespace OrvIpcComm
