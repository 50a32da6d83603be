#pragma once
// The process's resident memory as the system counts it (Linux; elsewhere 0):
// the figure a machine short of memory feels, allocator retention included.

#include <cstddef>

namespace engine::sdl {

// Resident now.
std::size_t resident_bytes();
// The most resident at once since the process began.
std::size_t peak_resident_bytes();

}  // namespace engine::sdl
