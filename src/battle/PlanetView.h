#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/AutoAirShip.h"
#include "battle/Pawn.h"
#include "battle/StageDataStruct.h"
#include "battle/Stage_Type.h"
#include "data/DataStruct.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadBuffData.h"
#include "engine/animation/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

class Alien;

// The planet under attack: its damage intake through the shield layers and the hull, its inhabitants, the
// points weapons aim at, and the stages of the fight.
class PlanetView : public Pawn {
public:
    static PlanetView* _Instance;
    static constexpr float ShiledRadius = 7.5f;

    glm::vec3 TargetPoint{0.0f};
    std::string CurrentPlanetSkinID;
    bool isAniFinish = false;  // the kill animation has ended: every remaining inhabitant is flung
    bool Is_Game_Over = false;
    int LastPlanetID = 1001;
    engine::ObjectHandle Mesh;          // the planet model, child "Mesh"
    engine::ObjectHandle Shield;        // the shield sphere
    engine::ObjectHandle FirstEndPS;    // the approach effect
    engine::ObjectHandle ShieldScript;  // the object with the shield's ShieldRipple
    float curDistanceMax = 240;
    float curDistance = 240;
    int ShieldLevelMax = 0;
    int ShieldLevel = 0;
    float ShieldPointMax = 0;
    float ShieldPoint = 0;
    float reShieldPointTime = 0;
    float reShieldPoint = 0;
    float oriRadius = 0;
    float LastStageTimeMax = 0;  // conquest time limit, seconds; <= 0 none
    float LastStageTime = 0;
    int PersonNum = 0;
    bool bGod = false;
    bool bNewGuide = false;
    std::vector<BUFFDataStruct> bufflist;  // buff-table rows acting on the planet
    const DynamicPlanentDataStruct* data = &PlanentDataMaganer::kNoPlanet;
    float shieldStatic = 0;  // the shield material's "_Static"
    Stage_Type CurStage = Stage_Type::Null;
    engine::Tween Flytween;
    engine::ObjectHandle GuidePlane;
    int FlyFightStage = 0;
    int FirstShipState = 0;
    const PlanetRes* localdata = nullptr;  // the current wave's template row
    float tdamage = 0;
    int FailedCount = 0;
    std::array<engine::Tween, 2> Stagetween;  // [1] the conquest timer
    engine::ObjectHandle efshieldopen;
    int curPersons = 0;
    const engine::Template* alienprefab = nullptr;
    float alienheight = 0;
    std::vector<Alien*> aliens;
    bool bActiveHideAlien = true;
    float alienLine = 1;
    std::vector<AutoAirShip> curAutoShip;

    ~PlanetView() override;
    void created() override;
    void update(float deltaTime) override;

    // Damage intake
    void TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                    const std::vector<float>& custom) override;
    float AdjustDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser) override;
    void AdjustShield(float DamageAmount);
    void HitBy(int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
               const std::vector<float>& custom) override;
    void KilledBy(int DamageType, engine::GameObject* DamageCauser) override;
    const BUFFDataStruct* GetBuffDataByType(DataStruct::Buff_Type type) const;
    void SpawnPeoples();
    void FlyAline();
    void HitFlyAllAline();
    void ScalePlanet();
    void HitShield(glm::vec3 point);
    bool IsPlanetView(const engine::GameObject* go) const;
    void UpdataHealth(float hp);
    void SetNewGuide(bool bgod);
    void RemoveAlien(const Alien* alien);

    // Aim points (world positions)
    engine::GameObject* GetPlanetTarget(float inangle);
    glm::vec3 GetPlanetVec(float radius, float angle) const;
    glm::vec3 GetPlanetVec2(float radius, glm::vec3 eulerAngles) const;
    glm::vec3 UpdateDF_TargetPosition();

    // Stages
    void InitPlanet(int PlanetID, int LastID);
    void ReloadPlanet(int PlanetID, const StageDataStruct& stageData);
    void ChangeState();
    void ReadyOverStage();
    void OverStage();
    // A rescue craft of the landing numbered `rescue` has landed: the refill of that failure, once.
    void ReFullState(int rescue);
    // A rescue landing is on its way and has not refilled the planet yet.
    bool RescueLandingDue() const { return rescueLanding_ != 0; }
    void SetCurStage(Stage_Type stage);
    void ChangeMesh(int id);
    void NewGuide();
    void AnimNextPlanet();

    // Spawners
    // Starts the spawners and the player's airship launchers, or the transport tutorial in their place.
    void OpenAutoShip();
    // One spawner of the kind (0 transports, 1 fleets, 3 warships, 4 airships) at its row's period.
    void Spawn2SShips(int type);
    void ClearAutoShips();
    // One step of the approach waves' schedule.
    void ToPlayerShips3();
    void ReRandFiretStageFight();
    // A decoy ship flying from behind the planet out of the view.
    void FirstStageShipGO();
    engine::Tween FindTweenByType(int type) const;

private:
    // What one spawner sends at the end of its period.
    void SpawnerStep(int type);
    // The tutorial's transport ship in place of the spawners; false when it cannot come.
    bool StartTransportTutorial();
    void FirstStageAnim();
    void ConquestFailed();
    void SetFailedCount(int count);
    void StopPlanetTimers();

    // Stage flow helpers
    // A point `forward` units ahead of the camera rig along the world forward axis, `down` below it.
    glm::vec3 RigPoint(float forward, float down = 0.0f) const;
    // Layers without strength count as broken; the shield sphere shows while a layer remains.
    void ShowShieldLayers();
    void StartApproachWaves();
    // The tutorial's guide ship in place of the first wave; false when it is not needed or cannot come.
    bool SendGuideShip();
    void StopApproachWaves();
    void EndApproachMove();
    // The conquest stage itself, whatever the stage before.
    void BeginConquest();
    void FinishRefill();

    engine::Sequence lastPlanetExit_;  // the previous planet's model leaving the view
    engine::ObjectHandle lastPlanetCopy_;
    engine::Tween waveClock_;        // the decoys every 3 s of the approach
    float waveTime_ = -1;            // seconds of the approach's waves; below 0 once they have stopped
    bool guideShipWaiting_ = false;  // the approach waits for the guide ship's tutorial step
    int rescueLanding_ = 0;          // the rescue landing the refill waits for; 0 none
    int rescues_ = 0;                // rescue landings started by this planet
    engine::Tween refillTween_;
    engine::ObjectHandle transportGuide_;    // the transport tutorial's ship
    bool transportTutorialWaiting_ = false;  // the spawners wait for the transport tutorial's step
};
