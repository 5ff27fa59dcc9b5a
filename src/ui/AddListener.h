#pragma once

#include "data/DataStruct.h"
#include "engine/core/Component.h"

// The main screen's entry for the battle skill bar's presses.
class AddListener : public engine::Component {
public:
    static AddListener* _instance;

    ~AddListener() override;
    void created() override;

    // Fires the player's skill of this kind at its saved level and, with `inCD`, starts its cool-down now;
    // then saves the skill records. A kind without a record or a row fires nothing.
    void UseSkillByType(DataStruct::Skill_Type type, bool inCD);
    // Opens the upgrade screen on a tab: 1 title ranks, 2 skills, 3 missiles, 4 counselors; ignored while
    // the tutorial locks the buttons.
    void onUpGradeLayer(int tab);
};
