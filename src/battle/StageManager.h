#pragma once

#include "battle/Stage_Type.h"
#include "engine/Component.h"

// The stage display of the battle; other components read the stage of the fight from `state`.
class StageManager : public engine::Component {
public:
    static StageManager* _instance;

    Stage_Type state = Stage_Type::Distance;

    ~StageManager() override;
    void created() override;

    void SetStage(Stage_Type type);
    void ShowJumpBtn();
    void ShowStageTxt(int type);
    void SaveStageData();
};
