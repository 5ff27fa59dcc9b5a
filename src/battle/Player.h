#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "battle/AutoAirShip.h"
#include "battle/Pawn.h"
#include "battle/StageDataStruct.h"
#include "data/ReadSkillData.h"
#include "engine/core/GameObject.h"

class ClickLaser;
class EnemyShip;

// The player's ship: its tap laser and long-press beam, the start and end of a battle, and the airship
// launchers. Its `Health` counts the hits it has taken in the current battle; it is never killed.
class Player : public Pawn {
public:
    static Player* instance;
    static constexpr float XuliPreTime = 0.5f;  // seconds held before the long-press gauge shows
    // How far from the ship an aim object for shots at it may lie (GetPlayerTarget).
    static constexpr float kTargetSpread = 2.5f;

    int FirstStageAllPlanes = 0;  // enemy ships that appeared during the approach
    int DestroyPlanes = 0;        // enemy ships destroyed, as the approach score counts them
    engine::ObjectHandle Shield;  // the object with the ship's force-field ShieldRipple; may be absent
    bool bGameOver = true;
    std::vector<EnemyShip*> planetShips;  // live enemy ships the player's side may target
    std::vector<AutoAirShip> curAutoShip;
    int AssaultOrders = 0;  // assault-order skills running; the launchers stay fast until the last ends
    bool bActiveChanganUI = false;
    float lasertt = 0;
    bool bChanganDown = false;
    ClickLaser* changanLaser = nullptr;
    // Development builds only: the A key skips the shields after a failed conquest.
    bool developerKeys = false;

    ~Player() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    void onKey(engine::Key key) override;

    // Lasers: 1 press, 2 release.
    void FilterTarget(int type);
    EnemyShip* GetTouchAirship(glm::vec3 pos, int offset) const;
    float AdjustDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser) override;
    void HitShield(glm::vec3 point);
    engine::GameObject* GetPlayerTarget();
    static bool IsPlayer(const engine::GameObject* go);
    // For state 2, removes the enemy ships out of view.
    void ChangeState(int state);

    // Battles
    void StartGame(int planetID, int lastPlanetID);
    void ComtinueGame(int planetID, const StageDataStruct& StageData);
    void GameOver(int code);
    void UpdataDestroyPlanes(int k);

    // Airship launchers: one per equipped airship row, each launching an airship every period of the row's
    // Frequency, up to five in flight.
    // Keeps the launchers of still-equipped rows, closes the others and opens one for each new row.
    void OpenAutoShip();
    // `loop`: repetitions of the timer, Tween::kEndless for ever.
    void ToPlanetAirShip(int kid, int loop);
    // Closes the launcher at index kid of curAutoShip with its airships.
    void CloseAutoShipById(int kid);
    void ClearCurAutoShip();
    std::vector<AutoAirShip>& GetcurAutoShip();
    // Every launch timer faster by the airship cool-down buff of this moment; then back to normal.
    void AirshipCDReduce();
    void ResetAirShipCD();

    // Fires a skill of this row: fills the row's damage buffs and starts the skill's own object.
    void UseSkill(SkillDataStruct& skillData);

private:
    AutoAirShip* LauncherOf(int id);
    void LaunchStep(int id);
    void BeginBattle();
    void LongPressStep(float deltaTime);
};
