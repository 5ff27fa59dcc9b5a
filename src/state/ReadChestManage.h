#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "state/SaveJson.h"

struct ChestDataStruct;

// One owned chest: its kind, its rolled contents, when it may be opened free and what it pays.
struct ChestData {
    int64_t OnceID = 0;  // the chest's identity in the queue: creation time in UTC milliseconds, unique
    int chest_ID = 0;    // the chest-table row it was made from; 0 for a handbook chest
    std::string key;     // the row's Key; "-1" marks a battle drop
    int chest_type = 0;  // chest type code
    int64_t reward_number = 0;     // gold or diamonds of codes 1 and 2; number of cards of a card chest
    float reward_multiple = 0;     // gold multiplier of codes 4 and 5
    int reward_type = 0;           // handbook chest: 1 star, 2 planet, 3 airship
    int reward_id = 0;             // handbook chest: the entry; upgrade chest: the equipment row to raise
    std::vector<int> reward_list;  // card chest: the rolled cards (airship keys, skill kinds, counselor keys)
    std::string target_time;       // local time from which it opens free; "" when it has no opening time

    // The opening time has passed; a chest without one is always open.
    bool IsOverdue() const;
    // Seconds until the opening time, 0 once overdue.
    double RemainingTime() const;
    // Pays the chest's grant: gold or diamonds (times the multiplier, halves to even), one airship fragment
    // per card of an airship card chest (the airships then saved), one level of the upgrade chest's airship.
    // Others pay nothing.
    void ReceiveAwards(float multiplier) const;
};
SAVE_JSON_RECORD(ChestData, OnceID, chest_ID, key, chest_type, reward_number, reward_multiple, reward_type,
                 reward_id, reward_list, target_time)

// The chests the player owns, in arrival order, saved whole after every change. A chest handed out by
// pointer stays valid until the list next changes.
class ReadChestManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "ChestJsonData.json";
    static ReadChestManage* _instance;

    std::vector<ChestData> _chest_list;

    ~ReadChestManage() override;
    void created() override;
    void started() override;

    void LoadData();
    void SaveData();

    // A dropped chest: made and queued as its row's kind (ids of 0 or less are ignored), then flown into
    // the main window's chest bar from the scene point where it dropped.
    void AddBoxAct(int id, const glm::vec3& from = glm::vec3(0.0f));
    // Makes, queues and saves a chest from a table row; nullptr for an id not in the table, and when a card
    // chest rolled no card (then nothing changes).
    ChestData* AddCommonChest(int id);
    // Replaces any owned double or triple gold chest with a new one of the row, timed by its buff row.
    ChestData* AddGoldChest(int id);
    ChestData* AddHandbookChest(int rewardType, int rewardId);
    // A chest that raises one airship level: its equipment row drawn from the row's rewards.
    ChestData* AddLevelChest(int id);
    // A chest made like AddCommonChest, always waiting the row's Time, and not queued, saved or reported.
    std::optional<ChestData> GetCommonChest(int id);

    std::vector<ChestData>& GetALlChestData() { return _chest_list; }
    ChestData* GetChestData(int64_t OnceID);
    // Removes the first chest with the id, if any, and saves.
    void DeleteChest(int64_t OnceID);
    // Removes the chest with the id and saves, then pays it; saves in every case.
    void ReceiveAwards(int64_t OnceID);
    // Owned card chests that are not battle drops.
    int GetDebrisChestNum() const;
    // Owned card chests that are battle drops.
    int GetShortDebrisChestNum() const;

    // Pays the tutorial gift: the reward pairs of chest row 9002 read as (kind, value).
    void GetGuideCharge();
    // Pays the reward pairs of a chest row read as (kind, value): 1 gold, 2 diamonds, 3 a skill level,
    // 4 an airship level; other kinds are skipped.
    void GetChargeBox(int id);

    void StatisticsChestNumber();
    void StatisticsVariousChestNumber(int code);

private:
    // A new chest of the row (contents and opening time included), or nothing (see AddCommonChest).
    std::optional<ChestData> MakeChest(int id, bool countDrops);
    ChestData NewChest() const;
    ChestData* Queue(ChestData chest);
};
