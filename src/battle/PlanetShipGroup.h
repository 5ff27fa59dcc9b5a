#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A fleet crossing the view from one side to the other, on the fleet template's root. Each slot of the
// template (every object after the root, depth first) whose local scale x is a ship size (1 small, 2
// middle, 3 large) takes a ship of that size from the planet's fleet lists, up to ShipNum ships. The fleet
// builds itself when it first becomes active and is removed at the end of its path or when the planet dies.
class PlanetShipGroup : public engine::Component {
public:
    static constexpr float MoveSpeed = 1.35f;

    std::vector<engine::ObjectHandle> allChild;  // root first, depth first
    int ShipNum = 0;

    // Sets the number of ships and takes the physics layer of `user`; the fleet builds when it starts.
    void InitAirShip(int shipNum, engine::GameObject* user);

    void started() override;
    void update(float deltaTime) override;

private:
    // Fills the slots; `rightToLeft` turns the ships' health bars to face the view.
    void FillSlots(bool rightToLeft);
};
