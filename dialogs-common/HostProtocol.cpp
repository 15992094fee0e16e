/*
 * Builds and reads the one-line answers passed between the host and the library. The builders join
 * their words through Line, or append them into one reserved buffer where a password is involved.
 * The parsers cut the line with Tokens and read fields by position; AnswerLog alone searches for
 * its key, since the log stands at a different place in each answer. Numbers pass through Decimal
 * and IndexBelow, base64 fields through DecodedField. Nothing is kept between calls, but tokens
 * are views, so the answer must outlive them.
 */
#include "dialogs-common/HostProtocol.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

#include "dialogs-common/Base64.h"
#include "dialogs-common/Wipe.h"

namespace OrvDialogs::HostProtocol {
namespace {

std::string Base64Of(std::string_view text) {
  return Base64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The parts joined by single spaces.
std::string Line(std::initializer_list<std::string_view> parts) {
  std::string line;
  bool first = true;
  // An empty part still gets its separating space: an empty log gives "MessageBox -log ", which
  // Tokens splits into three tokens with the last one empty.
  for (const std::string_view part : parts) {
    if (!first) {
      line.push_back(' ');
    }
    line.append(part);
    first = false;
  }
  return line;
}

// The answer split at every single space; empty tokens are kept. The tokens are views into the answer,
// so that splitting an answer that carries a password makes no copy of it.
std::vector<std::string_view> Tokens(std::string_view answer) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = answer.find(' ', start);
    tokens.emplace_back(answer.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    // The rest after the last space is pushed before returning, so even an empty answer yields one
    // empty token and the result has at least one element.
    if (space == std::string_view::npos) {
      return tokens;
    }
    start = space + 1;
  }
}

// The length check comes first, so a short answer counts as a mismatch instead of reading past the
// tokens.
bool TokenIs(const std::vector<std::string_view>& tokens, std::size_t position, std::string_view expected) {
  return position < tokens.size() && tokens[position] == expected;
}

// std::from_chars accepts a minus but no plus sign, hence the plus is removed beforehand.
std::optional<std::int64_t> Decimal(std::string_view token) {
  if (token.starts_with('+')) {
    token.remove_prefix(1);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The number must fill the whole token: "12" gives 12, while "12x", an empty token or a value
  // beyond 64 bits gives nothing.
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
    return std::nullopt;
  }
  return value;
}

// Token `position` as an index below `count`.
std::optional<std::uint32_t> IndexBelow(const std::vector<std::string_view>& tokens, std::size_t position,
                                        std::uint32_t count) {
  const std::optional<std::int64_t> value = position < tokens.size() ? Decimal(tokens[position]) : std::nullopt;
  // The value is still a signed 64-bit number here, so a negative one or one above 32 bits is
  // refused before the cast can wrap it. A `count` of 0 refuses every index.
  if (!value || *value < 0 || *value >= count) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*value);
}

// A base64 field, decoded tolerantly (the quotes around a path fall away).
std::string DecodedField(const std::vector<std::string_view>& tokens, std::size_t position) {
  return position < tokens.size() ? Base64::DecodeSkippingForeign(tokens[position]) : std::string();
}

// "<window> <key> <index> -log <log>".
ChosenIndex ParseIndexAnswer(std::string_view answer, std::string_view key, std::uint32_t count) {
  const std::vector<std::string_view> tokens = Tokens(answer);
  // Only the key in token 1 is checked, not the window name before it. A missing or unreadable
  // index is reported as out of range, not as a format fault.
  if (!TokenIs(tokens, 1, key)) {
    return {AnswerFault::kFormat, 0};
  }
  const std::optional<std::uint32_t> index = IndexBelow(tokens, 2, count);
  return index ? ChosenIndex{AnswerFault::kNone, *index} : ChosenIndex{AnswerFault::kIndexOutOfRange, 0};
}

}  // namespace

std::string CardCommand(std::string_view verb) { return Line({Window::kReinsertCard, verb}); }

std::string MessageBoxAnswer(std::string_view log) { return Line({Window::kMessageBox, Key::kLog, log}); }

std::string YesNoDialogAnswer(bool yes, std::string_view log) {
  return Line({Window::kYesNoDialog, yes ? "yes" : "no", Key::kLog, log});
}

std::string FileDialogAnswer(std::string_view window, std::string_view path, std::string_view log) {
  // Base64 contains no space, so a path such as "my file.txt" stays a single token, and no quote,
  // so the quotes can be skipped on decoding.
  return Line({window, "'" + Base64Of(path) + "'", Key::kLog, log});
}

std::string DisplayCertAnswer(std::string_view log) { return Line({Window::kDisplayCert, Key::kLog, log}); }

