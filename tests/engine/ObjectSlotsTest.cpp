#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "engine/animation/ObjectSlots.h"

namespace {

// Stand-ins for objects: the map only compares and hashes the addresses, here spread by `family`.
const engine::GameObject* object(uint32_t n, uint32_t family) {
    return reinterpret_cast<const engine::GameObject*>(
        static_cast<uintptr_t>(16 * ((n + 1) * 40503 + family * 7919)));
}

TEST(ObjectSlots, AgreesWithAMapThroughGrowingAndRemovalsThatWrapAround) {
    // Few objects keep the table small, so that runs of neighbours often wrap past its end.
    for (uint32_t run = 0; run < 30; ++run) {
        const uint32_t objects = run == 0 ? 300 : 5 + run % 9;
        SCOPED_TRACE(testing::Message() << objects << " objects, family " << run);
        engine::ObjectSlots slots;
        std::map<uint32_t, uint32_t> expected;
        uint32_t random = 12345;
        for (uint32_t step = 0; step < 4000; ++step) {
            random = random * 1103515245u + 12345u;
            const uint32_t n = (random >> 8) % objects;
            if ((random >> 20) % 3 == 0) {
                slots.erase(object(n, run));
                expected.erase(n);
            } else {
                const auto [slot, fresh] = slots.tryEmplace(object(n, run), step);
                const auto [kept, added] = expected.try_emplace(n, step);
                ASSERT_EQ(fresh, added);
                ASSERT_EQ(*slot, kept->second);
                *slot = kept->second = step + 1;  // a slot found may be changed in place
            }
            ASSERT_EQ(slots.size(), expected.size());
            for (uint32_t k = 0; k < objects; k += step % 7 + 1) {
                const uint32_t* found = slots.find(object(k, run));
                const auto want = expected.find(k);
                ASSERT_EQ(found != nullptr, want != expected.end()) << "object " << k << " at step " << step;
                if (found) {
                    ASSERT_EQ(*found, want->second);
                }
            }
        }
    }
}

}  // namespace
