/*
 * Fills and empties a hash table with linear probing, where an entry sits at its home or further
 * along an unbroken run of filled places. Insertion, removal and growth all keep those runs
 * unbroken. Slot pointers handed out go stale once entries move.
 */
#include "engine/animation/ObjectSlots.h"

namespace engine {

std::pair<uint32_t*, bool> ObjectSlots::tryEmplace(const GameObject* object, uint32_t slot) {
    if (uint32_t* found = find(object)) return {found, false};
    // Grows before home() is used, as growth changes it. With 16 places the ninth entry triggers
    // it: 18 > 16.
    if ((count_ + 1) * 2 > table_.size()) grow();
    size_t at = home(object);
    while (table_[at].object) at = next(at);
    table_[at] = {object, slot};
    ++count_;
    return {&table_[at].slot, true};
}

void ObjectSlots::erase(const GameObject* object) {
    if (table_.empty()) return;
    size_t hole = home(object);
    while (table_[hole].object != object) {
        if (!table_[hole].object) return;
        hole = next(hole);
    }
    // Moves back each later entry of the run whose home is not between the hole and it.
    for (size_t at = next(hole); table_[at].object; at = next(at)) {
        const size_t wanted = home(table_[at].object);
        // The second form handles a run that wraps: with the hole at 14 and an entry at 1, home 15
        // stays but home 14 moves.
        const bool staysPut = hole <= at ? hole < wanted && wanted <= at : hole < wanted || wanted <= at;
        if (staysPut) continue;
        table_[hole] = table_[at];
        hole = at;
    }
    table_[hole] = {};
    --count_;
}

void ObjectSlots::grow() {
    std::vector<Entry> old = std::move(table_);
    const size_t size = old.empty() ? 16 : old.size() * 2;
    table_.assign(size, Entry{});
    shift_ = 64;
    // For 16 places, four halvings leave 60, so home() keeps the top 4 bits: 0 to 15.
    for (size_t s = size; s > 1; s >>= 1) --shift_;
    for (const Entry& entry : old) {
        if (!entry.object) continue;
        size_t at = home(entry.object);
        while (table_[at].object) at = next(at);
        table_[at] = entry;
    }
}

}  // namespace engine
