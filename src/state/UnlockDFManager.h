#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "state/EquipSlotList.h"
#include "state/SaveJson.h"

class UnlockDF_28Controller;
struct DFDataStruct;

// One owned airship kind.
struct DFJsonDataStruct {
    std::string Key;  // the kind's key (decimal digits), as in the table's Key column
    int Level = 0;    // 0 while not unlocked, then 1 upward
    int Piece = 0;    // spare fragments
    int IsNew = 0;    // 1: not yet seen on the upgrade screen
};
SAVE_JSON_RECORD(DFJsonDataStruct, Key, Level, Piece, IsNew)

// The player's airships: the owned kinds with their levels and fragments, the airship equip slots, and one
// live record per owned kind that the battle reads. During the tutorial a fixed set of seven airships
// answers the equipped and all-airship queries in place of the player's own.
class UnlockDFManager : public engine::Component {
public:
    static constexpr const char* kSaveFile = "DFJsonData.json";
    static constexpr EquipKind kKind = EquipKind::Airship;
    static UnlockDFManager* _instance;

    std::vector<DFJsonDataStruct> dFJsonDataStructs;
    EquipSlotList<std::string> dFEquipDataStructs;
    std::vector<UnlockDF_28Controller*> unlockDF_28ControllerList;
    bool is_guide = false;
    std::vector<UnlockDF_28Controller*> GuideDataStructs;
    std::vector<std::string> dFEquipDataStructs_guide;

    ~UnlockDFManager() override;
    void created() override;
    void started() override;

    // Adds fragments; a negative number takes them back. The first fragment of a kind unlocks it at level 1.
    // Refused (false, nothing changes) for a count of 0 or less of a kind not owned, and for taking more
    // fragments than the kind has. Saves the collection.
    bool AddDFFragment(const std::string& _key, int _number);
    // One level up of an owned kind, then saves. False (nothing changes, nothing sent) at the table's last
    // level and for a key without a record.
    bool UpDFLevel(const std::string& _key);
    // A record with the key exists and the table has no row for its next level.
    bool IsDFMax(std::string_view _key) const;
    void SetDFNoNew(std::string_view key);
    void SaveData();

    std::vector<DFJsonDataStruct>& GetAllDFData() { return dFJsonDataStructs; }
    std::vector<DFJsonDataStruct> GetAllUnlockDFData() const;
    // How many kinds are owned (level above 0), without making the list.
    int UnlockedDFCount() const;
    DFJsonDataStruct* GetData(std::string_view key);
    bool IsGetDF(std::string_view key) const;
    bool HaveNew() const;
    bool IsNew(std::string_view key) const;
    // Sorts the stored list by the table's Type (highest first, stable), then returns it grouped: new and
    // not equipped, equipped, the rest.
    std::vector<DFJsonDataStruct> GetAllSortDFData();
    int SortList(const DFJsonDataStruct& a, const DFJsonDataStruct& b) const;

    // Opens the locked slots that the conquered planets unlock.
    void CheckEquipOpen();
    // Opens a locked slot (after its price was taken); false when slot idx is not locked.
    bool UnlockEquipItem(int idx);
    // Into the first empty slot; false when it is already equipped or no slot is empty.
    bool EquipDF(const std::string& key);
    // False when no slot holds it.
    bool UnloadDF(const std::string& key);
    void SaveEquipData();
    bool IsEquip(const std::string& dfkey) const;
    bool HaveEquip() const;
    bool CanEquip() const;
    bool HaveDFNoEquip() const;
    // The table row ids of the equipped airships, in slot order.
    std::vector<int> GetEquipDFIDList() const;
    std::vector<UnlockDF_28Controller*> GetEquipDFDataStructList() const;
    // The same into a list the caller keeps, so that a caller asking every frame allocates nothing.
    void GetEquipDFDataStructList(std::vector<UnlockDF_28Controller*>& equipped) const;

    const std::vector<UnlockDF_28Controller*>& GetDFDataStructList() const;
    UnlockDF_28Controller* GetDFData(std::string_view _key) const;
    std::optional<std::string> GetRandomDFData() const;
    int GetUpDFCount() const;
    int MaxDfLevel() const;
    int GoldenDFCount() const;
    float GetAllEquipDFDps() const;
    void StopShootUnlockDF();
    void RestartShootUnlockDF();

    void ShowGuideDF();
    void OutGuideDF();

private:
    void LoadData();
    void LoadEquipData();
    // Creates or refills the live record of (key, level); nothing without a table row.
    void SetUpDF(const std::string& key, int level);
    UnlockDF_28Controller& AddController(const DFDataStruct& row);
    void RefreshEquipEffect() const;
};
