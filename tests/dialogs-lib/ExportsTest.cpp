// The library exports the sixteen OGD_ functions and the OrvDialogs C++ interface, and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// Runs nm on the built library, keeps the name from each output line, and checks the list in both
// directions. Names starting with OGD_ are collected and compared as a set, so a missing one fails
// just as an extra one does. Other names must belong to the C++ interface, and a text search over
// the joined list then looks for required and forbidden parts. If nm cannot be started the list is
// empty, which the test rejects before its loops could pass without checking anything.
std::vector<std::string> DefinedDynamicSymbols(const std::string& options) {
  const std::string command = "nm -D --defined-only " + options + " '" + ORV_DIALOGS_LIBRARY + "'";
  // The deleter waits for nm on each way out; unique_ptr does not call it for a null pipe.
  const std::unique_ptr<FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), &::pclose);
  std::vector<std::string> names;
  if (!pipe) {
    return names;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    text.erase(text.find_last_not_of('\n') + 1);
    // "<address> <type> <name>"; the name may hold spaces once demangled.
    const std::size_t nameStart = text.find(' ', text.find(' ') + 1);
    // For "0000 T OGD_GetLog" the second space is at 6, so the name starts at 7. Lines without two
    // spaces are skipped.
    if (nameStart != std::string::npos) {
      names.push_back(text.substr(nameStart + 1));
    }
  }
  return names;
}

TEST(Exports, OnlyTheInterface) {
  const std::set<std::string> cFunctions{
      "OGD_MessageBox",        "OGD_YesNoDialog",       "OGD_FileOpenDialog",         "OGD_FileSaveDialog",
      "OGD_SetAppPath",        "OGD_SetLanguage",       "OGD_SetOrvSignVersion",      "OGD_DisplayCertificate",
      "OGD_ConfirmSignature",  "OGD_ReinsertCardShow",  "OGD_ReinsertCardSwitchText", "OGD_ReinsertCardClose",
      "OGD_SelectCertificate", "OGD_SelectItem",        "OGD_SelectPKCS12",           "OGD_GetLog"};
  std::set<std::string> found;
  const std::vector<std::string> symbols = DefinedDynamicSymbols("--demangle");
  ASSERT_FALSE(symbols.empty());
  for (const std::string& name : symbols) {
    if (name.starts_with("OGD_")) {
      found.insert(name);
      continue;
    }
    // The type information and vtable names do not begin with the namespace, so they are listed in
    // full.
    const bool cxxInterface = name.starts_with("OrvDialogs::") || name == "typeinfo for OrvDialogs::Util" ||
                              name == "typeinfo name for OrvDialogs::Util" || name == "vtable for OrvDialogs::Util";
    EXPECT_TRUE(cxxInterface) << name;
  }
  EXPECT_EQ(found, cFunctions);

  // Entry points of the C++ interface are there; the library's internals are not.
  const std::string all = [&] {
    std::ostringstream joined;
    for (const std::string& name : symbols) joined << name << '\n';
    return joined.str();
  }();
  for (const char* wanted : {"OrvDialogs::Dialog::displayConfirmSignatureDialog(", "OrvDialogs::SetLanguage(int)",
                             "OrvDialogs::GetLogBuffer()", "OrvDialogs::languageIsSet()",
                             "OrvDialogs::SetCurrentOSLanguage()", "OrvDialogs::logMsg(char const*)",
                             "OrvDialogs::getFileTypesFromString", "OrvDialogs::Util::Base64Encode",
                             "OrvDialogs::Util::ShrinkBinaryFile"}) {
    EXPECT_NE(all.find(wanted), std::string::npos) << wanted;
  }
  for (const char* hidden : {"OrvDialogs::Certificate", "OrvDialogs::AppLauncher", "OrvDialogs::g_",
                             "OrvDialogs::ChildProcess", "OrvIconv::"}) {
    // The search covers whole demangled signatures, so a hidden type that appears only as a
    // parameter also fails here.
    EXPECT_EQ(all.find(hidden), std::string::npos) << hidden;
  }
}

}  // namespace
