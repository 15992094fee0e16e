// A finished host run read as the answer of its window: the one place where the host's output becomes the
// operation's status and outputs. Every reader first does what all windows share, in this order:
// - the output must be the window's answer: UTF-8 that begins with the window's name, else 7 (with a log
//   line unless the output is empty);
// - the host's log, the base64 token after "-log", is appended to the library's log; an answer without
//   "-log" gives 0 with nothing read;
// - a non-zero exit status is returned as it is, once the host's log has been taken over.
// Only then are the window's own fields read into the outputs; a refused answer gives 7 and a log line
// that says why.
#pragma once

#include <cstdint>
#include <string_view>

#include "dialogs-lib/HostRun.h"

namespace OrvDialogs {

// An answer without fields: MessageBox, DisplayCert.
std::int64_t ReadPlainAnswer(HostOutput run, std::string_view window);
// "YesNoDialog yes|no ...".
std::int64_t ReadYesNoAnswer(HostOutput run, bool& yes);
// "FileOpen|FileSave '<base64 path>' ...": the path into the buffer, or 11 when it does not fit.
// `logAnswer` appends the whole answer to the log before the host's log.
std::int64_t ReadFileAnswer(HostOutput run, std::string_view window, bool logAnswer, char* path,
                            unsigned int pathSize);
// "CertificateSelect -selectedCert <index> ...", the index below `count`.
std::int64_t ReadCertificateSelectAnswer(HostOutput run, unsigned int count, unsigned int& index);
// "SelectItem -selectedItem <index> ...", the index below `count`.
std::int64_t ReadSelectItemAnswer(HostOutput run, unsigned int count, unsigned int& index);
// "SignatureConfirm -result <0|1> -selectedCert <index> ...". The decision is stored once the result
// token has been read, also when the index is refused afterwards.
std::int64_t ReadSignatureConfirmAnswer(HostOutput run, unsigned int count, bool& decision, unsigned int& index);
// "SelectPKCS12 <base64 path> <base64 password> ...": both into their buffers, or 11 when either does not
// fit. Every copy of the password made here is wiped.
std::int64_t ReadSelectPKCS12Answer(HostOutput run, char* path, unsigned int pathSize, char* password,
                                    unsigned int passwordSize);

}  // namespace OrvDialogs
