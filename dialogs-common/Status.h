// The status codes of the library's C header, for C++; PromptHost exits with one of them, which the
// library passes through.
#pragma once

#include <cstdint>

#include "dialogs-lib/OrvGUIDialogs.h"

namespace OrvDialogs::Status {

constexpr std::int64_t kOk = OGD_OK;
constexpr std::int64_t kInvalidArgument = OGD_INVALID_ARGUMENT;
constexpr std::int64_t kNoReinsertDialog = OGD_NO_REINSERT_DIALOG;
constexpr std::int64_t kNoCertificateData = OGD_NO_CERTIFICATE_DATA;
constexpr std::int64_t kCertificateWithoutData = OGD_CERTIFICATE_WITHOUT_DATA;
constexpr std::int64_t kFailure = OGD_FAILURE;
constexpr std::int64_t kCancelled = OGD_CANCELLED;
constexpr std::int64_t kAppPathNotSet = OGD_APP_PATH_NOT_SET;
constexpr std::int64_t kBufferTooSmall = OGD_BUFFER_TOO_SMALL;

}  // namespace OrvDialogs::Status
