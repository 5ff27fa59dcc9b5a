/*
 * Keeps the player's title rank and project levels, turns them into modifier values and figures,
 * and writes them back after a rank step or project upgrade. On start the saved text is parsed
 * into _save_data, corrected against the tables and replayed into _buff_list, which the value
 * getters read first. Conquered planets drive the rank, and a rank step can add a project at level
 * 1; UpProjectLevel raises levels from there. The tables, the save service and the planet record
 * are reached through static instances, which must exist before the methods that use them run.
 * Project ids are modifier kinds plus 1000.
 */
#include "state/TyrrakDataManage.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "data/ReadBuffData.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "state/WriteReadDJsonData.h"

TyrrakDataManage* TyrrakDataManage::_instance = nullptr;

namespace {

// Number x 10000 in float, rounded half to even.
float BaseValue(const BUFFDataStruct& row) {
    // Rounding removes the float noise of the product, so a Number of 0.05 gives exactly 500.
    return std::nearbyint(row.Number * 10000.0f);
}

// The number of levels a project has: its rows in the project table.
int MaxLevel(int projectId) {
    // An unknown project has 0 levels, which makes UpProjectLevel refuse a listed project that the
    // table lacks.
    const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(projectId);
    return project ? static_cast<int>(project->_buff_list.size()) : 0;
}

}  // namespace

int* TyrrakSaveData::FindProject(int projectId) {
    // as_const selects the const overload; without it this function would call itself forever. The
    // cast is allowed because this object isn't const. The pointer leads into the vector, so
    // adding a project may invalidate it.
    return const_cast<int*>(std::as_const(*this).FindProject(projectId));
}

const int* TyrrakSaveData::FindProject(int projectId) const {
    for (const auto& [id, level] : Project_Level_list)
        if (id == projectId) return &level;
    return nullptr;
}

void to_json(nlohmann::ordered_json& json, const TyrrakSaveData& record) {
    json = nlohmann::ordered_json::object();
    json["Tyrrak_Level"] = record.Tyrrak_Level;
    // ordered_json keeps its members in a vector, so adding another key to json after taking this
    // reference could leave it dangling.
    auto& projects = json["Project_Level_list"] = nlohmann::ordered_json::object();
    for (const auto& [id, level] : record.Project_Level_list) projects[std::to_string(id)] = level;
}

void from_json(const nlohmann::json& json, TyrrakSaveData& record) {
    savejson::requireObject(json);
    savejson::readIfPresent(json, "Tyrrak_Level", record.Tyrrak_Level);
    const auto projects = json.find("Project_Level_list");
    // An absent or null list leaves the record's projects as they were.
    if (projects == json.end() || projects->is_null()) return;
    // The map sorts by id, so the saved order is lost here; ParseTyrrakSave restores it
    // afterwards.
    std::map<int, int> byId;
    savejson::read(*projects, byId);  // checks the keys and levels
    record.Project_Level_list.assign(byId.begin(), byId.end());
}

bool ParseTyrrakSave(std::string_view text, TyrrakSaveData& record) {
    // Work goes on in a copy, so a text that fails to parse leaves the caller's record unchanged.
    TyrrakSaveData loaded = record;
    if (!savejson::parseRecord(text, loaded)) return false;
    // The project ids as the text lists them: the keys one level inside "Project_Level_list".
    std::vector<int> order;
    std::string member;
    (void)nlohmann::json::parse(text,
                                [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                                    if (event != nlohmann::json::parse_event_t::key) return true;
                                    // Keys of the outermost object arrive at depth 1 and those of
                                    // an object inside it at depth 2. Remembering the last outer
                                    // key keeps the keys of other nested objects out of the order.
                                    if (depth == 1)
                                        member = parsed.get<std::string>();
                                    else if (depth == 2 && member == "Project_Level_list")
                                        order.push_back(std::stoi(parsed.get<std::string>()));
                                    return true;
                                });
    // Rebuilds the list in text order, taking a repeated id once. For "1005":2, "1002":1 the
    // parsed list is 1002, 1005 and the rebuilt one is (1005, 2), (1002, 1). The order matters:
    // WorkOutUpData settles equal costs by it.
    std::vector<std::pair<int, int>> ordered;
    for (const int id : order)
        if (const int* level = loaded.FindProject(id);
            level &&
            std::none_of(ordered.begin(), ordered.end(), [id](const auto& p) { return p.first == id; }))
            ordered.emplace_back(id, *level);
    // A shorter result would drop projects, so in that case the list sorted by id stays.
    if (ordered.size() == loaded.Project_Level_list.size()) loaded.Project_Level_list = std::move(ordered);
    record = std::move(loaded);
    return true;
}

