// An object's children keep their order through removals from either end, moves and new arrivals.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

std::vector<std::string> namesOf(const engine::GameObject& parent) {
    std::vector<std::string> names;
    for (const engine::GameObject* child : parent.children()) names.push_back(child->name());
    return names;
}

// Random removals (mostly of the oldest), arrivals, moves and departures, against a plain list.
TEST(ChildOrder, FollowsAPlainListThroughRandomChanges) {
    TestEngine test;
    engine::Engine& engine = test.engine();
    engine::GameObject& parent = engine.createObject("parent");
    engine::GameObject& elsewhere = engine.createObject("elsewhere");
    std::vector<std::string> expected;
    int made = 0;
    // Names are numbered from a counter that never goes back, so no two children share one and a
    // wrong order can't hide behind equal names.
    const auto add = [&] {
        expected.push_back("c" + std::to_string(made++));
        engine.createObject(expected.back(), &parent);
    };
    for (int i = 0; i < 60; ++i) add();
    // The seed is fixed, so each run makes the same changes and a failure's change number can be
    // reproduced.
    std::mt19937 random(7);
    for (int change = 0; change < 600; ++change) {
        const int kind = static_cast<int>(random() % 10);
        // Of ten kinds, 0 to 2 add, 3 to 5 destroy one of the first three, 6 and 7 destroy any, 8
        // moves and 9 reparents. An empty list must add, since the picks below take a remainder by
        // its size.
        if (expected.empty() || kind < 3) {
            add();
            continue;
        }
        const size_t size = expected.size();
        // The oldest ones go most often, as spent shots do.
        const size_t at = kind < 6 ? random() % std::min<size_t>(size, 3) : random() % size;
        engine::GameObject* child = parent.children()[at];
        ASSERT_EQ(child->name(), expected[at]);
        if (kind < 8) {
            child->destroy();
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (kind == 8) {
            // The index counts places once the child itself is taken out. With 5 children and `to`
            // at 6, four names are left after the erase, so the plain list inserts at min(6, 4) =
            // 4, the end.
            const size_t to = random() % (size + 2);  // past the end means last
            child->setSiblingIndex(to);
            const std::string name = expected[at];
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(std::min(to, expected.size())), name);
        } else {
            child->setParent(&elsewhere);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        }
        engine.tick(engine::Engine::kHeadlessStep);
        // Stops at the first mismatch, because later rounds index the real children by the plain
        // list's size.
        ASSERT_EQ(namesOf(parent), expected) << "after change " << change;
        ASSERT_EQ(parent.children().size(), expected.size());
        if (!expected.empty()) {
            EXPECT_EQ(parent.children().front()->name(), expected.front());
            EXPECT_EQ(parent.children().back()->name(), expected.back());
        }
    }
}

}  // namespace
