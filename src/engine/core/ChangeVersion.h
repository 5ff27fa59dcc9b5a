#pragma once

#include <cstdint>

namespace engine {

// A count, shared by every engine in the process, that moves on whenever something of the kind `Topic`
// names changes, so that what was looked up from it holds while it stays the same. It counts from 1: 0 is
// never current.
template <class Topic>
class ChangeVersion {
public:
    static uint64_t current() { return version_; }
    static void changed() { ++version_; }

private:
    static inline uint64_t version_ = 1;
};

}  // namespace engine
