// Unsigned integers beyond the signed 64-bit range: the validator library reads them in a message as the
// largest signed integer, and in a schema wrapped round to a negative one. The quick decision and the
// call of the library must read them alike.
#pragma once

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace OrvIpcComm::detail {

inline constexpr auto kLargestSigned = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

inline bool IsBeyondSigned(const nlohmann::json& value) {
  return value.is_number_unsigned() && value.get<std::uint64_t>() > kLargestSigned;
}

}  // namespace OrvIpcComm::detail
