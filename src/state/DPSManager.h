#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// One hit on the planet in the current rate's rolling sum.
struct TempDps {
    int id = 0;             // running number, from 1
    float targetNum = 0;    // the hit's damage
    float curNum = 0;       // what it adds to the rolling sum now
    float time = 0;         // age in seconds
    double recordedAt = 0;  // game time of the hit; the age is measured from it
};

// The battle's damage-rate display: the equipped airships' damage per second and the current rate (the
// airship rate plus the hits just taken) in the shield and hull stages, and in the approach flight the
// ships destroyed, the hits taken and the kill combo.
class DPSManager : public engine::Component {
public:
    static DPSManager* _instance;

    engine::ObjectHandle DpsGO;       // the damage-rate panel
    engine::ObjectHandle AtkGO;       // the approach-flight panel
    engine::ObjectHandle curDpsTxt;   // Text: caption of the current rate
    engine::ObjectHandle airDpsTxt;   // Text: caption of the airship rate
    engine::ObjectHandle curDps;      // Text
    engine::ObjectHandle airDps;      // Text
    engine::ObjectHandle killNum;     // Text: ships destroyed
    engine::ObjectHandle injuredNum;  // Text: hits taken

    float curDpsNum = 0;               // the airship rate, the base of the current rate
    float airDpsNum = 0;               // the airship rate last shown
    std::vector<TempDps> tempDpsList;  // oldest first
    int addDpsCount = 0;
    float killCount = 0;
    float lastKillCount = 0;
    float injureCount = 0;
    int doubleHit = 0;  // the kill combo
    float doubleHitTime = 2;
    float curDoubleHit = 0;  // time left in the combo window
    bool isComputeDoubleHit = false;
    float dpsTime = 0.5f;  // refresh period of the current rate
    float curDpsTime = 0;

    ~DPSManager() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // Records a hit on the planet.
    void AddCurDps(float addDps);
    // Shows the equipped airships' rate again, after an upgrade.
    void UpdateAirDps();
    // A rise counts up over 0.4 s; a fall shows at once.
    void SetAirDps(float dps);
    void SetCurBaseDps(float dps);
    // 0 hides both panels; 1 switches to the approach panel, 2 to the damage-rate panel.
    void switchState(int state);
    void SetI18n();
    void RefreshCurDps();
    void RefreshAtk();
    void BreakDoubleHit();
    // Ages the samples by the game time since their hits and drops those past the fade.
    void ChangeTempDpsList();

private:
    // The sum of the first `summedSamples_` samples' figures, oldest first, as RefreshCurDps adds them:
    // hits only add samples at the end, so the next sum goes on from it. Aging changes every figure and
    // starts it again from none.
    float keptSum_ = 0;
    size_t summedSamples_ = 0;
};
