// The answer lines of the dialogs, parsed apart from any host run so that each parser can be checked on
// its own: every function takes an answer that began with its window name and returned status 0, writes
// the operation's outputs and returns its status, logging why an answer is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvDialogs {

// The host's whole output as an answer of `windowName`: 0, or 7 (with a log line unless the output is
// empty) when it is empty, not UTF-8 or does not begin with the window name.
std::int32_t CheckAnswer(std::string_view output, std::string_view windowName);

// Appends the host's log, the base64 token after "-log", to the library's log. 7 when the answer has no
// "-log" token, else 0.
std::int32_t ProcessLogFromGUI(std::string_view answer);

// The answer split at every single space; empty tokens are kept. The tokens are views into the answer,
// so that splitting an answer that carries a password makes no copy of it.
std::vector<std::string_view> SplitAnswer(std::string_view answer);

// A token of an answer that must be a decimal integer (optional sign, digits only).
std::optional<std::int64_t> ParseDecimal(std::string_view token);
// A base64 field of an answer, decoded tolerantly (the quotes around a path fall away).
std::string DecodeAnswerField(const std::vector<std::string_view>& tokens, std::size_t index);

// Copies the text and its NUL into a buffer of `size` bytes; false (buffer untouched) when it does not fit.
bool CopyToBuffer(const std::string& text, char* buffer, unsigned int size);

// "YesNoDialog yes|no ...".
std::int64_t ParseYesNoAnswer(std::string_view answer, bool& yes);
// "FileOpen|FileSave '<base64 path>' -log <log>": the path into the buffer, or 11 when it does not fit.
std::int64_t ParseFileAnswer(std::string_view answer, char* path, unsigned int pathSize);
// "CertificateSelect -selectedCert <index> ...", the index below `count`.
std::int64_t ParseCertificateSelectAnswer(std::string_view answer, unsigned int count, unsigned int& index);
// "SelectItem -selectedItem <index> ...", the index below `count`.
std::int64_t ParseSelectItemAnswer(std::string_view answer, unsigned int count, unsigned int& index);
// "SignatureConfirm -result <0|1> -selectedCert <index> ...". The decision is stored once the result
// token has been read, also when the index is refused afterwards.
std::int64_t ParseSignatureConfirmAnswer(std::string_view answer, unsigned int count, bool& decision,
                                         unsigned int& index);
// "SelectPKCS12 <base64 path> <base64 password> ...": both into their buffers, or 11 when either does
// not fit. The answer is wiped, since it carries the password; so is the decoded copy made here.
std::int64_t ParseSelectPKCS12Answer(std::string& answer, char* path, unsigned int pathSize, char* password,
                                     unsigned int passwordSize);

}  // namespace OrvDialogs
