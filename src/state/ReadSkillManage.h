#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "state/EquipSlotList.h"
#include "state/SaveJson.h"

// One skill kind of the player: level, fragments, "new" mark and the cool-down clock. The clock runs on
// the device's wall clock, also while the game is closed: the counted time and the moment it was counted up
// to are both saved.
struct SkillSaveData {
    DataStruct::Skill_Type _type = DataStruct::NULL_;
    int _level = 0;  // 0: not unlocked
    int _isNew = 1;
    int _piece = 0;
    std::string _start_time = "0";    // "0": never fired; else the local time text the cool-down started at
    float _cd_time = 0;               // seconds, copied from the skill row at each reading
    double _past_times = 0;           // milliseconds counted toward the running cool-down
    double _past_pro = 1.0;           // rate at which elapsed time counts
    engine::DateTime _past_time_str;  // counted up to here; now when created
    bool is_show_time = false;        // the charge is measured against 1 s instead of the cool-down

    SkillSaveData();

    // The cool-down charge; 1 or more means ready. Never fired: exactly 1, and nothing changes.
    float GetSkillTime();
    // Starts a cool-down at a local time text. A record of the player's is saved at once. False (nothing
    // changes) when the text is not a date-time.
    bool UsedSkill(const std::string& time);
    float ComputeCDTime(float value) const { return value; }
};
SAVE_JSON_RECORD(SkillSaveData, _type, _level, _isNew, _piece, _start_time, _cd_time, _past_times, _past_pro,
                 _past_time_str, is_show_time)

// The player's active skills: one record per skill kind of the skill table, the skill equip slots, and the
// tutorial skill set that stands in for the player's skills while the tutorial shows them.
class ReadSkillManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "SkillJsonData.json";
    static constexpr EquipKind kKind = EquipKind::Skill;
    static ReadSkillManage* _instance;

    std::vector<SkillSaveData> _skill_data;
    EquipSlotList<DataStruct::Skill_Type> _skillEquipList;
    EquipSlotList<DataStruct::Skill_Type> _skillEquipList_Guide;
    std::vector<SkillSaveData> _skill_Guide_data;
    float _show_time = 0;
    float _show_alltime = 5;
    bool is_show_time = false;
    bool is_guide = false;

    ~ReadSkillManage() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    void LoadData();
    void LoadEquipData();
    void SaveData();
    void SaveEquipData();
    // Saves the player's records after a cool-down started on `record`; a tutorial record is never saved.
    void SaveStartedCoolDown(const SkillSaveData& record);

    // While the tutorial set is in use its records answer first.
    SkillSaveData* GetSkillData(DataStruct::Skill_Type type);
    // One level up, then saves. False (nothing changes) when the table has no row for the next level.
    bool UpSkillLevel(DataStruct::Skill_Type type);
    // A record of the kind exists and the table has no row for its next level.
    bool IsSkillMax(DataStruct::Skill_Type type) const;
    // Adds fragments; a negative number takes them back. The first fragment of a kind unlocks it at level 1.
    // Refused (false, nothing changes) for a count of 0 or less of a kind not owned, and for taking more
    // fragments than the kind has. Saves the records.
    bool AddSkillFragment(DataStruct::Skill_Type type, int number);
    void SetSkillNoNew(DataStruct::Skill_Type type);
    // Type2 of the rows at the records' levels, highest first: -1, 1 or 0.
    int SortList(const SkillSaveData& a, const SkillSaveData& b) const;

    bool HaveNew() const;
    bool IsNew(DataStruct::Skill_Type type) const;
    std::map<DataStruct::Skill_Type, int> GetALlSkillData() const;
    std::map<DataStruct::Skill_Type, int> GetALlUnlockSkillData() const;
    std::map<DataStruct::Skill_Type, int> GetHaveSkillData() const { return GetALlUnlockSkillData(); }
    // How many kinds GetALlUnlockSkillData holds, counted without making it.
    int UnlockedSkillCount() const;
    std::vector<SkillSaveData> UnlockSkillData() const;
    // The owned skills by Type2 (highest first), grouped: new and not equipped, equipped, the rest.
    std::vector<SkillSaveData> UnlockSortSkillData() const;
    int MaxSkillLevel() const;
    int GoldenSkillCount() const;
    // The row ids of the equipped skills at their levels, in slot order.
    std::vector<int> GetEquipSkillIDList() const;
    bool IsEquip(DataStruct::Skill_Type type) const;
    bool HaveEquip() const;
    bool CanEquip() const;
    bool HaveSkillNoEquip() const;

    // Opens the locked slots that the conquered planets unlock.
    void CheckEquipOpen();
    // Opens a locked slot (after its price was taken), then saves; false when slot idx is not locked.
    bool UnLockEquipItem(int idx);
    // Into the first empty slot; false when it is already equipped or no slot is empty. The slots are not
    // saved while the tutorial set is in use.
    bool EquipSkill(DataStruct::Skill_Type type);
    // False when no slot holds it. Saved as EquipSkill is.
    bool UnloadSkill(DataStruct::Skill_Type type);

    void ShowGuideSkill();
    void OutGuideSkill();
    void OutShotTime();
    // The fraction of the show period left.
    float GetShowTime();

private:
    const SkillSaveData* FindRecord(DataStruct::Skill_Type type) const;
    void RefreshEquipEffect() const;
};
