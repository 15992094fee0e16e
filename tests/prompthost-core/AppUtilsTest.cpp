// The argument reader: every key absent, empty, invalid and negative, with the log line each failure leaves.
#include <gtest/gtest.h>

#include <functional>

#include "Base64Text.h"
#include "HostLogFixture.h"
#include "dialogs-common/Base64.h"
#include "prompthost-core/AppUtils.h"

namespace {

using PromptHost::AppUtils;

using testkit::Base64;

// Reads a key through its reader; the value as text.
struct Reader {
  // Key without its leading dash: the test puts the dash on for the command line, and the log line
  // names the key as it stands here.
  const char* key;
  std::function<int(std::string&)> read;
};

// Adapts a numeric getter to the signature of the text getters, so that both kinds fit one table.
// `Number` is deduced from the getter's parameter: int for the language, icon and button, an
// unsigned 32-bit number for the indexes.
template <typename Number>
std::function<int(std::string&)> NumberReader(int (*reader)(Number&)) {
  return [reader](std::string& out) {
    // Starts at zero, so a getter that refuses leaves "0" in `out` unless it writes something
    // itself. A test that uses the table therefore can't expect its own text to survive a refusal.
    Number value{};
    const int result = reader(value);
    out = std::to_string(value);
    return result;
  };
}

const std::vector<Reader>& AllReaders() {
  // Keys whose absence leaves a log line. The file filter is not among them, because it returns 1
  // without logging and has a test of its own.
  static const std::vector<Reader> readers{
      {"window", AppUtils::getCmdWindow},
      {"lang", NumberReader(AppUtils::getCmdLanguage)},
      {"message", AppUtils::getCmdMessage},
      {"info", AppUtils::getCmdInfo},
      {"icon", NumberReader(AppUtils::getCmdIcon)},
      {"button", NumberReader(AppUtils::getCmdButton)},
      {"filename", AppUtils::getCmdDefaultFilename},
      {"data", AppUtils::getCmdData},
      {"rtf", AppUtils::getCmdRtf},
      {"hashAlg", AppUtils::getCmdHashAlg},
      {"hashVal", AppUtils::getCmdHashVal},
      {"version", AppUtils::getCmdVersion},
      {"selectedCert", NumberReader(AppUtils::getCmdSelectedCert)},
      {"certs", AppUtils::getCmdCerts},
      {"selectedItem", NumberReader(AppUtils::getCmdSelectedItem)},
      {"items", AppUtils::getCmdItems},
  };
  return readers;
}

class ArgumentReader : public HostLogFixture {};

TEST_F(ArgumentReader, AbsentOrEmptyValueIsLoggedByItsKey) {
  for (const Reader& reader : AllReaders()) {
    const std::string key = std::string("-") + reader.key;
    // Three ways of having no value: the key is not there, it is followed by an empty string, or
    // it is the last argument with nothing after it. The last one also shows that the search does
    // not read past the end of the list.
    const std::vector<std::vector<std::string>> absent{{"-other", "x"}, {key, ""}, {"-other", "x", key}};
    for (const std::vector<std::string>& arguments : absent) {
      SCOPED_TRACE(key + " in " + std::to_string(arguments.size()) + " arguments");
      AppUtils::setArguments(arguments);
      // Setup is run again for each command line, since the expectation below is for a single log
      // line and the loop makes 48 reads within one test.
      HostLogFixture::SetUp();
      std::string value = "untouched";
      EXPECT_EQ(reader.read(value), 1);
      EXPECT_EQ(Logged(), std::string("object ") + reader.key + " not found\n");
    }
  }
}

TEST_F(ArgumentReader, FileFilterIsOptionalAndNotLogged) {
  // An empty value counts as absent: the getter returns 1 and leaves the caller's string as it
  // was.
  AppUtils::setArguments({"-window", "FileOpen", "-fileFilter", ""});
  std::string filter = "untouched";
  EXPECT_EQ(AppUtils::getCmdFileFilter(filter), 1);
  EXPECT_EQ(filter, "untouched");
  AppUtils::setArguments({"-window", "FileOpen"});
  EXPECT_EQ(AppUtils::getCmdFileFilter(filter), 1);
  EXPECT_EQ(Logged(), "");

  AppUtils::setArguments({"-window", "FileOpen", "-fileFilter", "Docs (pdf)"});
  EXPECT_EQ(AppUtils::getCmdFileFilter(filter), 0);
  EXPECT_EQ(filter, "Docs (pdf)");
}

TEST_F(ArgumentReader, ValuesAreFoundByKeyInAnyOrderAndMayLookLikeKeys) {
  // The first "-lang" is the text of the message and the second is the key. A search that compared
  // every argument would stop at the first, take "-button" for its value and read that as 0
  // instead of 2.
  AppUtils::setArguments({"-window", "YesNoDialog", "-message", "-lang", "-button", "1", "-lang", "2"});
  std::string message;
  int language = -1;
  int button = -1;
  EXPECT_EQ(AppUtils::getCmdMessage(message), 0);
  EXPECT_EQ(message, "-lang");
  EXPECT_EQ(AppUtils::getCmdLanguage(language), 0);
  EXPECT_EQ(language, 2);
  EXPECT_EQ(AppUtils::getCmdButton(button), 0);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(Logged(), "");
}

struct ChoiceCase {
  const char* key;
  const char* value;
  int result;
  int expected;      // the value read when the result is 0
  const char* log;   // the line logged otherwise
};

class ChoiceReader : public HostLogFixture, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceReader, AcceptsTheRangeAndNamesTheRest) {
  const ChoiceCase& c = GetParam();
  AppUtils::setArguments({"-window", "X", std::string("-") + c.key, c.value});
  // Lies outside each accepted range, so a getter that returned 0 without writing the value would
  // fail the comparison below.
  int value = -100;
  const std::string key = c.key;
  // A key other than lang and icon falls through to the button getter, so a case with a new key
  // needs a branch here.
  const int result = key == "lang"   ? AppUtils::getCmdLanguage(value)
                     : key == "icon" ? AppUtils::getCmdIcon(value)
                                     : AppUtils::getCmdButton(value);
  EXPECT_EQ(result, c.result);
  // After a refusal the value is not compared; `expected` is then only a filler in the case.
  if (c.result == 0) {
    EXPECT_EQ(value, c.expected);
  }
  EXPECT_EQ(Logged(), c.log);
}

