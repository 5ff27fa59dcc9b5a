/*
 * Works out, for each achievement type, the one row the player is currently on, and compares its
 * Count with a live figure read from the other managers. ForEachCurrent is the shared path: it
 * refreshes the cached rows through FindCurrent when they are stale, then feeds the list, the
 * red-point test and CheckAchievementComplete. Complete adds a claim, which makes the cache stale
 * and so moves that type on to its next row. Claims and announcement marks are kept in two lists,
 * each saved to its own file.
 */
#include "state/ReadAchievementManage.h"

#include <algorithm>

#include "data/ReadAchievementData.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "rewards/AchievementWindow.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/SaveLogged.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "state/WriteReadDJsonData.h"

ReadAchievementManage* ReadAchievementManage::_instance = nullptr;

namespace {

// A project without a saved level, or a missing project record, counts as level 0.
int ProjectLevel(int projectId) {
    if (!TyrrakDataManage::_instance) return 0;
    const int* level = TyrrakDataManage::_instance->_save_data.FindProject(projectId);
    return level ? *level : 0;
}

// The measured quantity of an achievement type.
int MeasuredValue(int type) {
    // Any of these managers may be absent; its quantities then read 0 instead of stopping the
    // check.
    const auto* airships = UnlockDFManager::_instance;
    const auto* skills = ReadSkillManage::_instance;
    const auto* counselors = ReadCounselorManage::_instance;
    switch (type) {
        // The owned airships: the tutorial's borrowed set does not count.
        case 1:
            return airships ? airships->UnlockedDFCount() : 0;
        case 2:
            return skills ? skills->UnlockedSkillCount() : 0;
        case 3:
            return counselors ? static_cast<int>(counselors->_counselor_data.size()) : 0;
        case 4:
            return LoadPassedPlanetRecord::_instance
                       ? static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size())
                       : 0;
        case 5:
            return ProjectLevel(1001);
        case 6:
            return ProjectLevel(1002);
        case 7:
            return ProjectLevel(1003);
        case 8:
            return airships ? airships->MaxDfLevel() : 0;
        case 9:
            return skills ? skills->MaxSkillLevel() : 0;
        case 10:
            return counselors ? counselors->MaxCounselorLevel() : 0;
        case 11:
            return airships ? airships->GoldenDFCount() : 0;
        case 12:
            return counselors ? counselors->GoldenCounselorCount() : 0;
        case 13:
            return skills ? skills->GoldenSkillCount() : 0;
        default:
            return 0;
    }
}

// The measured quantity of the type of an achievement's row; 0 without a row.
int MeasuredFor(const AchievementDataStruct* row) {
    return row ? MeasuredValue(row->Type) : 0;
}

// Dereferences the table without a test, so the table must exist before any method that reads rows
// is called. CheckAchievementComplete, which other managers trigger through CheckAchievements,
// tests for it first.
const ReadAchievementData& Table() {
    return *ReadAchievementData::_instance;
}

}  // namespace

ReadAchievementManage::~ReadAchievementManage() {
    // Clears the pointer only while it still names this object, so destroying an older instance
    // leaves a newer one registered.
    if (_instance == this) _instance = nullptr;
}

void ReadAchievementManage::created() {
    _instance = this;
    completeList.clear();
    currentList.clear();
}

void ReadAchievementManage::started() {
    LoadData();
}

void ReadAchievementManage::LoadData() {
    auto& saves = *WriteReadDJsonData::_instance;
    saves.LoadRecord(kCompleteFile, completeList);
    saves.LoadRecord(kCurrentFile, currentList);
}

void ReadAchievementManage::SaveData() {
    SaveLogged(kCompleteFile, completeList);
}

void ReadAchievementManage::SaveCurrentData() {
    SaveLogged(kCurrentFile, currentList);
}

// Staleness is judged by comparing the whole claim list, not by a flag, so a change to the public
// completeList is noticed whichever code made it. A visitor must not change the claims and start
// another pass: FindCurrent would clear the rows this loop is walking.
template <class Visit>
void ReadAchievementManage::ForEachCurrent(Visit&& visit) const {
    if (current_.table != Table().LoadStamp() || current_.claims != completeList) FindCurrent();
    for (const Current& current : current_.rows) visit(current);
}

