/*
 * Converts certificates and their display texts to property lists and back. Each certificate
 * becomes a dictionary with its data as Base64 text, and a list of them becomes an array that
 * EncodeTransferText turns into text. Decoding runs the same steps in reverse and hands over its
 * results only when every element was a dictionary. Encoder and decoder share one set of keys.
 */
#include "dialogs-common/Certificate.h"

#include <utility>

#include "dialogs-common/Base64.h"

namespace OrvDialogs {
namespace {

constexpr int kFailure = 7;

// These keys are the exchanged format: renaming one makes entries written under the old name read
// as missing.
constexpr const char* kData = "data";
constexpr const char* kSubject = "subjectStr";
constexpr const char* kNotAfter = "notAfterStr";
constexpr const char* kValidityMsg = "certValidityMsgStr";
constexpr const char* kForceRenew = "forceRenew";
constexpr const char* kWarnRenew = "warnRenew";

// A missing entry, or one GetStringValue refuses, becomes nullopt, which keeps it apart from a
// text that was read.
std::optional<std::string> TextEntry(plist_t dictionary, const char* key) {
  std::string value;
  if (!GetStringValue(plist_dict_get_item(dictionary, key), value)) {
    return std::nullopt;
  }
  return value;
}

bool FlagEntry(plist_t dictionary, const char* key) {
  const plist_t node = plist_dict_get_item(dictionary, key);
  if (node == nullptr) {
    return false;
  }
  if (plist_get_node_type(node) == PLIST_BOOLEAN) {
    std::uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return value != 0;
  }
  // Accepts a number as a flag too, with any value but 0 as true. A missing key or another node
  // type reads as false.
  if (plist_get_node_type(node) == PLIST_UINT) {
    std::uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return value != 0;
  }
  return false;
}

}  // namespace

Certificate::Certificate(Bytes data, std::string subjectStr, std::string notAfterStr,
                         std::string certValidityMsgStr, bool forceRenew, bool warnRenew)
    : m_data(std::move(data)),
      m_subjectStr(std::move(subjectStr)),
      m_notAfterStr(std::move(notAfterStr)),
      m_certValidityMsgStr(std::move(certValidityMsgStr)),
      m_forceRenew(forceRenew),
      m_warnRenew(warnRenew) {}

PlistHandle Certificate::encodeCertificateToDictionary() const {
  PlistHandle dictionary(plist_new_dict());
  plist_dict_set_item(dictionary.get(), kData, plist_new_string(dataToBase64String(m_data).c_str()));
  // The dictionary gets all six keys each time, so a text that is not set goes out as an empty
  // string and not as a gap.
  plist_dict_set_item(dictionary.get(), kSubject, plist_new_string(m_subjectStr.value_or("").c_str()));
  plist_dict_set_item(dictionary.get(), kNotAfter, plist_new_string(m_notAfterStr.value_or("").c_str()));
  plist_dict_set_item(dictionary.get(), kValidityMsg, plist_new_string(m_certValidityMsgStr.value_or("").c_str()));
  plist_dict_set_item(dictionary.get(), kForceRenew, plist_new_bool(m_forceRenew ? 1 : 0));
  plist_dict_set_item(dictionary.get(), kWarnRenew, plist_new_bool(m_warnRenew ? 1 : 0));
  return dictionary;
}

// Overwrites every field, so nothing from an earlier decode survives a missing entry. The
// dictionary is only read and stays the caller's.
void Certificate::decodeCertificateFromDictionary(plist_t dictionary) {
  const std::optional<std::string> data = TextEntry(dictionary, kData);
  m_data = data ? b64StringToData(*data) : Bytes();
  m_subjectStr = TextEntry(dictionary, kSubject);
  m_notAfterStr = TextEntry(dictionary, kNotAfter);
  m_certValidityMsgStr = TextEntry(dictionary, kValidityMsg);
  m_forceRenew = FlagEntry(dictionary, kForceRenew);
  m_warnRenew = FlagEntry(dictionary, kWarnRenew);
}

int Certificate::encodeCertificateArrayToPropertyList(const std::vector<Certificate>& certificates,
                                                      std::string& out) {
  const PlistHandle array(plist_new_array());
  for (const Certificate& certificate : certificates) {
    // The array takes ownership of the appended node, hence release(); keeping the handle's
    // ownership as well would free the node twice.
    plist_array_append_item(array.get(), certificate.encodeCertificateToDictionary().release());
  }
  out = EncodeTransferText(array.get());
  // An empty text is the sign of failure, as even an array without certificates has a text form.
  return out.empty() ? kFailure : 0;
}

int Certificate::decodeCertificateArrayFromPropertyList(std::string_view text, std::vector<Certificate>& out) {
  const PlistHandle root = DecodeTransferText(text);
  if (!root) {
    return kFailure;
  }
  // Collected apart from `out`, so that a bad element halfway leaves the caller's vector as it
  // was.
  std::vector<Certificate> decoded;
  const std::uint32_t count = plist_array_get_size(root.get());
  for (std::uint32_t i = 0; i < count; ++i) {
    // A borrowed node: it belongs to the array and lives only as long as `root`.
    const plist_t element = plist_array_get_item(root.get(), i);
    if (plist_get_node_type(element) != PLIST_DICT) {
      return kFailure;
    }
    decoded.emplace_back().decodeCertificateFromDictionary(element);
  }
  // Appends to what `out` already holds; a caller who wants only the new certificates passes an
  // empty vector.
  out.insert(out.end(), decoded.begin(), decoded.end());
  return 0;
}

std::string Certificate::dataToBase64String(const Bytes& bytes) {
  return Base64::Encode(bytes.data(), bytes.size());
}

Certificate::Bytes Certificate::b64StringToData(std::string_view text) {
  // Line breaks and spaces within the text do no harm here, because this decoder skips them; the
  // other one would stop at the first.
  const std::string bytes = Base64::DecodeSkippingForeign(text);
  return Bytes(bytes.begin(), bytes.end());
}

}  // namespace OrvDialogs
