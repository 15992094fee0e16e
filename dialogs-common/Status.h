// Status codes shared by the library and PromptHost; the host's exit status is one of them.
#pragma once

#include <cstdint>

namespace OrvDialogs::Status {

constexpr std::int64_t kOk = 0;
constexpr std::int64_t kInvalidArgument = 1;
constexpr std::int64_t kNoReinsertDialog = 3;
constexpr std::int64_t kNoCertificateData = 4;
constexpr std::int64_t kCertificateWithoutData = 5;
constexpr std::int64_t kFailure = 7;
constexpr std::int64_t kCancelled = 8;
constexpr std::int64_t kAppPathNotSet = 9;
constexpr std::int64_t kBufferTooSmall = 11;

}  // namespace OrvDialogs::Status
