#include "dialogs-common/Base64.h"

#include <gtest/gtest.h>

#include "dialogs-common/Certificate.h"
#include "dialogs-common/Util.h"

namespace {

using namespace OrvDialogs;

struct Vector {
  std::string plain;
  std::string encoded;
};

// RFC 4648, section 10.
const Vector kRfc4648[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                           {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

TEST(Base64, EncodersAndDecodersMeetRfc4648Vectors) {
  const Util util;
  for (const Vector& vector : kRfc4648) {
    SCOPED_TRACE(vector.plain);
    EXPECT_EQ(Base64::Encode(Bytes(vector.plain), vector.plain.size()), vector.encoded);
    EXPECT_EQ(util.Base64Encode(Bytes(vector.plain), static_cast<std::uint32_t>(vector.plain.size())), vector.encoded);
    EXPECT_EQ(Certificate::dataToBase64String(Certificate::Bytes(vector.plain.begin(), vector.plain.end())),
              vector.encoded);
    EXPECT_EQ(Base64::DecodeSkippingForeign(vector.encoded), vector.plain);
    EXPECT_EQ(util.Base64Decode(vector.encoded), vector.plain);
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    bytes += static_cast<char>(255 - i);
  }
  const std::string encoded = Base64::Encode(Bytes(bytes), bytes.size());
  EXPECT_NE(encoded.find('+'), std::string::npos);
  EXPECT_NE(encoded.find('/'), std::string::npos);
  EXPECT_EQ(Base64::DecodeSkippingForeign(encoded), bytes);
  EXPECT_EQ(Base64::DecodeUntilForeign(encoded), bytes);
}

TEST(Base64, NullOrEmptyInputEncodesToEmptyText) {
  EXPECT_EQ(Base64::Encode(nullptr, 5), "");
  EXPECT_EQ(Base64::Encode(Bytes("abc"), 0), "");
}

TEST(Base64, TolerantDecoderSkipsForeignCharactersAndStopsAtPadding) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"'Zm9vYmFy'", "foobar"},            // quotes around a path field
      {"Zm9v\nYmFy", "foobar"},            // line break
      {" Zm 9v Ym Fy ", "foobar"},         // spaces
      {"Zm9vYg", "foo"},                   // unpadded last group of two is lost
      {"Zm9vY", "foo"},                    // and of one
      {"Zg==Zm9v", "f"},                   // everything after the first "=" is ignored
      {"Z=", "d"},                         // one character and "=" still make one byte
      {"Zm9=", "fo"},                      // three characters make two bytes
      {"=Zm9v", ""},                       // padding first ends at once
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::DecodeSkippingForeign(c.text), c.expected);
    const Certificate::Bytes bytes = Certificate::b64StringToData(c.text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected);
  }
}

TEST(Base64, UtilDecoderStopsAtTheFirstForeignCharacter) {
  const Util util;
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"Zm9v\nYmFy", "foo"},  // stops at the line break
      {"Zm9", "fo"},          // three characters without padding give two bytes
      {"Zm", "f"},            // two give one
      {"Z", ""},              // one gives nothing
      {"'Zm9v'", ""},         // a quote first stops at once
      {"Zm9vYmFy=junk", "foobar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(util.Base64Decode(c.text), c.expected);
  }
}

}  // namespace
