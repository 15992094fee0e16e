#include "ipc/src/SchemaBundle.h"

#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ipc/src/Uri.h"

namespace OrvIpcComm::detail {
namespace {

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

std::string WithoutFragment(const std::string& uri) {
  UriParts parts = ParseUri(uri);
  parts.fragment.reset();
  return ComposeUri(parts);
}

// A fragment that names a place by a plain name ("#foo") rather than by a JSON pointer.
bool IsPlainName(const std::string& fragment) { return !fragment.empty() && fragment.front() != '/'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A fragment is URI text: "%25" stands for "%".
std::string PercentDecode(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// The validator decodes "%" sequences in a reference's pointer.
std::string AsFragment(const Pointer& pointer) {
  std::string fragment;
  for (const char c : pointer.to_string()) {
    fragment += c == '%' ? std::string("%25") : std::string(1, c);
  }
  return fragment;
}

// Calls visit(child, token path) for every member of a draft 7 schema object that is itself a schema.
// Everything else (data such as "enum" and "default", names under "properties", unknown members) is no
// schema, so nothing inside it is a reference or an identifier.
template <class Node, class Visit>
void ForEachSubschema(Node& schema, const Visit& visit) {
  for (auto member = schema.begin(); member != schema.end(); ++member) {
    const std::string& key = member.key();
    auto& value = member.value();
    if (key == "additionalItems" || key == "additionalProperties" || key == "contains" || key == "propertyNames" ||
        key == "not" || key == "if" || key == "then" || key == "else" || (key == "items" && !value.is_array())) {
      visit(value, Pointer("/" + key));
    } else if ((key == "items" || key == "allOf" || key == "anyOf" || key == "oneOf") && value.is_array()) {
      for (std::size_t index = 0; index < value.size(); ++index) {
        visit(value[index], Pointer("/" + key) / index);
      }
    } else if ((key == "properties" || key == "patternProperties" || key == "definitions" ||
                key == "dependencies") &&
               value.is_object()) {
      for (auto named = value.begin(); named != value.end(); ++named) {
        // A dependency may also be a list of member names.
        if (key != "dependencies" || named->is_object() || named->is_boolean()) {
          visit(named.value(), Pointer("/" + key) / named.key());
        }
      }
    }
  }
}

class Bundler {
 public:
  explicit Bundler(const std::function<Json(const std::string&)>& loadDocument) : m_loadDocument(loadDocument) {}

  Json Bundle(Json root, const std::string& rootUri) {
    AddDocument(std::move(root), WithoutFragment(rootUri));
    // Rewriting may add documents and targets; the deque keeps earlier documents in place.
    Rewrite({0, Pointer()});
    while (!m_targets.empty()) {
      const Location target = m_targets.front();
      m_targets.pop_front();
      Rewrite(target);
    }
    Json bundle = std::move(m_documents.front().content);
    if (m_documents.size() > 1) {
      Json& others = bundle[kBundledDocumentsKey] = Json::array();
      for (std::size_t index = 1; index < m_documents.size(); ++index) {
        others.push_back(std::move(m_documents[index].content));
      }
    }
    return bundle;
  }

 private:
  struct Document {
    Json content;
    std::string uri;
  };
  struct Location {
    std::size_t document;
    Pointer pointer;
  };

  // Where the identifier of `schema` moves the base URI to. A "$ref" beside it is read against the old
  // base: draft 7 ignores every member beside a "$ref". A plain name ("#foo") keeps the base.
  static std::string BaseInside(const Json& schema, const std::string& base) {
    if (!schema.is_object() || schema.contains("$ref")) {
      return base;
    }
    const auto id = schema.find("$id");
    return id != schema.end() && id->is_string() ? WithoutFragment(ResolveUri(base, id->get<std::string>())) : base;
  }

  void AddDocument(Json content, const std::string& retrievalUri) {
    const std::size_t index = m_documents.size();
    m_documents.push_back({std::move(content), retrievalUri});
    m_addresses.emplace(retrievalUri, Location{index, Pointer()});
    RecordIdentifiers(m_documents.back().content, {index, Pointer()}, retrievalUri);
  }

  // Every "$id" at a schema place becomes an address of that place, so that a reference to it never
  // reads a file.
  void RecordIdentifiers(const Json& schema, const Location& location, const std::string& base) {
    if (!schema.is_object()) {
      return;
    }
    const std::string inner = BaseInside(schema, base);
    // An enclosing schema recorded the same base first and keeps it.
    m_addresses.emplace(inner, location);
    const auto id = schema.find("$id");
    if (id != schema.end() && id->is_string() && !schema.contains("$ref")) {
      const std::string resolved = ResolveUri(base, id->get<std::string>());
      if (IsPlainName(ParseUri(resolved).fragment.value_or(""))) {
        m_addresses.emplace(resolved, location);
      }
    }
    ForEachSubschema(schema, [&](const Json& child, const Pointer& path) {
      RecordIdentifiers(child, {location.document, location.pointer / path}, inner);
    });
  }

  Location Locate(const std::string& target) {
    if (const auto named = m_addresses.find(target); named != m_addresses.end()) {
      return named->second;
    }
    const std::string document = WithoutFragment(target);
    if (!m_addresses.contains(document)) {
      AddDocument(m_loadDocument(document), document);
    }
    const std::string fragment = ParseUri(target).fragment.value_or("");
    if (IsPlainName(fragment)) {
      const auto named = m_addresses.find(target);
      if (named == m_addresses.end()) {
        throw std::runtime_error("Unknown schema reference " + target);
      }
      return named->second;
    }
    Location location = m_addresses.at(document);
    location.pointer /= Pointer(PercentDecode(fragment));
    return location;
  }

  std::string BundleReference(const Location& location) const {
    const Pointer documentPlace = location.document == 0
                                      ? Pointer()
                                      : Pointer("/" + std::string(kBundledDocumentsKey)) / (location.document - 1);
    return "#" + AsFragment(documentPlace / location.pointer);
  }

  // The base URI in effect at a place reached by a pointer: the identifiers of the schemas on the way.
  std::string BaseAt(const Location& location) const {
    const Document& document = m_documents[location.document];
    std::string base = document.uri;
    const Json* node = &document.content;
    Pointer walked;
    for (const std::string& token : SplitTokens(location.pointer)) {
      base = BaseInside(*node, base);
      walked /= token;
      if (!document.content.contains(walked)) {
        break;
      }
      node = &document.content.at(walked);
    }
    return base;
  }

  static std::vector<std::string> SplitTokens(Pointer pointer) {
    std::vector<std::string> tokens;
    for (; !pointer.empty(); pointer.pop_back()) {
      tokens.insert(tokens.begin(), pointer.back());
    }
    return tokens;
  }

  void Rewrite(const Location& location) {
    Json& content = m_documents[location.document].content;
    if (!content.contains(location.pointer)) {
      return;  // the validator reports the missing target
    }
    RewriteSchema(content.at(location.pointer), location, BaseAt(location));
  }

  // Each place is rewritten once: a rewritten reference is already a place in the bundle.
  void RewriteSchema(Json& schema, const Location& location, const std::string& base) {
    if (!schema.is_object() || !m_rewritten.emplace(location.document, location.pointer.to_string()).second) {
      return;
    }
    const auto reference = schema.find("$ref");
    if (reference != schema.end() && reference->is_string()) {
      const Location target = Locate(ResolveUri(base, reference->get<std::string>()));
      *reference = BundleReference(target);
      m_targets.push_back(target);
      return;
    }
    const std::string inner = BaseInside(schema, base);
    ForEachSubschema(schema, [&](Json& child, const Pointer& path) {
      RewriteSchema(child, {location.document, location.pointer / path}, inner);
    });
  }

  const std::function<Json(const std::string&)>& m_loadDocument;
  std::deque<Document> m_documents;
  // Absolute URIs (with a fragment only for plain names) of the documents and identified schemas.
  std::map<std::string, Location> m_addresses;
  std::deque<Location> m_targets;
  std::set<std::pair<std::size_t, std::string>> m_rewritten;
};

}  // namespace

nlohmann::json BundleSchema(nlohmann::json root, const std::string& rootUri,
                            const std::function<nlohmann::json(const std::string& uri)>& loadDocument) {
  return Bundler(loadDocument).Bundle(std::move(root), rootUri);
}

}  // namespace OrvIpcComm::detail
