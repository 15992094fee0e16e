/*
 * Splits a URI reference into its parts, resolves it against a base and joins the result into text
 * again. ResolveUri parses both strings, takes from the base what the reference lacks and composes
 * the target. Parts are neither validated nor percent-decoded, and the functions share no state.
 */
#include "ipc/src/Uri.h"


namespace OrvIpcComm::detail {
namespace {

// Drops "." and ".." segments the way a browser does.
std::string RemoveDotSegments(const std::string& path) {
  std::string input = path;
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.erase(0, 3);
    } else if (input.starts_with("./")) {
      input.erase(0, 2);
    } else if (input.starts_with("/./")) {
      input.erase(0, 2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      // Keeps the slash that begins the next segment and drops the last segment written: for
      // "/a/b/../c" the output "/a/b" shrinks to "/a" and ends as "/a/c". At the root there is
      // nothing to drop, so "/../c" gives "/c".
      input = input == "/.." ? "/" : input.substr(3);
      const std::size_t last = output.rfind('/');
      output.erase(last == std::string::npos ? 0 : last);
    } else if (input == "." || input == "..") {
      input.clear();
    } else {
      const std::size_t next = input.find('/', input[0] == '/' ? 1 : 0);
      output += input.substr(0, next);
      input.erase(0, next == std::string::npos ? input.size() : next);
    }
  }
  return output;
}

std::string MergePaths(const UriParts& base, const std::string& path) {
  if (base.authority && base.path.empty()) {
    return "/" + path;
  }
  const std::size_t lastSlash = base.path.rfind('/');
  return lastSlash == std::string::npos ? path : base.path.substr(0, lastSlash + 1) + path;
}

}  // namespace

UriParts ParseUri(const std::string& reference) {
  UriParts parts;
  std::string rest = reference;
  // The fragment is cut first because it may contain a '?', and the query next, so that colons and
  // slashes in either are not taken for delimiters below.
  if (const std::size_t hash = rest.find('#'); hash != std::string::npos) {
    parts.fragment = rest.substr(hash + 1);
    rest.erase(hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string::npos) {
    parts.query = rest.substr(question + 1);
    rest.erase(question);
  }
  const std::size_t colon = rest.find(':');
  // A colon after a slash belongs to the path: "a/b:c" has no scheme. Without a slash the search
  // yields npos, which exceeds every colon position.
  if (colon != std::string::npos && colon > 0 && rest.find_first_of("/") > colon) {
    parts.scheme = rest.substr(0, colon);
    rest.erase(0, colon + 1);
  }
  if (rest.starts_with("//")) {
    const std::size_t pathStart = rest.find('/', 2);
    parts.authority = rest.substr(2, pathStart == std::string::npos ? std::string::npos : pathStart - 2);
    rest.erase(0, pathStart == std::string::npos ? rest.size() : pathStart);
  }
  parts.path = rest;
  return parts;
}

std::string ComposeUri(const UriParts& parts) {
  std::string uri;
  if (parts.scheme) {
    uri += *parts.scheme + ":";
  }
  if (parts.authority) {
    uri += "//" + *parts.authority;
  }
  uri += parts.path;
  if (parts.query) {
    uri += "?" + *parts.query;
  }
  if (parts.fragment) {
    uri += "#" + *parts.fragment;
  }
  return uri;
}

std::string ResolveUri(const std::string& base, const std::string& reference) {
  const UriParts ref = ParseUri(reference);
  const UriParts baseParts = ParseUri(base);
  UriParts target;
  if (ref.scheme) {
    target = ref;
    target.path = RemoveDotSegments(ref.path);
  } else {
    target.scheme = baseParts.scheme;
    if (ref.authority) {
      target.authority = ref.authority;
      target.path = RemoveDotSegments(ref.path);
      target.query = ref.query;
    } else {
      target.authority = baseParts.authority;
      if (ref.path.empty()) {
        target.path = baseParts.path;
        // A lone "?" is a present but empty query and replaces the base's; only an absent one
        // inherits it.
        target.query = ref.query ? ref.query : baseParts.query;
      } else {
        target.path = RemoveDotSegments(ref.path.starts_with("/") ? ref.path : MergePaths(baseParts, ref.path));
        target.query = ref.query;
      }
    }
  }
  target.fragment = ref.fragment;
  return ComposeUri(target);
}

}  // namespace OrvIpcComm::detail
