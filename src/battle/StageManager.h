#pragma once

#include <optional>
#include <string>

#include "battle/StageDataStruct.h"
#include "battle/Stage_Type.h"
#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlanetView;

// The stage display of the battle: one bar group per stage, the conquest countdown, the skip-shield
// button and the stage caption; it switches the battle's side panels by stage and autosaves the fight.
// Other components read the stage of the fight from `state`. The scene builder wires the widgets.
class StageManager : public engine::Component {
public:
    // The whole value and maximum a bar's "value/maximum" text shows.
    struct BarFigures {
        float value = 0, maximum = 0;
    };

    static StageManager* _instance;

    Stage_Type state = Stage_Type::Distance;  // Null once it has first become active
    engine::ObjectHandle jumpStageBtn;        // the skip-shield button
    engine::ObjectHandle txtJumpStage;        // Text: its caption
    engine::ObjectHandle text;                // Text: the stage caption
    // The approach group: bar (Image), percentage and title (Text).
    engine::ObjectHandle distanceGO, distanceImg, distanceTxt, distanceI18nTxt;
    float distanceMaxNum = 0, distanceCurNum = 0;  // the maximum and value last shown
    engine::ObjectHandle distanceTip_cn, distanceTip_us;
    // The shield group: bar, trailing background bar (Image), layers left, points and title (Text).
    engine::ObjectHandle shieldGO, shieldImg, shieldImgBg, shieldLevelTxt, shieldTxt, shieldI18nTxt;
    float shieldMaxNum = 0, shieldCurNum = 0;
    engine::ObjectHandle shieldTip_cn, shieldTip_us;
    // The hull group: its small timer bar, hull bar, trailing background bar, timer bar (Image), the
    // countdown next to the small bar, hull points and title (Text).
    engine::ObjectHandle soldierGO, soldierSmallBarGO;
    engine::ObjectHandle soldierImg, soldierImgBg, soldierSmallImg;
    engine::ObjectHandle countDownTime;
    engine::ObjectHandle soldierTxt, soldierI18nTxt;
    float soldierMaxNum = 0, soldierCurNum = 0;
    float soldierMax = 0, reSoldier = 0;  // the refill timer last shown
    float lastTimeMax = 0, lastTime = 0;  // the conquest limit and elapsed time last shown
    engine::ObjectHandle soldierTip_cn, soldierTip_us;
    float saveTime = 1;              // seconds between saves
    float recordSaveTime = 0;        // seconds since the last save
    bool isShowAutoMissile = false;  // the automatic-missile list has been opened in this battle

    ~StageManager() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    void SetStage(Stage_Type type);
    void ShowJumpBtn();
    // 1 conquest with shields, 2 Soldier, 3 conquest timed out: the caption is the same.
    void ShowStageTxt(int type);
    void SaveStageData();

    void RefreshDistance();
    void RefreshShield();
    void RefreshSoldier();
    void RefreshSmallSoldier();

private:
    void ShowLanguageTips();
    void SetCaptions();
    void StartCountDownBlink();

    engine::Tween shieldTrail_;
    engine::Tween soldierTrail_;
    // The figures each text was last made from.
    std::optional<BarFigures> shieldShown_;  // the points
    std::optional<BarFigures> soldierShown_;
    std::optional<float> distanceShown_;  // the share of the way flown
    std::optional<int> shieldLevelShown_;
    std::optional<float> countDownShown_;        // the seconds shown
    std::optional<StageDataStruct> savedStage_;  // the record last saved and its text
    std::string savedStageText_;
};
