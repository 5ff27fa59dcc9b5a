#pragma once

#include <cstdint>
#include <string_view>

#include "data/DataStruct.h"

// The upgrade state of a row or pop-up.
enum class GradeType : int { NOUPGRADE = 0, UPGRADE = 1, MAXGRADE = 2 };

// The next level of one skill, airship or counselor as the upgrade screens sell it: the Piece fragments and
// the Diamonds of the table row of the level to be reached. Prices are 64-bit throughout.
struct UpgradeOffer {
    bool known = false;    // the table has a row for the item (of level 1 while its level is 0)
    int level = 0;         // the item's level, 0 while not unlocked
    int rowLevel = 0;      // Level of the row shown: the current level's, level 1's while the level is 0
    int fragments = 0;     // fragments owned
    bool atMax = false;    // the highest level: nothing more to buy
    bool blocked = false;  // below the highest level, yet no level can be bought
    int pieces = 0;        // fragments the next level needs
    int64_t diamonds = 0;  // diamonds the next level costs

    GradeType Grade() const;
    // Whether the next level can be bought now with these many diamonds.
    bool Affordable(int64_t diamondCount) const;
};

UpgradeOffer SkillOffer(DataStruct::Skill_Type type, int level, int fragments);
UpgradeOffer AirshipOffer(std::string_view key, int level, int fragments);
// A counselor is at its highest level by its own level (not its row's); a level-0 counselor whose first row
// is its last cannot be raised.
UpgradeOffer CounselorOffer(std::string_view key, int level, int fragments);
