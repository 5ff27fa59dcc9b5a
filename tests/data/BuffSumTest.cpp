/*
 * Checks a sum of buffs that behaves like a map from kind to one entry, with a fixed range of
 * kinds. The tests fill sums through emplace and try_emplace, read them by iteration, find and at,
 * and add one sum to another.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "data/Buff_Data.h"

namespace {

using DataStruct::Buff_Type;

std::vector<std::pair<int, float>> PercentsOf(const BuffSum& sum) {
    std::vector<std::pair<int, float>> held;
    for (const auto& [kind, buff] : sum) {
        // Each entry carries its kind a second time, and the copy must agree with the key.
        EXPECT_EQ(buff.buff_type, kind);
        held.emplace_back(kind, buff.number_percent);
    }
    return held;
}

TEST(BuffSum, HoldsOneEntryPerKindInKindOrderAndTheFirstEntryOfAKindStays) {
    BuffSum sum;
    EXPECT_TRUE(sum.empty());
    EXPECT_EQ(sum.begin(), sum.end());

    // The percent is set to the kind's own number, so the listing below shows at once which entry
    // is which.
    for (const Buff_Type kind :
         {DataStruct::AIRSHIP_CD_REDUCE, DataStruct::TAP_DAMAGE, DataStruct::OCCUPY_EARNINGS})
        EXPECT_TRUE(sum.emplace(kind, Buff_Data(kind, static_cast<float>(kind), 0)).second);
    // The kind is already held, so the new 5.0 values are dropped and the iterator leads to the
    // old entry.
    const auto [held, added] = sum.try_emplace(DataStruct::TAP_DAMAGE, DataStruct::TAP_DAMAGE, 5.0f, 5.0f);
    EXPECT_FALSE(added);
    EXPECT_EQ(held, sum.find(DataStruct::TAP_DAMAGE));

    EXPECT_EQ(sum.size(), 3u);
    EXPECT_EQ(PercentsOf(sum), (std::vector<std::pair<int, float>>{{1, 1.0f}, {9, 9.0f}, {34, 34.0f}}));
    EXPECT_EQ(sum.find(DataStruct::SPELL_DAMAGE), sum.end());
    EXPECT_THROW((void)sum.at(DataStruct::SPELL_DAMAGE), std::out_of_range);
    sum.at(DataStruct::OCCUPY_EARNINGS).number_value = 2;
    // Reads through the const overload of find what was written through at.
    EXPECT_EQ(std::as_const(sum).find(DataStruct::OCCUPY_EARNINGS)->second.number_value, 2.0f);
}

TEST(BuffSum, AKindOutsideTheTableHasNoEntry) {
    BuffSum sum = MakeEmptyBuffSum();
    for (const int code : {0, -1, DataStruct::kBuffTypeCount + 1, 64, 1000}) {
        SCOPED_TRACE(code);
        const auto kind = static_cast<Buff_Type>(code);
        const auto [entry, added] = sum.try_emplace(kind, kind, 1.0f, 1.0f);
        // A refused kind also gives false, but with end() as the iterator, so a caller must check
        // for end() before using the entry.
        EXPECT_FALSE(added);
        EXPECT_EQ(entry, sum.end());
        EXPECT_EQ(sum.find(kind), sum.end());
        EXPECT_THROW((void)sum.at(kind), std::out_of_range);
    }
    EXPECT_EQ(sum.size(), 34u);
}

TEST(BuffSum, AddingASumAddsBothPartsOfTheKindsBothHoldAndNothingElse) {
    BuffSum total;
    total.emplace(DataStruct::TAP_DAMAGE, Buff_Data(DataStruct::TAP_DAMAGE, 0.1f, 3));
    total.emplace(DataStruct::SPELL_DAMAGE, Buff_Data(DataStruct::SPELL_DAMAGE, 0.2f, 0));
    BuffSum part;
    part.emplace(DataStruct::TAP_DAMAGE, Buff_Data(DataStruct::TAP_DAMAGE, 0.2f, 4));
    part.emplace(DataStruct::ALL_COIN_UP, Buff_Data(DataStruct::ALL_COIN_UP, 1, 1));

    // Adding twice gives 3 + 4 + 4 = 11 for the tap value. SPELL_DAMAGE, held by the total alone,
    // keeps its 0.2.
    total.add(part);
    total.add(part);

    EXPECT_EQ(total.size(), 2u) << "a kind only the part holds stays out";
    // The same float additions in the same order as adding by hand.
    EXPECT_EQ(total.at(DataStruct::TAP_DAMAGE).number_percent, (0.1f + 0.2f) + 0.2f);
    EXPECT_EQ(total.at(DataStruct::TAP_DAMAGE).number_value, 11.0f);
    EXPECT_EQ(total.at(DataStruct::SPELL_DAMAGE).number_percent, 0.2f);
}

}  // namespace
