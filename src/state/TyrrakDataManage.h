#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Buff_Data.h"
#include "engine/core/Component.h"
#include "state/SaveJson.h"

// The saved title rank: the rank and the level of every project it brought, in the order the projects
// were added (saved as an object keyed by the decimal project ids, which keeps that order).
struct TyrrakSaveData {
    int Tyrrak_Level = 0;
    std::vector<std::pair<int, int>> Project_Level_list;  // project id, level (1 or more)

    int* FindProject(int projectId);
    const int* FindProject(int projectId) const;
};

void to_json(nlohmann::ordered_json& json, const TyrrakSaveData& record);
void from_json(const nlohmann::json& json, TyrrakSaveData& record);
// Reads a saved text as savejson::parseRecord does, with the projects in their saved order (the plain JSON
// type that reads it sorts an object's keys).
bool ParseTyrrakSave(std::string_view text, TyrrakSaveData& record);

// The player's title rank and its projects: rises with conquered planets; gold raises project levels.
class TyrrakDataManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "TyrrakJsonData.json";
    static TyrrakDataManage* _instance;

    TyrrakSaveData _save_data;
    // Per modifier kind, Number x 10000 of the modifier row last applied for it.
    std::map<DataStruct::Buff_Type, float> _buff_list;

    ~TyrrakDataManage() override;
    void created() override;
    void started() override;

    // Raises the rank to what the number of conquered planets gives.
    void CheckUpTyrrak();
    // Rank steps up to `level`; never lowers the rank.
    void UpTyrrakLevel(int level);
    // One rank step; stops at the last rank of the table.
    void UpTyrrakLevel();
    // One level up of a project (a project not listed is added at level 1). Refused, and false, at the
    // project's last level.
    bool UpProjectLevel(int _project_id);

    BuffSum GetAllTyrrakBuff() const;
    std::map<DataStruct::Buff_Type, float> GetAllTyrrakDps() const;
    // The flat amount of `kind` in GetAllTyrrakBuff and its figure in GetAllTyrrakDps, 0 where they have
    // none, each worked out for that kind alone.
    float TyrrakBuffValue(DataStruct::Buff_Type kind) const;
    float TyrrakDps(DataStruct::Buff_Type kind) const;
    std::map<int, int> GetAllTyrrakData() const;
    const std::vector<std::pair<int, int>>& GetAllTyrrakLevel() const {
        return _save_data.Project_Level_list;
    }
    int GetUpTyrrakCount() const;
    // [2 or 0, id of the cheapest affordable project, number of affordable projects]. Worked out again
    // only when the gold, the project levels or the project table changed.
    std::array<int, 3> GetTyrrakUpData() const;

    void SaveData();
    void LoadData();
    void AddBuff(int _buff_id);

private:
    int ProjectCount() const;
    // The flat amount of a kind of the project table, and its figure unless its project has none.
    float BuffValueOf(DataStruct::Buff_Type kind) const;
    std::optional<float> DpsOf(DataStruct::Buff_Type kind) const;
    std::array<int, 3> WorkOutUpData(int64_t gold) const;

    // GetTyrrakUpData's last answer and what it was worked out from.
    // No member initialisers: emplace() zeroes it, and clang cannot default-construct a nested class that
    // has them inside its own class.
    struct UpData {
        int64_t gold;
        uint64_t table;  // the project table's load stamp
        std::vector<std::pair<int, int>> levels;
        std::array<int, 3> hint;
    };
    mutable std::optional<UpData> upData_;
};