std::string SignatureConfirmAnswer(bool sign, std::uint32_t selectedCert, std::string_view log) {
  // Signing with certificate 2 gives "SignatureConfirm -result 1 -selectedCert 2 -log" and the
  // log; ParseSignatureConfirmAnswer relies on this order.
  return Line({Window::kSignatureConfirm, Key::kResult, sign ? "1" : "0", Key::kSelectedCert,
               std::to_string(selectedCert), Key::kLog, log});
}

std::string CertificateSelectAnswer(std::uint32_t selectedCert, std::string_view log) {
  return Line({Window::kCertificateSelect, Key::kSelectedCert, std::to_string(selectedCert), Key::kLog, log});
}

std::string SelectItemAnswer(std::uint32_t selectedItem, std::string_view log) {
  return Line({Window::kSelectItem, Key::kSelectedItem, std::to_string(selectedItem), Key::kLog, log});
}

std::string SelectPKCS12Answer(std::string_view path, std::string_view password, std::string_view log) {
  const std::string encodedPath = Base64Of(path);
  std::string encodedPassword = Base64Of(password);
  std::string answer;
  // The sum covers every piece and the four spaces between them. Were it too small, an append
  // could reallocate and leave part of the password in the released buffer, so a field added below
  // must be counted here too.
  answer.reserve(Window::kSelectPKCS12.size() + 1 + encodedPath.size() + 1 + encodedPassword.size() + 1 +
                 Key::kLog.size() + 1 + log.size());
  answer.append(Window::kSelectPKCS12).append(" ").append(encodedPath).append(" ").append(encodedPassword);
  answer.append(" ").append(Key::kLog).append(" ").append(log);
  // Must follow the append that copies the encoded password into the answer. The returned answer
  // still holds the password in encoded form, so wiping that is up to the caller.
  WipeText(encodedPassword);
  return answer;
}

// The result is a view into `answer` and is valid only as long as the caller keeps that text.
std::optional<std::string_view> AnswerLog(std::string_view answer) {
  const std::vector<std::string_view> tokens = Tokens(answer);
  const auto key = std::find(tokens.begin(), tokens.end(), Key::kLog);
  if (key == tokens.end()) {
    return std::nullopt;
  }
  return key + 1 == tokens.end() ? std::string_view() : *(key + 1);
}

std::optional<bool> ParseYesNoDialogAnswer(std::string_view answer) {
  const std::vector<std::string_view> tokens = Tokens(answer);
  // Indexing token 0 before checking the size is valid because Tokens returns at least one
  // element.
  if (tokens[0] != Window::kYesNoDialog || tokens.size() < 2) {
    return std::nullopt;
  }
  // Only the beginning of the word counts.
  if (tokens[1].starts_with("yes")) {
    return true;
  }
  if (tokens[1].starts_with("no")) {
    return false;
  }
  return std::nullopt;
}

// Neither the window name nor a key is checked. After Cancel the field is two quotes, which decode
// to an empty path, the same result as for an answer without the field.
std::string ParseFileDialogAnswer(std::string_view answer) { return DecodedField(Tokens(answer), 1); }

ChosenIndex ParseCertificateSelectAnswer(std::string_view answer, std::uint32_t count) {
  return ParseIndexAnswer(answer, Key::kSelectedCert, count);
}

ChosenIndex ParseSelectItemAnswer(std::string_view answer, std::uint32_t count) {
  return ParseIndexAnswer(answer, Key::kSelectedItem, count);
}

SignatureChoice ParseSignatureConfirmAnswer(std::string_view answer, std::uint32_t count) {
  const std::vector<std::string_view> tokens = Tokens(answer);
  const std::optional<std::int64_t> result =
      TokenIs(tokens, 1, Key::kResult) && tokens.size() > 2 ? Decimal(tokens[2]) : std::nullopt;
  if (!result) {
    return {AnswerFault::kFormat, std::nullopt, 0};
  }
  // Any non-zero number counts as consent to sign, a negative one included.
  const bool sign = *result != 0;
  if (!TokenIs(tokens, 3, Key::kSelectedCert)) {
    return {AnswerFault::kFormat, sign, 0};
  }
  // For "SignatureConfirm -result 1 -selectedCert 2 -log x" token 4 is "2": with a `count` of 3
  // the index is 2, with a `count` of 2 the fault is kIndexOutOfRange and `sign` is still true.
  const std::optional<std::uint32_t> index = IndexBelow(tokens, 4, count);
  return index ? SignatureChoice{AnswerFault::kNone, sign, *index}
               : SignatureChoice{AnswerFault::kIndexOutOfRange, sign, 0};
}

// With an empty path and password the builder writes three spaces before "-log". Tokens keeps the
// empty fields, so positions 1 and 2 stay put and "-log" is not taken for the path.
PKCS12Choice ParseSelectPKCS12Answer(std::string_view answer) {
  const std::vector<std::string_view> tokens = Tokens(answer);
  return {DecodedField(tokens, 1), DecodedField(tokens, 2)};
}

}  // namespace OrvDialogs::HostProtocol
