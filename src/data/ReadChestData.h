#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/IdWeightPairList.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One row of the chest table: a chest's kind, its time value, how many items it holds and the weighted
// list they are drawn from.
struct ChestDataStruct {
    int ID = 0;
    std::string Key;  // "-1": a battle-drop chest, treated apart by the drop filters
    int Type = 0;     // chest type code; 3, 8 and 9 are the card chests
    int Time = 0;
    std::array<int, 2> Number{};  // least and greatest number of items
    IdWeightPairList Reward;      // (reward id, weight) in cell order

    // A uniform count from Number[0] to Number[1], both included.
    int GetNumber() const;
    // The chest's contents: n = GetNumber() items from the pairs the player can still use (card chests
    // skip cards at their highest level, and counselors not unlocked yet), mapped to keys or skill kinds.
    // With isAll every usable pair comes once first, in order. A reward id missing from its table is
    // skipped with a log line.
    std::vector<int> GetRewards(bool isAll) const;
    // The reward id of the only pair, else 0.
    int getChestReward() const;
    // A reward id drawn by weight; 0 when nothing is drawn.
    int GetUpLevelID() const;
};

// The chest table. Loads when it is created.
class ReadChestData : public engine::Component {
public:
    static ReadChestData* _instance;

    std::string FilePath;
    RowList<ChestDataStruct> _data_list;

    ~ReadChestData() override;
    void created() override;

    void ReadChestDataFile();

    const ChestDataStruct* GetDataByID(int ID) const;
    // The drop filters: each gives a new list of the pairs of `chestid` it keeps, in order. A chest id
    // missing from the table is dropped with a log line.
    // Keeps the chests that are not card chests.
    IdWeightPairList GetRewardChestWithout(const IdWeightPairList& chestid) const;
    // Drops the card chests whose Key is not "-1".
    IdWeightPairList GetRewardChestWithout_2(const IdWeightPairList& chestid) const;
    // Keeps the chests whose Key is not "-1".
    IdWeightPairList GetRewardChestWithoutKey_1(const IdWeightPairList& chestid) const;
    // A chest id drawn by weight; 0 when nothing is drawn.
    int GetRewardChestID(const IdWeightPairList& ChestID) const;

private:
    template <class Keep>
    IdWeightPairList FilterChests(const IdWeightPairList& chestid, Keep keep) const;
};

// The chest type codes of the table's Type.
namespace ChestType {
constexpr int Gold = 1;
constexpr int Diamonds = 2;
constexpr int AirshipCards = 3;
constexpr int DoubleGold = 4;
constexpr int TripleGold = 5;
constexpr int Handbook = 6;
constexpr int Upgrade = 7;
constexpr int SkillCards = 8;
constexpr int CounselorCards = 9;
}  // namespace ChestType

// The card chest codes: airship, skill and counselor cards.
bool IsCardChest(int chestType);
