#pragma once

#include "battle/EnemyShip.h"
#include "data/ReadAirshipData.h"
#include "engine/animation/Tween.h"

// A ship crossing the view once along a curve; shot down it pays gold and, as a transport ship, drops a
// chest. It is a target while it flies and goes at the end of its path.
class Transporter : public EnemyShip {
public:
    static constexpr int TransportType = 6;
    static constexpr float Speed = 2.0f;

    AirShipDataStruct data;
    engine::Tween Move;  // the crossing flight
    bool bKill = false;  // killed; set at creation, the ship cannot die until it is cleared

    // The row and its strength; the ship takes the physics layer of `user`.
    void InitAirShip(const AirShipDataStruct& indata, engine::GameObject* user);
    void started() override;
    void KilledBy(int DamageType, engine::GameObject* DamageCauser) override;

    // The transport tutorial has not begun yet.
    bool IsInGuide() const;

    // The chest a transport ship of `row` drops, 0 for none. `keylessToday` is the number of key-less
    // debris chests received today, `keyedOwned` the number of owned debris chests that hold a key; each
    // kind stops dropping at its limit.
    static int PickChest(const AirShipDataStruct& row, int keylessToday, int keyedOwned);
};
