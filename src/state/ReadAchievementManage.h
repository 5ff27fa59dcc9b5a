#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

struct AchievementDataStruct;

// The player's achievements: one chain per type of the achievement table, whose current achievement is
// the one after the highest claimed; measures the player's progress for it, announces it once when it is
// reached, and records claims.
class ReadAchievementManage : public engine::Component {
public:
    static constexpr const char* kCompleteFile = "CompleteAchievement.json";
    static constexpr const char* kCurrentFile = "CurrentAchievement.json";
    static ReadAchievementManage* _instance;

    std::vector<int> completeList;    // claimed ids, in claim order
    std::map<int, bool> currentList;  // current ids seen: true once reached and announced

    ~ReadAchievementManage() override;
    void created() override;
    void started() override;

    void LoadData();
    void SaveData();
    void SaveCurrentData();

    // Re-measures the current achievements and hands the newly reached ones to the achievement toast. While
    // there is no toast, a reached achievement is not marked announced, so a later check announces it.
    void CheckAchievementComplete();
    std::vector<const AchievementDataStruct*> GetCurrentAchievementList() const;
    // The player's value for the type of achievement `id`; 0 for an id not in the table.
    int GetCurrentNum(int id) const;
    // 2 claimed, 1 reached, 0 otherwise (also for an id not in the table).
    int CheckState(int id) const;
    bool HaveAchievementCanGet() const;
    // Records the claim of a reached achievement; a claimed one, one not reached and an id not in the table
    // change nothing. True when recorded.
    bool Complete(int id);
    bool IsComplete(int id) const;
    std::vector<const AchievementDataStruct*> GetCompleteAchievementList() const;

private:
    // A type's current achievement, and the table's first row with its id, which its state is read from.
    struct Current {
        const AchievementDataStruct* row;
        const AchievementDataStruct* idRow;
    };
    // Calls `visit(current)` for each type's current achievement, in the table's order of types. They are
    // found again only when the claims or the table's rows changed (the red-point check runs every frame).
    template <class Visit>
    void ForEachCurrent(Visit&& visit) const;
    void FindCurrent() const;
    // CheckState of `id`, whose first row in the table is `idRow`.
    int StateOf(int id, const AchievementDataStruct* idRow) const;

    // Each type's current achievement, and the claims and the reading of the table they were found for.
    struct CurrentRows {
        std::vector<Current> rows;
        std::vector<int> claims;
        uint64_t table = 0;
    };
    mutable CurrentRows current_;
};

// The achievement check after a change that can move a measured quantity, once the record exists.
void CheckAchievements();
