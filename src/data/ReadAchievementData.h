#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TableRows.h"
#include "engine/core/Component.h"

// One achievement: what it counts, its target and its reward, with its texts in three languages.
struct AchievementDataStruct {
    int ID = 0;
    std::string Name_cn, Name_tw, Name_en;
    std::string Icon;
    std::string Info_cn, Info_tw, Info_en;  // format texts; {0} is the target
    int Type = 0;                           // the measured quantity; one chain per type
    int Count = 0;                          // the target
    int RewardType = 0;                     // 1 gold, 2 card chest, 3 diamonds
    int Reward = 0;                         // the amount, or the chest-table id
};

// The achievement table. Loads when it first starts; code run when components are created must not use it.
class ReadAchievementData : public engine::Component {
public:
    static ReadAchievementData* _instance;

    std::string FilePath;
    RowList<AchievementDataStruct> _data_list;

    ~ReadAchievementData() override;
    void created() override;
    void started() override;

    void ReadAchievementDataFile();

    const AchievementDataStruct* GetData(int id) const;
    // Type of the row; -1 when there is none.
    int GetIdType(int id) const;
    // The chain of a type: its rows by ID ascending (equal ids keep table order).
    std::vector<const AchievementDataStruct*> GetTypeData(int type) const;
    const AchievementDataStruct* GetFirstTypeData(int type) const;
    // The ID after `id` in its chain; -1 after the chain's last row and for an id not in the table.
    int GetNextID(int id) const;
    // The distinct types in order of first appearance.
    std::vector<int> GetAllType() const;
    // Calls `visit(type)` for each of those types in that order, without making the list.
    template <class Visit>
    void ForEachType(Visit&& visit) const {
        for (auto row = _data_list.begin(); row != _data_list.end(); ++row)
            if (std::none_of(_data_list.begin(), row,
                             [&](const AchievementDataStruct& earlier) { return earlier.Type == row->Type; }))
                visit(row->Type);
    }
    const RowList<AchievementDataStruct>& GetAllData() const { return _data_list; }
    // Different after each change of the rows (created clears them, ReadAchievementDataFile adds to them)
    // and from any other table's, so that what is worked out from them can be kept until they change.
    uint64_t LoadStamp() const { return loadStamp_; }

private:
    uint64_t loadStamp_ = 0;
};
