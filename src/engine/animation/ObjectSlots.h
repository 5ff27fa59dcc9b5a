#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// A slot number for each of some objects: open addressing over a power-of-two table kept at most half
// full, so that once it has grown, setting and removing entries allocate nothing. A removal moves the
// entries after it back, so a lookup stops at the first empty place. The objects are never read.
class ObjectSlots {
public:
    // The slot of `object`, or null.
    const uint32_t* find(const GameObject* object) const {
        if (table_.empty()) return nullptr;
        for (size_t at = home(object);; at = next(at)) {
            const Entry& entry = table_[at];
            if (entry.object == object) return &entry.slot;
            if (!entry.object) return nullptr;
        }
    }
    uint32_t* find(const GameObject* object) {
        return const_cast<uint32_t*>(std::as_const(*this).find(object));
    }
    // The slot of `object`, which is set to `slot` if it had none (then true).
    std::pair<uint32_t*, bool> tryEmplace(const GameObject* object, uint32_t slot);
    // Forgets `object`'s slot, if it has one.
    void erase(const GameObject* object);
    size_t size() const { return count_; }

private:
    struct Entry {
        const GameObject* object = nullptr;
        uint32_t slot = 0;
    };
    size_t home(const GameObject* object) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    size_t next(size_t at) const { return (at + 1) & (table_.size() - 1); }
    void grow();

    std::vector<Entry> table_;
    size_t count_ = 0;
    int shift_ = 64;  // 64 - log2 of the table's size
};

}  // namespace engine
