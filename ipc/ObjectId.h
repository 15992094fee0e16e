#pragma once

#include <cstdint>

namespace OrvIpcComm {

// Id of a remote object: issued from 1 upwards, never reused within a run.
using ObjectId = std::uint64_t;

inline ObjectId Increment(ObjectId id) { return id + 1; }

}  // namespace OrvIpcComm
