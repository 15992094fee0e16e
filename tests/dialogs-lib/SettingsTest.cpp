// Language, host path, version and log settings of the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "FakeHostFixture.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;

// Most of these tests change the locale variables or call a language setter, then run a confirm
// dialog against the fake host and read back the language it was started with. The environment
// outlives a test, so TearDown unsets the three locale variables before the base fixture cleans
// up. The remaining tests cover the empty host path, the log buffer and the parsing of filter
// strings.
class Settings : public Fixture {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      ::unsetenv(name);
    }
    Fixture::TearDown();
  }

  std::string SentLanguage() {
    bool answer = false;
    Answer(Protocol::YesNoDialogAnswer(true, ""));
    EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
    return HostArgument("-lang");
  }
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. An empty value counts as unset, so {"",
// "", "sk"} gives 1, but "C" is a value: it gives 2 although LC_MESSAGES says cs_CZ.
TEST_F(Settings, LanguageFollowsTheLocaleWhenNotSet) {
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {"sk_SK.UTF-8", nullptr, nullptr, "1"},   {nullptr, "cs_CZ.UTF-8", "en_US", "0"},
      {nullptr, nullptr, "cs_CZ", "0"},         {"", "", "sk", "1"},
      {"C", "cs_CZ", nullptr, "2"},             {"POSIX", nullptr, nullptr, "2"},
      {"de_DE.UTF-8", nullptr, nullptr, "2"},   {nullptr, nullptr, nullptr, "2"},
      {"C.UTF-8", nullptr, "sk_SK", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                 (c.lang ? c.lang : "-"));
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
    // A null has to unset the variable, or the value of the previous row would still be there.
    for (const auto& [name, value] : variables) {
      value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // -1 clears the language, so the next dialog has to take it from the locale again.
    OrvDialogs::SetLanguage(-1);
    EXPECT_FALSE(OrvDialogs::languageIsSet());
    EXPECT_EQ(SentLanguage(), c.expected);
    EXPECT_TRUE(OrvDialogs::languageIsSet());
  }
}

TEST_F(Settings, LanguageOnceTakenIsKept) {
  ::setenv("LC_ALL", "sk_SK.UTF-8", 1);
  // 7 is not taken as a language: the locale still decides, hence 1 for sk_SK.
  OrvDialogs::SetLanguage(7);
  EXPECT_EQ(SentLanguage(), "1");
  ::setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(SentLanguage(), "1");
  // Changing LC_ALL had no effect by itself; this call reads the locale anew.
  OrvDialogs::SetCurrentOSLanguage();
  EXPECT_EQ(SentLanguage(), "0");
}

TEST_F(Settings, CLanguageSetterChecksItsRange) {
  ASSERT_EQ(OGD_SetLanguage(0), 0);
  // A refused value returns 1 and leaves the 0 set before in force.
  EXPECT_EQ(OGD_SetLanguage(3), 1);
  EXPECT_EQ(SentLanguage(), "0");
  EXPECT_EQ(OGD_SetLanguage(2), 0);
  EXPECT_EQ(SentLanguage(), "2");
  EXPECT_EQ(OGD_SetLanguage(1), 0);
  EXPECT_EQ(SentLanguage(), "1");
}

TEST_F(Settings, EmptyAppPathGivesNineBeforeArgumentsAreChecked) {
  ASSERT_EQ(OGD_SetAppPath(""), 0);
  NoAnswer();
  bool answer = false;
  unsigned int index = 0;
  char buffer[8];
  EXPECT_EQ(OGD_YesNoDialog("Q", nullptr, 0, &answer), 9);
  EXPECT_EQ(OGD_YesNoDialog(nullptr, nullptr, 5, nullptr), 9);
  EXPECT_EQ(OGD_FileOpenDialog(nullptr, nullptr, nullptr, 0, nullptr), 9);
  EXPECT_EQ(OGD_SelectItem(nullptr, 0, nullptr), 9);
  EXPECT_EQ(OGD_SelectCertificate(nullptr, 0, &index), 9);
  EXPECT_EQ(OGD_ConfirmSignature(nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 9);
  EXPECT_EQ(OGD_SelectPKCS12(buffer, 0, nullptr, 0), 9);
  EXPECT_EQ(OGD_ReinsertCardShow(nullptr), 9);
  EXPECT_EQ(OGD_MessageBox("m", nullptr, 0), 9);
  unsigned char der[] = {1};
  EXPECT_EQ(OGD_DisplayCertificate(der, 1), 9);
  // These two check their arguments first.
  EXPECT_EQ(OGD_MessageBox(nullptr, nullptr, 0), 1);
  EXPECT_EQ(OGD_DisplayCertificate(nullptr, 0), 4);
  // A null path is accepted as well and leaves the library without a host: the message box still
  // gives 9.
  EXPECT_EQ(OGD_SetAppPath(nullptr), 0);
  EXPECT_EQ(OGD_MessageBox("m", nullptr, 0), 9);
  EXPECT_FALSE(HostRan());
}

TEST_F(Settings, LogAppendsLinesAndItsPointerStaysValidUntilTheNextAppend) {
  const char* log = nullptr;
  EXPECT_EQ(OGD_GetLog(nullptr), 1);
  OrvDialogs::logMsg("first line");
  ASSERT_EQ(OGD_GetLog(&log), 0);
  ASSERT_NE(log, nullptr);
  // Only the end is compared, as the buffer may hold earlier lines.
  EXPECT_TRUE(std::string(log).ends_with("first line\n"));
  const std::string copy = log;
  OGD_SetLanguage(2);   // no append
  EXPECT_EQ(OGD_GetLog(&log), 0);
  EXPECT_EQ(std::string(log), copy);
  // A null message appends nothing, not even a line feed.
  OrvDialogs::logMsg(nullptr);
  EXPECT_EQ(std::string(OrvDialogs::GetLogBuffer()), copy);
}

TEST_F(Settings, FileTypesOfAFilter) {
  // No filter and a filter with a "*" group both give nullopt; otherwise the types of all groups
  // form one list.
  EXPECT_EQ(OrvDialogs::getFileTypesFromString(nullptr), std::nullopt);
  EXPECT_EQ(OrvDialogs::getFileTypesFromString("Keys (p12,pfx)|All (*)"), std::nullopt);
  EXPECT_EQ(OrvDialogs::getFileTypesFromString("Keys (p12,pfx)|Text (txt)"),
            (std::vector<std::string>{"p12", "pfx", "txt"}));
  EXPECT_THROW(OrvDialogs::getFileTypesFromString("Keys"), std::invalid_argument);
}

}  // namespace
