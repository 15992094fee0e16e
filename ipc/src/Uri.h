// The parts of a URI reference and resolution of a reference against a base URI (RFC 3986, section 5).
#pragma once

#include <optional>
#include <string>

namespace OrvIpcComm::detail {

struct UriParts {
  std::optional<std::string> scheme;
  std::optional<std::string> authority;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

UriParts ParseUri(const std::string& reference);
std::string ComposeUri(const UriParts& parts);
// The target URI of reference as seen from a document whose URI is base.
std::string ResolveUri(const std::string& base, const std::string& reference);

}  // namespace OrvIpcComm::detail
