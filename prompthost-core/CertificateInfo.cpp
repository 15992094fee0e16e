/*
 * Parses a DER certificate with OpenSSL and copies the fields meant for display into a
 * CertificateInfo. ReadCertificateInfo accepts the data only as one complete certificate and then
 * fills the fields through small helpers. A helper that cannot read its field returns an empty
 * value, and the others are still filled in. Objects the helpers create are freed by handles or
 * OPENSSL_free, while pointers from the X509 getters are borrowed and must not outlive the
 * certificate handle.
 */
#include "prompthost-core/CertificateInfo.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

namespace PromptHost {
namespace {

// The free function is part of the type, so a handle stores no function pointer. unique_ptr calls
// the deleter only for a non-null object.
template <auto Free>
struct OpenSslDeleter {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};
using X509Handle = std::unique_ptr<X509, OpenSslDeleter<X509_free>>;
using BioHandle = std::unique_ptr<BIO, OpenSslDeleter<BIO_free>>;
using BignumHandle = std::unique_ptr<BIGNUM, OpenSslDeleter<BN_free>>;

std::string HexWithColons(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) {
      hex += ':';
    }
    // High half of the byte first, then the low one: the bytes 10 and 255 become "0A:FF".
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

std::string NameOnOneLine(const X509_NAME* name) {
  const BioHandle bio(BIO_new(BIO_s_mem()));
  // Characters above ASCII are written as UTF-8 rather than escaped.
  if (!bio || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB) < 0) {
    return {};
  }
  char* data = nullptr;
  // The memory belongs to the BIO and has no terminating zero, so the text is copied by its size
  // before the handle frees it.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// The last (most specific) entry of the name with the given type, as UTF-8.
std::string LastEntry(const X509_NAME* name, int nid) {
  // The search begins after the index it is given, so -1 starts at the first entry and each hit
  // continues behind itself. A negative result ends the loop.
  int found = -1;
  for (int index = X509_NAME_get_index_by_NID(name, nid, -1); index >= 0;
       index = X509_NAME_get_index_by_NID(name, nid, index)) {
    found = index;
  }
  if (found < 0) {
    return {};
  }
  unsigned char* utf8 = nullptr;
  // OpenSSL allocates the buffer on success, and it has to be released below once the text is
  // copied.
  const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, found)));
  if (length < 0) {
    return {};
  }
  std::string text(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
  OPENSSL_free(utf8);
  return text;
}

// The first non-empty entry wins, in the order common name, e-mail address, organizational unit,
// organization. A subject with only an e-mail address and an organization is therefore summed up
// by the address.
std::string SubjectSummary(const X509_NAME* subject) {
  for (const int nid : {NID_commonName, NID_pkcs9_emailAddress, NID_organizationalUnitName, NID_organizationName}) {
    std::string entry = LastEntry(subject, nid);
    if (!entry.empty()) {
      return entry;
    }
  }
  return {};
}

std::string SerialNumber(const X509* certificate) {
  // With nullptr as the target a new BIGNUM is allocated, which the handle then owns.
  const BignumHandle number(ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificate), nullptr));
  if (!number) {
    return {};
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(BN_num_bytes(number.get())));
  BN_bn2bin(number.get(), bytes.data());
  // BN_num_bytes is 0 for the number zero, so without this byte a zero serial number would show as
  // an empty text instead of "00".
  if (bytes.empty()) {
    bytes.push_back(0);
  }
  return HexWithColons(bytes.data(), bytes.size());
}

std::string TimeText(const ASN1_TIME* time) {
  std::tm parts{};
  // The null test has to come first, because ASN1_TIME_to_tm takes a null time as the current
  // time.
  if (time == nullptr || ASN1_TIME_to_tm(time, &parts) != 1) {
    return {};
  }
  std::array<char, 96> text{};
  // tm counts years from 1900 and months from 0, so tm_year 130 with tm_mon 0 prints as 2030-01.
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d UTC", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text.data();
}

std::string PublicKey(X509* certificate) {
  // The key is borrowed from the certificate and must not be freed here. The result reads like
  // "RSA, 2048 bits", without the size if it is not positive.
  const EVP_PKEY* key = X509_get0_pubkey(certificate);
  if (key == nullptr) {
    return {};
  }
  const char* name = EVP_PKEY_get0_type_name(key);
  std::string text = name != nullptr ? name : "unknown";
  const int bits = EVP_PKEY_get_bits(key);
  if (bits > 0) {
    text += ", " + std::to_string(bits) + " bits";
  }
  return text;
}

std::vector<std::string> KeyUsage(X509* certificate) {
  static constexpr std::array<std::pair<std::uint32_t, const char*>, 9> kUsages{{
      {KU_DIGITAL_SIGNATURE, "Digital signature"},
      {KU_NON_REPUDIATION, "Non-repudiation"},
      {KU_KEY_ENCIPHERMENT, "Key encipherment"},
      {KU_DATA_ENCIPHERMENT, "Data encipherment"},
      {KU_KEY_AGREEMENT, "Key agreement"},
      {KU_KEY_CERT_SIGN, "Certificate signing"},
      {KU_CRL_SIGN, "CRL signing"},
      {KU_ENCIPHER_ONLY, "Encipher only"},
      {KU_DECIPHER_ONLY, "Decipher only"},
  }};
  std::vector<std::string> usages;
  // Without the extension X509_get_key_usage returns all bits set, so skipping this test would
  // list every usage.
  if ((X509_get_extension_flags(certificate) & EXFLAG_KUSAGE) == 0) {
    return usages;
  }
  const std::uint32_t bits = X509_get_key_usage(certificate);
  for (const auto& [bit, name] : kUsages) {
    if ((bits & bit) != 0) {
      usages.emplace_back(name);
    }
  }
  return usages;
}

std::string Fingerprint(const X509* certificate, const EVP_MD* digest) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
  unsigned int length = 0;
  if (X509_digest(certificate, digest, value.data(), &length) != 1) {
    return {};
  }
  // Only the first length bytes of the buffer are the digest: 32 for SHA-256, which gives 95
  // characters with the colons, and 20 for SHA-1, which gives 59.
  return HexWithColons(value.data(), length);
}

}  // namespace

std::optional<CertificateInfo> ReadCertificateInfo(const std::vector<unsigned char>& der) {
  if (der.empty()) {
    return std::nullopt;
  }
  // d2i_X509 moves the pointer it is given past what it has read, hence a separate cursor.
  const unsigned char* cursor = der.data();
  const X509Handle certificate(d2i_X509(nullptr, &cursor, static_cast<long>(der.size())));
  // The cursor must have reached the end, so a valid certificate followed by even one more byte is
  // refused.
  if (!certificate || cursor != der.data() + der.size()) {
    return std::nullopt;
  }
  X509* x509 = certificate.get();
  CertificateInfo info;
  info.subjectSummary = SubjectSummary(X509_get_subject_name(x509));
  info.subject = NameOnOneLine(X509_get_subject_name(x509));
  info.issuer = NameOnOneLine(X509_get_issuer_name(x509));
  info.serialNumber = SerialNumber(x509);
  info.notBefore = TimeText(X509_get0_notBefore(x509));
  info.notAfter = TimeText(X509_get0_notAfter(x509));
  info.publicKey = PublicKey(x509);
  info.keyUsage = KeyUsage(x509);
  info.sha256Fingerprint = Fingerprint(x509, EVP_sha256());
  info.sha1Fingerprint = Fingerprint(x509, EVP_sha1());
  return info;
}

}  // namespace PromptHost
