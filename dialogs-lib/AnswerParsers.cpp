#include "dialogs-lib/AnswerParsers.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "dialogs-common/Base64.h"
#include "dialogs-common/Status.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-common/Wipe.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {
namespace {

constexpr const char* kCertificateIndexOutOfRange = "Index vybraného certifikátu neodpovídá povolenému obsahu\n";

bool TokenIs(const std::vector<std::string_view>& tokens, std::size_t position, std::string_view expected) {
  return position < tokens.size() && tokens[position] == expected;
}

// Token `position` as an index below `count`.
std::optional<unsigned int> ChosenIndex(const std::vector<std::string_view>& tokens, std::size_t position,
                                        unsigned int count) {
  if (position >= tokens.size()) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> value = ParseDecimal(tokens[position]);
  if (!value || *value < 0 || *value >= count) {
    return std::nullopt;
  }
  return static_cast<unsigned int>(*value);
}

// "<window> <key> <index> -log <log>".
std::int64_t ParseIndexAnswer(std::string_view answer, std::string_view indexKey, unsigned int count,
                              unsigned int& index, const char* formatError, const char* rangeError) {
  const std::vector<std::string_view> tokens = SplitAnswer(answer);
  if (!TokenIs(tokens, 1, indexKey)) {
    AppendLogLine(formatError);
    return Status::kFailure;
  }
  const std::optional<unsigned int> chosen = ChosenIndex(tokens, 2, count);
  if (!chosen) {
    AppendLogLine(rangeError);
    return Status::kFailure;
  }
  index = *chosen;
  return Status::kOk;
}

}  // namespace

std::int32_t CheckAnswer(std::string_view output, std::string_view windowName) {
  if (output.empty()) {
    return Status::kFailure;
  }
  if (!IsValidUtf8(output) || !output.starts_with(windowName)) {
    AppendLogLine("Chybná odpověď od " + std::string(windowName) + " okna.\n");
    return Status::kFailure;
  }
  return Status::kOk;
}

std::int32_t ProcessLogFromGUI(std::string_view answer) {
  const std::vector<std::string_view> tokens = SplitAnswer(answer);
  const auto logKey = std::find(tokens.begin(), tokens.end(), "-log");
  if (logKey == tokens.end()) {
    AppendLogLine("Odpověď z GUI neobsahovala log.\n");
    return Status::kFailure;
  }
  if (logKey + 1 == tokens.end() || (logKey + 1)->empty()) {
    AppendLogLine("log z GUI aplikace je prazdný");
    return Status::kOk;
  }
  // Bytes that are not UTF-8 are shown as '\xNN', so that the library's log stays valid text.
  AppendLogLine("log z GUI aplikace: " + EscapeInvalidUtf8(Base64::DecodeUntilForeign(*(logKey + 1))) + " \n");
  return Status::kOk;
}

std::vector<std::string_view> SplitAnswer(std::string_view answer) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = answer.find(' ', start);
    tokens.emplace_back(answer.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) {
      return tokens;
    }
    start = space + 1;
  }
}

std::optional<std::int64_t> ParseDecimal(std::string_view token) {
  if (token.starts_with('+')) {
    token.remove_prefix(1);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
    return std::nullopt;
  }
  return value;
}

std::string DecodeAnswerField(const std::vector<std::string_view>& tokens, std::size_t index) {
  if (index >= tokens.size()) {
    return {};
  }
  return Base64::DecodeSkippingForeign(tokens[index]);
}

bool CopyToBuffer(const std::string& text, char* buffer, unsigned int size) {
  if (text.size() >= size) {
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

std::int64_t ParseYesNoAnswer(std::string_view answer, bool& yes) {
  if (answer.starts_with("YesNoDialog yes")) {
    yes = true;
    return Status::kOk;
  }
  if (answer.starts_with("YesNoDialog no")) {
    yes = false;
    return Status::kOk;
  }
  AppendLogLine("Wrong YesNoDialog response!");
  return Status::kFailure;
}

std::int64_t ParseFileAnswer(std::string_view answer, char* path, unsigned int pathSize) {
  const std::string chosen = DecodeAnswerField(SplitAnswer(answer), 1);
  return CopyToBuffer(chosen, path, pathSize) ? Status::kOk : Status::kBufferTooSmall;
}

std::int64_t ParseCertificateSelectAnswer(std::string_view answer, unsigned int count, unsigned int& index) {
  return ParseIndexAnswer(answer, "-selectedCert", count, index,
                          "Neočekávaný formát odpovědi z okna SelectCertificate\n", kCertificateIndexOutOfRange);
}

std::int64_t ParseSelectItemAnswer(std::string_view answer, unsigned int count, unsigned int& index) {
  return ParseIndexAnswer(answer, "-selectedItem", count, index, "Neočekávaný formát odpovědi z okna SelectItem\n",
                          "Index vybrané položky neodpovídá obsahu seznamu\n");
}

std::int64_t ParseSignatureConfirmAnswer(std::string_view answer, unsigned int count, bool& decision,
                                         unsigned int& index) {
  constexpr const char* kFormatError = "Neočekávaný formát odpovědi z okna ConfirmSignature\n";
  const std::vector<std::string_view> tokens = SplitAnswer(answer);
  const std::optional<std::int64_t> result =
      TokenIs(tokens, 1, "-result") && tokens.size() > 2 ? ParseDecimal(tokens[2]) : std::nullopt;
  if (!result) {
    AppendLogLine(kFormatError);
    return Status::kFailure;
  }
  decision = *result != 0;
  if (!TokenIs(tokens, 3, "-selectedCert")) {
    AppendLogLine(kFormatError);
    return Status::kFailure;
  }
  const std::optional<unsigned int> chosen = ChosenIndex(tokens, 4, count);
  if (!chosen) {
    AppendLogLine(kCertificateIndexOutOfRange);
    return Status::kFailure;
  }
  index = *chosen;
  return Status::kOk;
}

std::int64_t ParseSelectPKCS12Answer(std::string& answer, char* path, unsigned int pathSize, char* password,
                                     unsigned int passwordSize) {
  const std::vector<std::string_view> tokens = SplitAnswer(answer);
  const std::string chosenPath = DecodeAnswerField(tokens, 1);
  std::string typedPassword = DecodeAnswerField(tokens, 2);
  const bool fits = CopyToBuffer(chosenPath, path, pathSize) && CopyToBuffer(typedPassword, password, passwordSize);

  WipeText(answer);
  WipeText(typedPassword);
  return fits ? Status::kOk : Status::kBufferTooSmall;
}

}  // namespace OrvDialogs
