// The schema store against the official JSON Schema test suite (draft 7, the draft of our own schemas):
// every case goes through the store, and the validator library alone is the yardstick.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

#include "ipc/Schemas.h"
#include "SchemaDirectory.h"

namespace ipctest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSuite = JSON_SCHEMA_TEST_SUITE_DIR;
// The draft 7 meta-schema, which one case refers to; it comes with the suite's own dependencies.
const fs::path kMetaSchema = "/usr/lib/python3/dist-packages/jsonschema/schemas/draft7.json";

// The suite's documents live at these addresses; laid under the store's prefix, the store can read them.
const std::vector<std::pair<std::string, std::string>> kMoves = {
    {"http://localhost:1234/", "http://localhost:1234/OrvIpcComm/schemas/remotes/"},
    {"http://json-schema.org/", "http://json-schema.org/OrvIpcComm/schemas/json-schema.org/"},
};

std::string Moved(std::string text) {
  for (const auto& [from, to] : kMoves) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

struct SuiteCase {
  std::string name;  // file, group and test
  bool expected = false;
  bool storePasses = false;
  bool libraryPasses = false;
  // The store's two ways of deciding, over the same bundled schema; nothing when the schema did not
  // compile, or (for the quick one) when it leaves the decision to the library.
  std::optional<bool> quick;
  std::optional<bool> bundledLibrary;
};

class SchemaSuite : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kSuite / "tests/draft7"))
        << "the JSON Schema test suite is missing: install json-schema-test-suite (scripts/setup.sh)";
    for (const auto& entry : fs::recursive_directory_iterator(kSuite / "remotes")) {
      if (entry.is_regular_file()) {
        m_directory.Write("remotes/" + fs::relative(entry.path(), kSuite / "remotes").string(),
                          Moved(OrvUtils::LoadTextFile(entry.path())));
      }
    }
    if (fs::exists(kMetaSchema)) {
      m_directory.Write("json-schema.org/draft-07/schema", Moved(OrvUtils::LoadTextFile(kMetaSchema)));
    }
    OrvIpcComm::SetSchemasPath(m_directory.Path());
  }

  // The file under the directory that a moved address names, as the store's own loader reads it.
  const json* FetchForLibrary(const std::string& uri) {
    const std::string prefix = "/OrvIpcComm/schemas/";
    const std::size_t at = uri.find(prefix);
    if (at == std::string::npos) return nullptr;
    std::string file = uri.substr(at + prefix.size());
    file = file.substr(0, file.find('#'));
    auto document = std::make_unique<json>(json::parse(OrvUtils::LoadTextFile(m_directory.Path() + "/" + file)));
    m_fetched.push_back(std::move(document));
    return m_fetched.back().get();
  }

  // Runs one file of the suite through the store and through the library alone.
  std::vector<SuiteCase> Run(const fs::path& file) {
    std::vector<SuiteCase> cases;
    const json groups = json::parse(OrvUtils::LoadTextFile(file));
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const std::string name = "cases/" + fs::relative(file, kSuite / "tests/draft7").replace_extension().string() +
                               "-" + std::to_string(g) + ".json";
      const json schema = json::parse(Moved(groups[g].at("schema").dump()));
      m_directory.Write(name, schema.dump());
      const OrvIpcComm::SchemaValidator* store = nullptr;
      try {
        store = &OrvIpcComm::GetSchemasStore().GetValidator(name);
      } catch (const std::exception&) {
      }
      std::unique_ptr<valijson::Schema> library = Compile(schema);
      for (const json& test : groups[g].at("tests")) {
        const json data = json::parse(Moved(test.at("data").dump()));
        const bool valid = test.at("valid").get<bool>();
        SuiteCase result;
        result.name = file.stem().string() + " / " + groups[g].at("description").get<std::string>() + " / " +
                      test.at("description").get<std::string>();
        result.expected = valid;
        result.storePasses = store && StoreSays(*store, data) == std::optional<bool>(valid);
        if (store) {
          result.quick = store->QuickDecision(data);
          try {
            result.bundledLibrary = store->LibraryDecision(data);
          } catch (const std::exception&) {
          }
        }
        result.libraryPasses = library && LibrarySays(*library, data) == valid;
        cases.push_back(result);
      }
    }
    return cases;
  }

  std::unique_ptr<valijson::Schema> Compile(const json& schema) {
    auto compiled = std::make_unique<valijson::Schema>();
    try {
      valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
      parser.populateSchema(
          valijson::adapters::NlohmannJsonAdapter(schema), *compiled,
          [this](const std::string& uri) { return FetchForLibrary(uri); }, [](const json*) {});
    } catch (const std::exception&) {
      return nullptr;
    }
    return compiled;
  }

  // Valid, invalid, or nothing when validation failed in another way than a violation.
  static std::optional<bool> StoreSays(const OrvIpcComm::SchemaValidator& validator, const json& data) {
    try {
      validator.Validate(data);
      return true;
    } catch (const OrvIpcComm::SchemaValidationFailed& violation) {
      // A violation names the value and the place.
      return std::string(violation.what()).starts_with("Validation of object ") ? std::optional<bool>(false)
                                                                               : std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
  }

  static bool LibrarySays(const valijson::Schema& schema, const json& data) {
    valijson::Validator validator;
    return validator.validate(schema, valijson::adapters::NlohmannJsonAdapter(data), nullptr);
  }

  TempSchemaDirectory m_directory;
  std::vector<std::unique_ptr<json>> m_fetched;
};

