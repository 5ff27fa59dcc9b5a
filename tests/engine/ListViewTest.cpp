/*
 * Checks how a scrolling list reuses a small pool of row objects for a longer run of entries. A
 * fixture builds the list on a headless engine and logs what its two callbacks do: one makes rows,
 * the other binds an entry to a row. The tests change the count, scroll or destroy a row, then
 * compare the entries bound since the last look.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/widgets/ListView.h"
#include "support/TestEngine.h"

namespace {

// A list whose view fits three rows of 100 (a pool of four), recording each binding as (row, entry).
struct RecordedList {
    testing_support::TestEngine test;
    engine::ListView* list = nullptr;
    std::vector<std::pair<const engine::GameObject*, int>> binds;
    int made = 0;

    // Both callbacks capture this, so the struct must stay where it was built.
    RecordedList() {
        engine::GameObject& object = test.engine().createObject("List");
        list = &object.addComponent<engine::ListView>();
        list->content = test.engine().createObject("Content", &object).handle();
        list->rowHeight = 100;
        list->viewHeight = 300;
        list->setRowFactory([this](engine::GameObject& content) -> engine::GameObject& {
            ++made;
            return test.engine().createObject("Row", &content);
        });
        list->onBind([this](engine::GameObject& row, int entry) { binds.emplace_back(&row, entry); });
    }
    // Empties the log as it reads it, so a call also serves to discard earlier bindings.
    std::vector<int> boundEntries() {
        std::vector<int> entries;
        for (const auto& [row, entry] : binds) entries.push_back(entry);
        binds.clear();
        return entries;
    }
};

TEST(ListView, BindsItsPoolInOrderAndOnlyTheRowsWhoseEntriesMoved) {
    RecordedList l;
    l.list->setTotalCount(10);
    EXPECT_EQ(l.made, 4);
    EXPECT_EQ(l.boundEntries(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(l.list->scrollTo(2));  // in full view already
    EXPECT_TRUE(l.boundEntries().empty());
    // Entry 5 spans 500 to 600; a view 300 high ends there when it starts at 300, so entry 3 comes
    // first and the pool holds 3 to 6.
    EXPECT_TRUE(l.list->scrollTo(5));
    EXPECT_EQ(l.list->firstIndex(), 3);
    EXPECT_EQ(l.boundEntries(), (std::vector<int>{3, 4, 5, 6}));
    l.list->setTotalCount(11);  // an entry added at the end
    EXPECT_TRUE(l.boundEntries().empty());
    l.list->refreshFrom(5);
    EXPECT_EQ(l.boundEntries(), (std::vector<int>{5, 6}));
    EXPECT_EQ(l.list->rowAt(2), nullptr);
    EXPECT_NE(l.list->rowAt(6), nullptr);
    EXPECT_EQ(l.list->rowAt(7), nullptr);

    // Entry 0 is out of view here, so the refusal comes from the flag.
    l.list->vertical = false;
    EXPECT_FALSE(l.list->scrollTo(0));
    EXPECT_EQ(l.list->firstIndex(), 3);
    l.list->vertical = true;
}

TEST(ListView, ReplacesADestroyedRowAndHidesRowsBeyondAShortList) {
    RecordedList l;
    l.list->setTotalCount(10);
    l.boundEntries();
    engine::GameObject* second = l.list->rowAt(1);
    second->destroy();
    l.test.engine().tick(engine::Engine::kHeadlessStep);  // gone at the frame's end
    l.test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(l.made, 5);
    // Entry 0 keeps its row and is not bound again.
    EXPECT_EQ(l.boundEntries(), (std::vector<int>{1, 2, 3}))
        << "the rows after it moved up, the new one last";
    EXPECT_NE(l.list->rowAt(1), nullptr);

    l.list->setTotalCount(2);
    EXPECT_TRUE(l.list->rowAt(0)->activeSelf() && l.list->rowAt(1)->activeSelf());
    EXPECT_EQ(l.list->rowAt(2), nullptr);
    // Counts the row objects themselves, since a null from rowAt alone would not show that the two
    // spare rows are hidden.
    size_t shown = 0;
    for (const auto* row : l.list->content->children()) shown += row->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2u);
}

}  // namespace