TyrrakDataManage::~TyrrakDataManage() {
    // Only the registered instance clears the pointer, so destroying an older one doesn't
    // unregister its successor.
    if (_instance == this) _instance = nullptr;
}

void TyrrakDataManage::created() {
    _instance = this;
}

void TyrrakDataManage::started() {
    // Without a loaded record the defaults stand: rank 0 and no projects.
    if (WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _save_data, ParseTyrrakSave)) LoadData();
}

void TyrrakDataManage::LoadData() {
    // A rank the rank table lacks (a damaged save, or a table that shrank) counts as the nearest rank.
    const int lastRank = static_cast<int>(ReadTyrrakData::_instance->GetAllTyrrak().size()) - 1;
    // With an empty rank table lastRank is -1; max(lastRank, 0) keeps the clamp's bounds in order
    // and leaves rank 0. With seven ranks, a saved 9 becomes 6. Corrections stay in memory until
    // the next SaveData.
    if (const int rank = _save_data.Tyrrak_Level; rank < 0 || rank > std::max(lastRank, 0)) {
        _save_data.Tyrrak_Level = std::clamp(rank, 0, std::max(lastRank, 0));
        engine::Log::warning("title rank " + std::to_string(rank) + " is outside the ranks 0 to " +
                             std::to_string(lastRank) + "; using " + std::to_string(_save_data.Tyrrak_Level));
    }
    for (auto& [id, level] : _save_data.Project_Level_list) {
        const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(id);
        // The entry is skipped but stays in the list, so the next save still contains it.
        if (!project) {
            engine::Log::error("title-rank project " + std::to_string(id) + " is not in the project table");
            continue;
        }
        // A level outside the table (a changed table, or a damaged save) counts as the nearest level.
        const int max = static_cast<int>(project->_buff_list.size());
        if (level < 1 || level > max) {
            const int clamped = std::clamp(level, 1, max);
            engine::Log::error("title-rank project " + std::to_string(id) + " level " +
                               std::to_string(level) + " is outside its levels 1 to " + std::to_string(max) +
                               "; using " + std::to_string(clamped));
            level = clamped;
        }
        // Replays the rows from level 1 up to the current level, so where several set the same
        // kind the highest level wins.
        for (int i = 0; i < level; ++i) AddBuff(project->_buff_list[i]);
    }
    engine::Log::info("LoadData");
}

void TyrrakDataManage::AddBuff(int _buff_id) {
    const auto* row = ReadBuffData::_instance->GetDataByID(_buff_id);
    if (!row) return;
    // Replaces instead of adding: a row worth 800 after one worth 500 leaves 800, not 1300.
    _buff_list[row->Function] = BaseValue(*row);
}

void TyrrakDataManage::CheckUpTyrrak() {
    const int passed = static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size());
    // Counts 0 and 3 ask for no step, so the target ranks lag behind from 4 planets on: 4 gives
    // rank 3 and 5 gives rank 4. From 6 on the target is the table's last rank; an empty table
    // gives -1, which raises nothing.
    switch (passed) {
        case 0:
        case 3:
            return;
        case 1:
            UpTyrrakLevel(1);
            return;
        case 2:
            UpTyrrakLevel(2);
            return;
        case 4:
            UpTyrrakLevel(3);
            return;
        case 5:
            UpTyrrakLevel(4);
            return;
        default:
            UpTyrrakLevel(static_cast<int>(ReadTyrrakData::_instance->GetAllTyrrak().size()) - 1);
            return;
    }
}

void TyrrakDataManage::UpTyrrakLevel(int level) {
    // Climbs one rank at a time so that the project of each rank passed is added too; going from 0
    // to 3 visits 1, 2 and 3.
    while (_save_data.Tyrrak_Level < level) {
        const int before = _save_data.Tyrrak_Level;
        UpTyrrakLevel();
        // An unchanged rank means the table has no next row; without this exit the loop would
        // never end.
        if (_save_data.Tyrrak_Level == before) return;  // the last rank
    }
}

