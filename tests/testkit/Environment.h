// This process's environment as a list of "NAME=value" entries, for a child that gets it changed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testenvironment {

// Every entry but those that begin with one of `dropped` ("HOME=", or "LC_" for a whole family).
inline std::vector<std::string> ThisEnvironment(std::initializer_list<std::string_view> dropped = {}) {
  std::vector<std::string> entries;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    bool keep = true;
    for (const std::string_view prefix : dropped) {
      keep = keep && !entry.starts_with(prefix);
    }
    if (keep) entries.emplace_back(entry);
  }
  return entries;
}

}  // namespace testenvironment
