// The locales a program is tried under, as a user's session sets them: the "C" locales, one the machine
// surely lacks, and Czech when it is generated.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Environment.h"

namespace localetest {

// What `locale -a` lists, with the codeset written as setlocale accepts it ("cs_CZ.utf8" → "cs_CZ.UTF-8").
inline std::set<std::string> GeneratedLocales() {
  std::set<std::string> names;
  if (FILE* list = ::popen("locale -a 2>/dev/null", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, list)) {
      std::string name(line);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      if (const std::size_t dot = name.find(".utf8"); dot != std::string::npos) name.replace(dot, 5, ".UTF-8");
      names.insert(name);
    }
    ::pclose(list);
  }
  return names;
}

inline std::vector<std::string> LocalesToTry() {
  const std::set<std::string> generated = GeneratedLocales();
  std::vector<std::string> locales = {"C", "C.UTF-8"};
  for (const char* missing : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "sk_SK.UTF-8", "ja_JP.UTF-8"}) {
    if (!generated.contains(missing)) {
      locales.push_back(missing);
      break;
    }
  }
  if (generated.contains("cs_CZ.UTF-8")) locales.push_back("cs_CZ.UTF-8");
  return locales;
}

inline bool IsGenerated(const std::string& locale) {
  return locale == "C" || locale == "C.UTF-8" || GeneratedLocales().contains(locale);
}

// This process's environment with every locale variable replaced by LANG and LC_ALL of `locale`.
inline std::vector<std::string> EnvironmentWithLocale(const std::string& locale) {
  std::vector<std::string> environment = testenvironment::ThisEnvironment({"LANG=", "LANGUAGE=", "LC_"});
  environment.push_back("LANG=" + locale);
  environment.push_back("LC_ALL=" + locale);
  return environment;
}

}  // namespace localetest