void TyrrakDataManage::UpTyrrakLevel() {
    const int next = _save_data.Tyrrak_Level + 1;
    const auto* rank = ReadTyrrakData::_instance->GetDataByLevel(next);
    if (!rank) {
        engine::Log::warning("no title rank " + std::to_string(next) + "; the rank stays " +
                             std::to_string(_save_data.Tyrrak_Level));
        return;
    }
    _save_data.Tyrrak_Level = next;
    // A project already listed keeps its level. A new one gets no AddBuff here; BuffValueOf falls
    // back to the project table until a row is applied.
    if (!_save_data.FindProject(rank->Project_1))
        _save_data.Project_Level_list.emplace_back(rank->Project_1, 1);
    SaveData();
}

int TyrrakDataManage::ProjectCount() const {
    int count = 0;
    for (const auto& [id, level] : _save_data.Project_Level_list)
        if (level > 0) ++count;
    return count;
}

// No gold is checked or taken here, so paying is up to the caller.
bool TyrrakDataManage::UpProjectLevel(int _project_id) {
    size_t index = 0;
    if (int* level = _save_data.FindProject(_project_id)) {
        if (*level >= MaxLevel(_project_id)) {
            engine::Log::warning("title-rank project " + std::to_string(_project_id) +
                                 " is at its last level");
            return false;
        }
        const int countBefore = ProjectCount();
        // The old level is also the zero-based row of the new one: going from level 2 to 3 applies
        // row 2, the third. A newly added project uses row 0.
        index = static_cast<size_t>(*level);
        *level += 1;
        auto& prefs = engine().prefs();
        // The stored preference limits this event to the first upgrade.
        if (prefs.getString("UpGradeTyrrakPeople").empty()) {
            if (SDKFuc::instance) SDKFuc::instance->LogEvent("UpGradeTyrrakPeople", {{"UpGradeTyrrak", "1"}});
            prefs.setString("UpGradeTyrrakPeople", "1");
        }
        const int countAfter = ProjectCount();
        // The count of projects above level 0 changes only when this one rose from 0 to 1.
        if (countAfter != countBefore && SDKFuc::instance)
            SDKFuc::instance->LogEvent("UpGradeAnyTyrrakPeople",
                                       {{"UpGradeAnyTyrrakNumber", std::to_string(countAfter)}});
    } else {
        _save_data.Project_Level_list.emplace_back(_project_id, 1);
    }
    const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(_project_id);
    if (project && index < project->_buff_list.size()) AddBuff(project->_buff_list[index]);
    SaveData();
    CheckAchievements();
    return true;
}

float TyrrakDataManage::BuffValueOf(DataStruct::Buff_Type kind) const {
    if (const auto it = _buff_list.find(kind); it != _buff_list.end()) return it->second;
    // No row of this kind has been applied yet, so the project table's entry for level 1 stands
    // in, even for a project the player doesn't have. Kind 5 looks up project 1005.
    if (const auto* row = ReadTyrrakProjectData::_instance->GetBuffID(kind + 1000, 1)) return BaseValue(*row);
    return 0;
}

std::optional<float> TyrrakDataManage::DpsOf(DataStruct::Buff_Type kind) const {
    const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(kind + 1000);
    if (!project || project->_buff_dps.empty()) return std::nullopt;
    const int* level = _save_data.FindProject(kind + 1000);
    // Level 3 reads figure 2; a missing project or level 0 reads the first. The min below holds
    // levels beyond the list at its last figure.
    const size_t index = level && *level > 0 ? static_cast<size_t>(*level - 1) : 0;
    return static_cast<float>(project->_buff_dps[std::min(index, project->_buff_dps.size() - 1)]);
}

BuffSum TyrrakDataManage::GetAllTyrrakBuff() const {
    BuffSum sum;
    for (const auto kind : ReadTyrrakProjectData::_instance->GetAllType())
        sum.emplace(kind, Buff_Data(kind, 0, BuffValueOf(kind)));
    return sum;
}

