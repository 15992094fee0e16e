/*
 * Sends lists of certificates and of strings through the transfer text, which is a property list
 * in Base64, and reads them back. Decoders return 0 on success and 7 for text that is not the
 * expected list, and the certificate decoder appends to the caller's vector. For input the
 * encoders would not write, the tests build nodes with the property list library, or XML by hand,
 * and wrap the result themselves.
 */
#include "dialogs-common/Certificate.h"

#include <gtest/gtest.h>

#include "dialogs-common/Base64.h"
#include "dialogs-common/PropertyList.h"

namespace {

using namespace OrvDialogs;

// The data holds bytes 0x00 and 0xFF, and the texts hold Czech letters and the XML characters <, &
// and quotes, so a round trip also proves the escaping. The two entries have opposite flags, which
// shows up a swap of forceRenew and warnRenew.
std::vector<Certificate> TwoCertificates() {
  return {Certificate({0x30, 0x82, 0x00, 0xFF, 0x01}, "Jan Novák", "31.12.2030",
                      "Platnost vášeho certifikátu vyprší <brzy> & \"jistě\"",
                      true, false),
          Certificate({0x00}, "Second", "1.1.2026", "", false, true)};
}

std::string TransferTextOf(plist_t root) { return EncodeTransferText(root); }

TEST(Certificate, ListRoundTripsWithEveryProperty) {
  std::string text;
  ASSERT_EQ(Certificate::encodeCertificateArrayToPropertyList(TwoCertificates(), text), 0);
  EXPECT_EQ(text.find_first_of("\n\r "), std::string::npos) << "one argument, no line breaks";
  std::vector<Certificate> decoded;
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(text, decoded), 0);
  EXPECT_EQ(decoded, TwoCertificates());
}

TEST(Certificate, DecodingAppendsToTheList) {
  std::string text;
  ASSERT_EQ(Certificate::encodeCertificateArrayToPropertyList(TwoCertificates(), text), 0);
  // Starts with one default certificate, which must stay at index 0; the two decoded ones follow
  // at 1 and 2.
  std::vector<Certificate> decoded(1);
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(text, decoded), 0);
  ASSERT_EQ(decoded.size(), 3U);
  EXPECT_EQ(decoded[1], TwoCertificates()[0]);
}

TEST(Certificate, TransferTextThatIsNoNonEmptyListOfDictionariesFails) {
  const PlistHandle emptyArray(plist_new_array());
  const PlistHandle dictionaryRoot(plist_new_dict());
  const PlistHandle stringElement(plist_new_array());
  // The array takes ownership of the appended node, so only the root needs a handle.
  plist_array_append_item(stringElement.get(), plist_new_string("not a dictionary"));
  const std::string garbage = "no property list at all";

  // Each case fails at a later stage: no bytes, bytes that do not parse, a list without elements,
  // a wrong root, a wrong element.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty text", ""},
      {"not a property list", Base64::Encode(reinterpret_cast<const unsigned char*>(garbage.data()), garbage.size())},
      {"empty root array", TransferTextOf(emptyArray.get())},
      {"root is a dictionary", TransferTextOf(dictionaryRoot.get())},
      {"element is a string", TransferTextOf(stringElement.get())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Certificate> decoded;
    EXPECT_EQ(Certificate::decodeCertificateArrayFromPropertyList(c.text, decoded), 7);
    // A failed decode leaves the caller's list as it was.
    EXPECT_TRUE(decoded.empty());
  }
}