// Reduces the claims to the highest id of each type, then takes the row after it. With ids 3 and 5
// claimed in one type, 5 is kept and GetNextID(5) names the current row; an unclaimed 4 would be
// passed over.
void ReadAchievementManage::FindCurrent() const {
    current_.table = Table().LoadStamp();
    current_.claims = completeList;
    current_.rows.clear();
    std::vector<std::pair<int, int>> highestClaimed;  // type and id
    // Claims are stored in the order they were made, which need not be the order of ids, so the
    // maximum is taken instead of the last entry.
    for (const int id : completeList) {
        const int type = Table().GetIdType(id);
        const auto claimed = std::ranges::find(highestClaimed, type, &std::pair<int, int>::first);
        if (claimed == highestClaimed.end())
            highestClaimed.emplace_back(type, id);
        else
            claimed->second = std::max(claimed->second, id);
    }
    Table().ForEachType([&](int type) {
        const auto claimed = std::ranges::find(highestClaimed, type, &std::pair<int, int>::first);
        const AchievementDataStruct* row = nullptr;
        // A type without a claim starts at its first row. When GetNextID gives -1 the chain is
        // finished, row stays null and the type has no current achievement.
        if (claimed == highestClaimed.end())
            row = Table().GetFirstTypeData(type);
        else if (const int next = Table().GetNextID(claimed->second); next != -1)
            row = Table().GetData(next);
        // Both pointers are kept because the row reached through the chain and the row found by
        // its id can differ if the table repeats an id.
        if (row) current_.rows.push_back({row, Table().GetData(row->ID)});
    });
}

// The pointers refer to the table's own rows, not to copies. Finished types are left out, so the
// list can be shorter than the number of types.
std::vector<const AchievementDataStruct*> ReadAchievementManage::GetCurrentAchievementList() const {
    std::vector<const AchievementDataStruct*> current;
    ForEachCurrent([&](const Current& each) { current.push_back(each.row); });
    return current;
}

int ReadAchievementManage::GetCurrentNum(int id) const {
    return MeasuredFor(Table().GetData(id));
}

int ReadAchievementManage::CheckState(int id) const {
    return StateOf(id, Table().GetData(id));
}

// The claim is tested first, so a claimed achievement stays at 2 even if its quantity later falls.
// With a Count of 10, a measured 10 gives 1 and a measured 9 gives 0.
int ReadAchievementManage::StateOf(int id, const AchievementDataStruct* idRow) const {
    if (IsComplete(id)) return 2;
    return idRow && MeasuredFor(idRow) >= idRow->Count ? 1 : 0;
}

// ForEachCurrent cannot stop early, but the short circuit spares the measuring once one reached
// row has been found.
bool ReadAchievementManage::HaveAchievementCanGet() const {
    bool reached = false;
    ForEachCurrent([&](const Current& current) {
        reached = reached || StateOf(current.row->ID, current.idRow) == 1;
    });
    return reached;
}

// An id in currentList has three states: absent (not seen yet), false (seen but not reached) and
// true (announced). The marks are what keep an achievement from being announced at every check.
void ReadAchievementManage::CheckAchievementComplete() {
    if (!ReadAchievementData::_instance) return;
    auto* toast = AchievementWindow::_instace;
    std::vector<int> reached;
    bool changed = false;
    ForEachCurrent([&](const Current& current) {
        const AchievementDataStruct* row = current.row;
        const auto seen = currentList.find(row->ID);
        if (MeasuredFor(current.idRow) < row->Count) {
            // Only an unseen id is written here. A mark already true is left alone, so a quantity
            // that drops below Count and rises again is not announced a second time.
            if (seen == currentList.end()) {
                currentList.emplace(row->ID, false);
                changed = true;
            }
        } else if ((seen == currentList.end() || !seen->second) && toast) {
            currentList[row->ID] = true;
            reached.push_back(row->ID);
            changed = true;
        }
    });
    // The marks are written once after the pass, and before the toast opens, so a stop while it is
    // showing does not bring the same announcement back. The list is non-empty only when the toast
    // exists, which makes the call below valid.
    if (changed) SaveCurrentData();
    if (!reached.empty()) toast->ShowWindow(reached);
}

// Records the claim but pays no reward; paying is left to the caller, which should go by the
// returned value. A claimed or unknown id is refused silently, an unreached one with a warning.
bool ReadAchievementManage::Complete(int id) {
    if (IsComplete(id) || !Table().GetData(id)) return false;
    if (CheckState(id) != 1) {
        engine::Log::warning("achievement " + std::to_string(id) + " is not reached; not claimed");
        return false;
    }
    // Growing the list is also what makes ForEachCurrent look for the type's next row on its next
    // pass.
    completeList.push_back(id);
    SaveData();
    if (SDKFuc::instance)
        SDKFuc::instance->LogEvent("CompleteAchievement", {{"CompleteAchievement", std::to_string(id)}});
    return true;
}

bool ReadAchievementManage::IsComplete(int id) const {
    return std::ranges::find(completeList, id) != completeList.end();
}

// Keeps the claim order and skips ids the table no longer has, so the result can be shorter than
// completeList.
std::vector<const AchievementDataStruct*> ReadAchievementManage::GetCompleteAchievementList() const {
    std::vector<const AchievementDataStruct*> rows;
    for (const int id : completeList)
        if (const auto* row = Table().GetData(id)) rows.push_back(row);
    return rows;
}

// Can be called at any time, as it does nothing until the manager has been created.
void CheckAchievements() {
    if (ReadAchievementManage::_instance) ReadAchievementManage::_instance->CheckAchievementComplete();
}