float TyrrakDataManage::TyrrakBuffValue(DataStruct::Buff_Type kind) const {
    // The kinds are the projects' ids less 1000; a kind the sum has no room for is not in it.
    if (!ReadTyrrakProjectData::_instance->GetDataByID(kind + 1000)) return 0;
    // Passing through a one-entry BuffSum applies the same acceptance of kinds as GetAllTyrrakBuff
    // does.
    BuffSum one;
    one.emplace(kind, Buff_Data(kind, 0, BuffValueOf(kind)));
    const auto it = one.find(kind);
    return it == one.end() ? 0.0f : it->second.number_value;
}

std::map<DataStruct::Buff_Type, float> TyrrakDataManage::GetAllTyrrakDps() const {
    std::map<DataStruct::Buff_Type, float> dps;
    for (const auto kind : ReadTyrrakProjectData::_instance->GetAllType())
        if (const auto figure = DpsOf(kind)) dps.emplace(kind, *figure);
    return dps;
}

float TyrrakDataManage::TyrrakDps(DataStruct::Buff_Type kind) const {
    return DpsOf(kind).value_or(0.0f);
}

std::map<int, int> TyrrakDataManage::GetAllTyrrakData() const {
    // The copy is sorted by id; GetAllTyrrakLevel gives the order in which projects were added.
    return {_save_data.Project_Level_list.begin(), _save_data.Project_Level_list.end()};
}

int TyrrakDataManage::GetUpTyrrakCount() const {
    int total = 0;
    // Adds up levels, not projects: levels 3 and 1 give 4.
    for (const auto& [id, level] : _save_data.Project_Level_list) total += level;
    return total;
}

std::array<int, 3> TyrrakDataManage::GetTyrrakUpData() const {
    const int64_t gold = PlayerDataManager::_instance ? PlayerDataManager::_instance->GoldCoin : 0;
    const auto* table = ReadTyrrakProjectData::_instance;
    const uint64_t stamp = table ? table->LoadStamp() : 0;
    const auto& levels = _save_data.Project_Level_list;
    // The levels are compared by value, so direct changes to the public _save_data are noticed as
    // well. The cache is mutable and has no lock.
    if (upData_ && upData_->gold == gold && upData_->table == stamp && upData_->levels == levels)
        return upData_->hint;
    const std::array<int, 3> hint = WorkOutUpData(gold);
    if (!upData_) upData_.emplace();
    upData_->gold = gold;
    upData_->table = stamp;
    upData_->levels = levels;
    upData_->hint = hint;
    return hint;
}

std::array<int, 3> TyrrakDataManage::WorkOutUpData(int64_t gold) const {
    std::array<int, 3> hint{0, 0, 0};
    bool haveCheapest = false;
    int64_t cheapest = 0;
    int chosen = 0;
    for (const auto& [id, level] : _save_data.Project_Level_list) {
        const auto* project = ReadTyrrakProjectData::_instance->GetDataByID(id);
        // Entry `level` is the price of the next level, so a list of five prices covers levels 0
        // to 4 and a project at level 5 is skipped.
        if (!project || static_cast<int>(project->_buff_gold.size()) <= level) continue;
        const int64_t cost = project->_buff_gold[static_cast<size_t>(level)];
        if (cost > gold) continue;
        ++hint[2];
        // On equal costs the later project wins. With 500 gold and next costs of 300 for 1001, 300
        // for 1004 and 900 for 1002, the hint is {2, 1004, 2}.
        if (!haveCheapest || cost <= cheapest) {
            haveCheapest = true;
            cheapest = cost;
            chosen = id;
        }
    }
    // When the cheapest upgrade costs 0, the first two entries stay 0 although the third still
    // counts it.
    if (haveCheapest && cheapest > 0) {
        hint[0] = 2;
        hint[1] = chosen;
    }
    return hint;
}

void TyrrakDataManage::SaveData() {
    // The ordered type is needed here: plain nlohmann::json would sort the project keys and lose
    // the order that ParseTyrrakSave reads back.
    const nlohmann::ordered_json json = _save_data;
    const std::string text = json.dump();
    WriteReadDJsonData::_instance->ForceSaveJson(text, kSaveFile);
    engine::Log::debug("SAVE DATA:" + text);
}