TEST(Certificate, MissingEntriesGiveAbsentTextsFalseFlagsAndNoData) {
  const PlistHandle root(plist_new_array());
  plist_t sparse = plist_new_dict();
  plist_dict_set_item(sparse, "subjectStr", plist_new_string("Only a name"));
  plist_dict_set_item(sparse, "notAfterStr", plist_new_uint(5));  // wrong type counts as missing
  plist_array_append_item(root.get(), sparse);
  plist_t numericFlags = plist_new_dict();
  // Integers are accepted as flags, 1 as true and 0 as false, although the encoder writes
  // booleans.
  plist_dict_set_item(numericFlags, "forceRenew", plist_new_uint(1));
  plist_dict_set_item(numericFlags, "warnRenew", plist_new_uint(0));
  plist_array_append_item(root.get(), numericFlags);

  std::vector<Certificate> decoded;
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(TransferTextOf(root.get()), decoded), 0);
  ASSERT_EQ(decoded.size(), 2U);
  EXPECT_TRUE(decoded[0].data().empty());
  EXPECT_EQ(decoded[0].subjectStr(), "Only a name");
  // An absent text is not the same as an empty one: a missing entry gives no value, while an
  // encoded "" comes back as "".
  EXPECT_FALSE(decoded[0].notAfterStr().has_value());
  EXPECT_FALSE(decoded[0].certValidityMsgStr().has_value());
  EXPECT_FALSE(decoded[0].forceRenew());
  EXPECT_FALSE(decoded[0].warnRenew());
  EXPECT_TRUE(decoded[1].forceRenew());
  EXPECT_FALSE(decoded[1].warnRenew());
}

TEST(Certificate, DictionaryHoldsExactlyTheSixEntries) {
  const PlistHandle dictionary = TwoCertificates()[0].encodeCertificateToDictionary();
  // The count catches an additional entry that the lookups by key below would not notice.
  EXPECT_EQ(plist_dict_get_size(dictionary.get()), 6U);
  for (const char* key : {"data", "subjectStr", "notAfterStr", "certValidityMsgStr"}) {
    SCOPED_TRACE(key);
    // The certificate bytes travel as a string node with Base64 text, not as a property list data
    // node.
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(dictionary.get(), key)), PLIST_STRING);
  }
  for (const char* key : {"forceRenew", "warnRenew"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(dictionary.get(), key)), PLIST_BOOLEAN);
  }
  std::string data;
  ASSERT_TRUE(GetStringValue(plist_dict_get_item(dictionary.get(), "data"), data));
  // Bytes 30 82 00 give "MIIA"; the remaining FF 01 give "/wE" and one "=" of padding.
  EXPECT_EQ(data, "MIIA/wE=");
}

TEST(StringArray, RoundTripsAndRejectsOtherElements) {
  // The empty string must keep its place between the others.
  const std::vector<std::string> items{"Účet 1", "<&>", "", "a b"};
  std::vector<std::string> decoded;
  ASSERT_EQ(DecodeStringArray(EncodeStringArray(items), decoded), 0);
  EXPECT_EQ(decoded, items);

  const PlistHandle mixed(plist_new_array());
  plist_array_append_item(mixed.get(), plist_new_string("text"));
  plist_array_append_item(mixed.get(), plist_new_bool(1));
  decoded.clear();
  // One element of another type rejects the whole list; the valid "text" before it is not handed
  // over either.
  EXPECT_EQ(DecodeStringArray(EncodeTransferText(mixed.get()), decoded), 7);
  EXPECT_TRUE(decoded.empty());
}

// Found by fuzzing: a string with NUL bytes stopped the process in the property list library's getter.
TEST(StringArray, StringsWithNulBytesEndAtTheFirst) {
  using namespace std::string_literals;
  // The XML is written by hand because plist_new_string takes a NUL-terminated string and could
  // not carry these bytes. The s suffix on the literals keeps them too: a plain literal would be
  // cut at its first NUL.
  const auto transferText = [](const std::string& elements) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>"s +
                            elements + "</array>\n</plist>\n";
    return Base64::Encode(reinterpret_cast<const unsigned char*>(xml.data()), xml.size());
  };
  std::vector<std::string> items;
  ASSERT_EQ(DecodeStringArray(transferText("<string>a\0\0b</string>"s), items), 0);
  EXPECT_EQ(items, std::vector<std::string>{"a"});

  std::vector<Certificate> certificates;
  // Here "data" is a data node instead of the encoder's string, and the list still decodes.
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(
                transferText("<dict><key>subjectStr</key><string>x\0y</string><key>data</key><data>MA==</data></dict>"s),
                certificates),
            0);
  ASSERT_EQ(certificates.size(), 1U);
  EXPECT_EQ(certificates[0].subjectStr(), "x");
}

}  // namespace
