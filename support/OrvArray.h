#pragma once

#include <vector>

namespace orvstd {

// A contiguous, growable array.
template <typename T>
using OrvArray = std::vector<T>;

}  // namespace orvstd