// Languages and icons are accepted up to 2, buttons up to 1, and negative numbers are refused. The
// range is checked on the parsed number, which is also what the log shows: "99999999999" is first
// limited to 2147483647 and refused under that number, while " 1x" is read as 1 and accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceReader,
    testing::Values(ChoiceCase{"lang", "0", 0, 0, ""}, ChoiceCase{"lang", "2", 0, 2, ""},
                    ChoiceCase{"lang", "3", 1, 0, "unknown language number 3\n"},
                    ChoiceCase{"lang", "5", 1, 0, "unknown language number 5\n"},
                    ChoiceCase{"lang", "-1", 1, 0, "unknown language number -1\n"},
                    ChoiceCase{"lang", "cz", 0, 0, ""},  // text that is no number reads as 0
                    ChoiceCase{"lang", " 1x", 0, 1, ""},
                    ChoiceCase{"icon", "2", 0, 2, ""}, ChoiceCase{"icon", "3", 1, 0, "unknown icon number 3\n"},
                    ChoiceCase{"icon", "-2", 1, 0, "unknown icon number -2\n"},
                    ChoiceCase{"button", "1", 0, 1, ""},
                    ChoiceCase{"button", "2", 1, 0, "unknown button number 2\n"},
                    ChoiceCase{"button", "-1", 1, 0, "unknown button number -1\n"},
                    ChoiceCase{"button", "99999999999", 1, 0, "unknown button number 2147483647\n"}));

TEST_F(ArgumentReader, IndexesAreUnsigned) {
  struct Case {
    const char* value;
    std::uint32_t expected;
  };
  // A negative index is no refusal here: "-1" wraps to 4294967295. The getter can't know how long
  // the list is, so the comparison with its length is left to the code that reads the list as
  // well.
  for (const Case& c : {Case{"0", 0}, Case{"7", 7}, Case{"-1", 0xFFFFFFFFU}, Case{"abc", 0}}) {
    SCOPED_TRACE(c.value);
    AppUtils::setArguments({"-window", "X", "-selectedCert", c.value, "-selectedItem", c.value});
    // A start value that no case expects, so an index left unwritten shows up.
    std::uint32_t certificate = 1234;
    std::uint32_t item = 1234;
    EXPECT_EQ(AppUtils::getCmdSelectedCert(certificate), 0);
    EXPECT_EQ(AppUtils::getCmdSelectedItem(item), 0);
    EXPECT_EQ(certificate, c.expected);
    EXPECT_EQ(item, c.expected);
  }
}

TEST_F(ArgumentReader, DataAndRtfAreDecodedFromBase64) {
  // The RTF value is wrapped in single quotes, which are no Base64 characters; it must decode to
  // the same text as without them.
  AppUtils::setArguments({"-window", "SignatureConfirm", "-data", Base64("Příliš žluťoučký kůň"), "-rtf",
                          "'" + Base64("{\\rtf1 x}") + "'"});
  std::string data;
  std::string rtf;
  EXPECT_EQ(AppUtils::getCmdData(data), 0);
  EXPECT_EQ(data, "Příliš žluťoučký kůň");
  EXPECT_EQ(AppUtils::getCmdRtf(rtf), 0);
  EXPECT_EQ(rtf, "{\\rtf1 x}");
}

TEST_F(ArgumentReader, TextThatIsNotUtf8IsRefused) {
  // The two values fail at different stages: the message is checked as given, where a lone E9 byte
  // starts a sequence that never ends, and the data after decoding, as FF occurs nowhere in UTF-8.
  // The log lines follow the order of the calls.
  AppUtils::setArguments({"-window", "MessageBox", "-message", "caf\xE9", "-data", Base64("\xFF\xFE")});
  std::string text;
  EXPECT_EQ(AppUtils::getCmdMessage(text), 1);
  EXPECT_EQ(AppUtils::getCmdData(text), 1);
  EXPECT_EQ(Logged(), "value of message is not valid UTF-8\nvalue of data is not valid UTF-8\n");
}

TEST(ParseInteger, ReadsLikeTheCommandLineDoes) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // Leading spaces and a sign are taken, reading stops at the first character that is no digit,
  // and no digits give 0. Numbers beyond 32 bits stop at the nearest limit instead of wrapping.
  // The lowest one is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied.
  for (const Case& c : {Case{"42", 42}, Case{"  -7", -7}, Case{"+3", 3}, Case{"12abc", 12}, Case{"abc", 0},
                        Case{"-", 0}, Case{"2147483648", 2147483647}, Case{"-2147483649", -2147483647 - 1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AppUtils::ParseInteger(c.text), c.value);
  }
}

}  // namespace
