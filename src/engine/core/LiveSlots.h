#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Whether what took a slot is still there, told by one word a slot in one array: a check reads neither
// the thing nor a shared pointer's count. A slot's word is its generation (even) while its holder is
// there, one more once the holder is destroyed, and the next generation once the holder is let go, when
// the slot may be taken again. A ticket of the holder, taken while it was there, is live exactly until
// then, whoever takes the slot after it.
class LiveSlots {
public:
    struct Ticket {
        uint32_t slot = kNone;
        uint32_t generation = 0;
    };
    // The slot of nothing: its word is never a generation, so a ticket of it is never live.
    static constexpr uint32_t kNone = 0;

    uint32_t take() {
        if (free_.empty()) {
            words_.push_back(0);
            return static_cast<uint32_t>(words_.size() - 1);
        }
        const uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    void markDestroyed(uint32_t slot) { words_[slot] |= 1; }
    void release(uint32_t slot) {
        words_[slot] = (words_[slot] | 1) + 1;
        free_.push_back(slot);
    }
    // The holder's ticket: live while it is there (none once it is destroyed).
    Ticket ticket(uint32_t slot) const { return {slot, words_[slot] & ~1u}; }
    bool live(const Ticket& ticket) const { return words_[ticket.slot] == ticket.generation; }

private:
    std::vector<uint32_t> words_{1};  // slot kNone's odd word
    std::vector<uint32_t> free_;
};

}  // namespace engine
