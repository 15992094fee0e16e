// The host's command line and standard output. The arguments after the program path are pairs of a key
// with a leading dash and one value ("-window" "MessageBox" "-icon" "0" ..., the keys of
// dialogs-common/HostProtocol.h); values are looked up by key, so their order does not matter. A missing
// or empty value counts as absent. Every reader returns 0 and its value, or 1 after logging why.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PromptHost {

class AppUtils {
 public:
  AppUtils() = delete;

  // The arguments without the program path; read once at start.
  static void setArguments(std::vector<std::string> arguments);
  // Writes the text as it is, nothing appended; a closed output is not an error.
  static void writeToStdout(std::string_view text);

  // Any key (with its dash), as text: "object <key> not found" when absent; text that is not UTF-8 is
  // refused.
  static int getCmdText(std::string_view key, std::string& value);

  static int getCmdWindow(std::string& window);
  // 0 Czech, 1 Slovak, 2 English.
  static int getCmdLanguage(int& language);
  static int getCmdMessage(std::string& message);
  static int getCmdInfo(std::string& info);
  // 0 note, 1 caution, 2 stop.
  static int getCmdIcon(int& icon);
  // The default answer of the question: 0 yes, 1 no.
  static int getCmdButton(int& button);
  // Optional to every caller, so an absent filter is not logged.
  static int getCmdFileFilter(std::string& filter);
  static int getCmdDefaultFilename(std::string& filename);
  // The DER certificate of the certificate view, still in base64.
  static int getCmdCertificate(std::string& certificate);
  // Decoded from base64; the decoded bytes must be UTF-8.
  static int getCmdData(std::string& data);
  static int getCmdRtf(std::string& rtf);
  static int getCmdHashAlg(std::string& hashAlg);
  static int getCmdHashVal(std::string& hashVal);
  static int getCmdVersion(std::string& version);
  static int getCmdSelectedCert(std::uint32_t& index);
  // The certificate list in its transfer format, still encoded.
  static int getCmdCerts(std::string& certs);
  static int getCmdSelectedItem(std::uint32_t& index);
  static int getCmdItems(std::string& items);

  // A decimal number as the command line gives it: leading blanks and a sign allowed, reading stops at the
  // first non-digit, text without digits is 0, values beyond 32 bits are clamped.
  static std::int32_t ParseInteger(std::string_view text);
};

}  // namespace PromptHost
