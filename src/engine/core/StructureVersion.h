#pragma once

#include <cstdint>

namespace engine {

// Changes whenever an object with components or children changes parent, in any engine, so that what
// was looked up along a chain of parents holds while it stays the same.
class StructureVersion {
public:
    static uint64_t current() { return version_; }
    static void changed() { ++version_; }

private:
    static inline uint64_t version_ = 1;
};

}  // namespace engine
