#pragma once

#include <cstdint>

// Counts the heap allocations of the whole program (every operator new), so a benchmark can report how many
// a steady frame makes.
namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
