/*
 * Works out what the next level of a skill, airship or counselor costs and whether it can be
 * bought. The three lookup functions fetch the current and next rows and count the item's rows,
 * and Offer turns these into an UpgradeOffer. Grade then weighs the fragments, and Affordable adds
 * the diamonds. A missing table yields a default offer.
 */
#include "ui/UpgradeOffer.h"

#include <algorithm>

#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"

namespace {

// The offer of an item from its current row (of level 1 at level 0), its next row and its row count.
template <class Row>
UpgradeOffer Offer(const Row* current, const Row* next, int rows, int level, int fragments) {
    UpgradeOffer offer;
    offer.level = level;
    offer.fragments = fragments;
    if (!current) return offer;
    offer.known = true;
    offer.rowLevel = current->Level;
    // A row count the next row contradicts (no next row) is the last level as well.
    offer.atMax = current->Level >= rows || !next;
    // At the last level the price fields keep their defaults, since next may be null here.
    if (!offer.atMax) {
        offer.pieces = next->Piece;
        offer.diamonds = next->Diamonds;
    }
    return offer;
}

template <class Rows, class Same>
int RowCount(const Rows& rows, Same same) {
    return static_cast<int>(std::ranges::count_if(rows, [&](const auto& row) { return same(row); }));
}

}  // namespace

GradeType UpgradeOffer::Grade() const {
    if (atMax) return GradeType::MAXGRADE;
    // Having exactly the needed pieces is enough.
    return !blocked && fragments >= pieces ? GradeType::UPGRADE : GradeType::NOUPGRADE;
}

bool UpgradeOffer::Affordable(int64_t diamondCount) const {
    return known && Grade() == GradeType::UPGRADE && diamondCount >= diamonds;
}

UpgradeOffer SkillOffer(DataStruct::Skill_Type type, int level, int fragments) {
    ReadSkillData* table = ReadSkillData::_instance;
    if (!table) return {};
    // Level 0 has no row of its own, so row 1 serves as both the current and the next row, and its
    // price is the one offered.
    const SkillDataStruct* current = table->GetData(type, std::max(level, 1));
    const int rows =
        RowCount(table->GetAllData(), [&](const SkillDataStruct& row) { return row.Type == type; });
    return Offer(current, table->GetData(type, level + 1), rows, level, fragments);
}

UpgradeOffer AirshipOffer(std::string_view key, int level, int fragments) {
    const ReadDFData* table = ReadDFData::_instance;
    if (!table) return {};
    const int rows = RowCount(table->GetAllData(), [&](const DFDataStruct& row) { return row.Key == key; });
    return Offer(table->GetData(key, std::max(level, 1)), table->GetData(key, level + 1), rows, level,
                 fragments);
}

UpgradeOffer CounselorOffer(std::string_view key, int level, int fragments) {
    const ReadCounselorData* table = ReadCounselorData::_instance;
    if (!table) return {};
    const int rows =
        RowCount(table->GetAllData(), [&](const CounselorDataStruct& row) { return row.Key == key; });
    const CounselorDataStruct* next = table->GetData(key, level + 1);
    UpgradeOffer offer = Offer(table->GetData(key, std::max(level, 1)), next, rows, level, fragments);
    if (!offer.known) return offer;
    // Replaces Offer's verdict, which treats a missing next row as the last level. With 5 rows,
    // level 4 and no row for level 5, the counselor is blocked and grades as NOUPGRADE, not
    // MAXGRADE.
    offer.atMax = level >= rows;
    offer.blocked = !offer.atMax && (offer.rowLevel >= rows || !next);
    if (!offer.atMax && next) {
        offer.pieces = next->Piece;
        offer.diamonds = next->Diamonds;
    }
    return offer;
}
