// One certificate offered to the user, and the transfer format in which a list of them travels to
// PromptHost: base64 of an XML property list whose root array holds one six-entry dictionary each.
#pragma once

#include <plist/plist.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs-common/PropertyList.h"

namespace OrvDialogs {

class Certificate {
 public:
  using Bytes = std::vector<unsigned char>;

  Certificate() = default;
  Certificate(Bytes data, std::string subjectStr, std::string notAfterStr, std::string certValidityMsgStr,
              bool forceRenew, bool warnRenew);

  const Bytes& data() const { return m_data; }
  // Absent only for a certificate decoded from a dictionary that lacked the entry.
  const std::optional<std::string>& subjectStr() const { return m_subjectStr; }
  const std::optional<std::string>& notAfterStr() const { return m_notAfterStr; }
  const std::optional<std::string>& certValidityMsgStr() const { return m_certValidityMsgStr; }
  bool forceRenew() const { return m_forceRenew; }
  bool warnRenew() const { return m_warnRenew; }

  bool operator==(const Certificate&) const = default;

  // The six-entry dictionary; an absent text is written as an empty one.
  PlistHandle encodeCertificateToDictionary() const;
  // Sets every property from the dictionary: missing or mistyped entries give absent texts, false flags
  // and no data. Flags may be booleans or integers (non-zero is true).
  void decodeCertificateFromDictionary(plist_t dictionary);

  // Returns 0, or 7 with an empty `out` when the list could not be serialized.
  static int encodeCertificateArrayToPropertyList(const std::vector<Certificate>& certificates, std::string& out);
  // Appends the decoded certificates to `out`. Returns 0, or 7 when the text does not parse, the root array
  // is empty or an element is not a dictionary (then nothing is appended).
  static int decodeCertificateArrayFromPropertyList(std::string_view text, std::vector<Certificate>& out);

  static std::string dataToBase64String(const Bytes& bytes);
  // Tolerant: characters outside the alphabet are skipped, the first "=" ends the text.
  static Bytes b64StringToData(std::string_view text);

 private:
  Bytes m_data;
  std::optional<std::string> m_subjectStr;
  std::optional<std::string> m_notAfterStr;
  std::optional<std::string> m_certValidityMsgStr;
  bool m_forceRenew = false;
  bool m_warnRenew = false;
};

}  // namespace OrvDialogs
