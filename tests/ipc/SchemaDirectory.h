// Schema directories for the tests: the product's own, or a temporary one filled by the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/OrvUtils.h"

namespace ipctest {

// Gives tests a schemas path: the product's directory, fixed at build time, or a temporary one
// that starts empty, is filled through Write and is deleted with its object.
inline std::string ProductSchemasDir() { return ORV_PRODUCT_SCHEMAS_DIR; }

class TempSchemaDirectory {
 public:
  TempSchemaDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-ipc-schemas-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    if (!mkdtemp(pattern.data())) {
      throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
  }
  ~TempSchemaDirectory() { std::filesystem::remove_all(m_path); }
  // A copy would delete the same directory a second time.
  TempSchemaDirectory(const TempSchemaDirectory&) = delete;
  TempSchemaDirectory& operator=(const TempSchemaDirectory&) = delete;

  const std::string& Path() const { return m_path; }

  void Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(m_path) / name;
    // The name may contain folders, as in "messages/Message.json".
    std::filesystem::create_directories(file.parent_path());
    OrvUtils::SaveTextFile(file.string(), text);
  }

  void Remove(const std::string& name) const { std::filesystem::remove(std::filesystem::path(m_path) / name); }

 private:
  std::string m_path;
};

}  // namespace ipctest
