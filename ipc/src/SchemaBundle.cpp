#include "ipc/src/SchemaBundle.h"

#include <deque>
#include <map>
#include <stdexcept>

#include "ipc/src/Uri.h"

namespace OrvIpcComm::detail {
namespace {

// Members whose values are data, not schemas: a "$ref" inside them is not a reference.
bool HoldsData(const std::string& keyword) {
  return keyword == "enum" || keyword == "const" || keyword == "default" || keyword == "examples";
}

std::string WithoutFragment(const std::string& uri) {
  UriParts parts = ParseUri(uri);
  parts.fragment.reset();
  return ComposeUri(parts);
}

// Takes the document's identifier out of the node (the validator would otherwise change its resolution
// scope) and returns the base URI for everything inside the node.
std::string TakeIdentifier(nlohmann::json& node, const std::string& base) {
  std::string result = base;
  for (const char* keyword : {"$id", "id"}) {
    const auto id = node.find(keyword);
    if (id != node.end() && id->is_string()) {
      result = WithoutFragment(ResolveUri(base, id->get<std::string>()));
      node.erase(id);
    }
  }
  return result;
}

class Bundler {
 public:
  explicit Bundler(const std::function<nlohmann::json(const std::string&)>& loadDocument)
      : m_loadDocument(loadDocument) {}

  nlohmann::json Bundle(nlohmann::json root, const std::string& rootUri) {
    AddDocument(std::move(root), WithoutFragment(rootUri));
    // Rewriting a document may append further documents; the deque keeps earlier ones in place.
    for (std::size_t index = 0; index < m_documents.size(); ++index) {
      Document& document = m_documents[index];
      Rewrite(document.content, document.uri);
    }
    nlohmann::json bundle = std::move(m_documents.front().content);
    if (m_documents.size() > 1) {
      nlohmann::json& others = bundle[kBundledDocumentsKey] = nlohmann::json::array();
      for (std::size_t index = 1; index < m_documents.size(); ++index) {
        others.push_back(std::move(m_documents[index].content));
      }
    }
    return bundle;
  }

 private:
  struct Document {
    nlohmann::json content;
    std::string uri;
  };

  std::size_t AddDocument(nlohmann::json content, const std::string& retrievalUri) {
    const std::size_t index = m_documents.size();
    const std::string uri = content.is_object() ? TakeIdentifier(content, retrievalUri) : retrievalUri;
    m_documents.push_back({std::move(content), uri});
    m_indexByUri.emplace(retrievalUri, index);
    m_indexByUri.emplace(uri, index);
    return index;
  }

  std::size_t DocumentIndex(const std::string& uri) {
    if (const auto found = m_indexByUri.find(uri); found != m_indexByUri.end()) {
      return found->second;
    }
    return AddDocument(m_loadDocument(uri), uri);
  }

  std::string LocalReference(const std::string& reference, const std::string& base) {
    const std::string target = ResolveUri(base, reference);
    const std::string fragment = ParseUri(target).fragment.value_or("");
    if (!fragment.empty() && fragment.front() != '/') {
      throw std::runtime_error("Unsupported schema reference " + reference);
    }
    const std::size_t index = DocumentIndex(WithoutFragment(target));
    if (index == 0) {
      return "#" + fragment;
    }
    return "#/" + std::string(kBundledDocumentsKey) + "/" + std::to_string(index - 1) + fragment;
  }

  void Rewrite(nlohmann::json& node, std::string base) {
    if (node.is_array()) {
      for (nlohmann::json& element : node) {
        Rewrite(element, base);
      }
      return;
    }
    if (!node.is_object()) {
      return;
    }
    base = TakeIdentifier(node, base);
    for (auto member = node.begin(); member != node.end(); ++member) {
      if (member.key() == "$ref" && member->is_string()) {
        *member = LocalReference(member->get<std::string>(), base);
      } else if (!HoldsData(member.key())) {
        Rewrite(*member, base);
      }
    }
  }

  const std::function<nlohmann::json(const std::string&)>& m_loadDocument;
  std::deque<Document> m_documents;
  std::map<std::string, std::size_t> m_indexByUri;
};

}  // namespace

nlohmann::json BundleSchema(nlohmann::json root, const std::string& rootUri,
                            const std::function<nlohmann::json(const std::string& uri)>& loadDocument) {
  return Bundler(loadDocument).Bundle(std::move(root), rootUri);
}

}  // namespace OrvIpcComm::detail
