#pragma once

#include <cstdint>

namespace engine {

// Changes whenever a component is enabled or disabled, an object is shown, hidden, destroyed or given
// another tag, a camera is added, or an engine begins or ends, so that what was picked by those flags
// (the main camera) holds while it stays the same.
class FlagsVersion {
public:
    static uint64_t current() { return version_; }
    static void changed() { ++version_; }

private:
    static inline uint64_t version_ = 1;
};

}  // namespace engine
