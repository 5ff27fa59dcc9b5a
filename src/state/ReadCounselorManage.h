#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Buff_Data.h"
#include "engine/core/Component.h"
#include "state/EquipSlotList.h"
#include "state/SaveJson.h"

// One owned counselor.
struct CounselorSaveData {
    std::string _key = "1001";  // the Key of its counselor rows
    int _level = 0;
    int _piece = 0;  // spare fragments
    int _isNew = 1;  // 1: shows the "new" mark
};
SAVE_JSON_RECORD(CounselorSaveData, _key, _level, _piece, _isNew)

// The player's counselors: levels, fragments, the counselor equip slots, and the summed buffs of the
// equipped counselors, which join the hub's buff sum.
class ReadCounselorManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "CounselorJsonData.json";
    static constexpr EquipKind kKind = EquipKind::Counselor;
    static ReadCounselorManage* _instance;

    std::vector<CounselorSaveData> _counselor_data;
    EquipSlotList<std::string> _counselorEquipList;

    ~ReadCounselorManage() override;
    void created() override;
    void started() override;

    void LoadData();
    void LoadEquipData();
    void SaveData();
    void SaveEquipData();

    CounselorSaveData* GetCounselorData(std::string_view key);
    std::vector<CounselorSaveData>& GetALlCounselorData() { return _counselor_data; }
    // Adds fragments; a negative number takes them back. The first fragment of a counselor brings it at
    // level 1. Refused (false, nothing changes) for a count of 0 or less of a counselor not owned, and for
    // taking more fragments than it has. Saves the records.
    bool AddCounselorFragment(const std::string& key, int number);
    // One level up (a counselor not owned comes at level 1), then saves. False (nothing changes) when the
    // table has no row for the next level.
    bool UpCounselorLevel(const std::string& key);
    // A record with the key exists and the table has no row for its next level.
    bool IsCounselorMax(std::string_view key) const;
    void SetCounselorNoNew(std::string_view key);
    // Type of the rows at the records' levels, highest first: -1, 1 or 0.
    int SortList(const CounselorSaveData& a, const CounselorSaveData& b) const;

    bool HaveNew() const;
    bool IsNew(std::string_view key) const;
    bool IsGetCounselor(std::string_view key) const;
    // The planet of the counselor's key is conquered: the counselor may come from counselor chests.
    bool IsUnlockCounselor(std::string_view key) const;
    int MaxCounselorLevel() const;
    int GoldenCounselorCount() const;
    // The row ids of the equipped counselors at their levels, in slot order.
    std::vector<int> GetEquipCounselorIDList() const;
    bool IsEquip(std::string_view key) const;
    bool HaveEquip() const;
    bool CanEquip() const;
    bool HaveCounselorNoEquip() const;
    // Sorts the stored list by Type (highest first, stable), then returns it grouped: new and not equipped,
    // equipped, the rest.
    std::vector<CounselorSaveData> GetALlSortCounselorData();

    // Opens the locked slots that the conquered planets unlock.
    void CheckEquipOpen();
    // Opens a locked slot (after its price was taken), then saves; false when slot idx is not locked.
    bool UnlockEquipItem(int idx);
    // Into the first empty slot, then saves; false when it is already equipped or no slot is empty.
    bool EquipCounselor(const std::string& key);
    // Empties its slot, then saves; false when no slot holds it.
    bool UnloadCounselor(const std::string& key);

    // Per buff kind, the summed buffs of the equipped counselors; every kind present. What is missing from
    // the tables adds nothing.
    BuffSum GetAllCounselorBuff() const;
};