TEST_F(SchemaSuite, EveryCaseThatTheLibraryPassesAlonePassesThroughTheStore) {
  std::vector<std::string> lost;
  int store = 0, library = 0, total = 0;
  for (const auto& entry : fs::directory_iterator(kSuite / "tests/draft7")) {
    if (entry.path().extension() != ".json") continue;
    for (const SuiteCase& c : Run(entry.path())) {
      ++total;
      store += c.storePasses ? 1 : 0;
      library += c.libraryPasses ? 1 : 0;
      if (c.libraryPasses && !c.storePasses) lost.push_back(c.name);
    }
  }
  ASSERT_GT(total, 400);
  std::string names;
  for (const std::string& name : lost) names += "\n  " + name;
  EXPECT_TRUE(lost.empty()) << lost.size() << " cases fail only through the store:" << names;
  EXPECT_GE(store, library);
  std::cout << "draft 7 suite: " << store << " of " << total << " cases pass through the store, " << library
            << " with the library alone\n";
}

// The quick decision lets a message through only where the library would; it must agree with the library
// wherever it decides, and decide nearly every case. The optional cases (formats, big numbers, regular
// expressions) are where the library's own reading matters most.
TEST_F(SchemaSuite, TheQuickDecisionAgreesWithTheLibraryWhereverItDecides) {
  std::string disagreements;
  int compiled = 0, decided = 0, asExpected = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSuite / "tests/draft7")) {
    if (entry.path().extension() != ".json") continue;
    for (const SuiteCase& c : Run(entry.path())) {
      if (!c.bundledLibrary) continue;
      ++compiled;
      if (!c.quick) {
        std::cout << "undecided " << c.name << "\n";
        continue;
      }
      ++decided;
      asExpected += *c.quick == c.expected ? 1 : 0;
      if (*c.quick != *c.bundledLibrary) {
        disagreements += "\n  " + c.name + (*c.quick ? ": quick valid" : ": quick invalid");
      }
    }
  }
  ASSERT_GT(compiled, 400);
  EXPECT_EQ(disagreements, "");
  // Left to the library: the formats it checks itself, and little else.
  EXPECT_GE(decided, compiled * 9 / 10);
  std::cout << "draft 7 suite: the quick decision decides " << decided << " of " << compiled << " cases, "
            << asExpected << " as the suite expects\n";
}

TEST_F(SchemaSuite, TheStoreResolvesEveryRemoteReference) {
  const std::vector<SuiteCase> cases = Run(kSuite / "tests/draft7/refRemote.json");
  ASSERT_EQ(cases.size(), 15U);
  std::string failing;
  int library = 0;
  for (const SuiteCase& c : cases) {
    if (!c.storePasses) failing += "\n  " + c.name;
    library += c.libraryPasses ? 1 : 0;
  }
  EXPECT_EQ(failing, "");
  std::cout << "refRemote: the library alone passes " << library << " of " << cases.size() << "\n";
}

}  // namespace
}  // namespace ipctest
