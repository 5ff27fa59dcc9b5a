#pragma once

#include <cstdint>

#include "engine/physics/CollisionLayers.h"

// The physics layers of the two sides, and the masks their rays and overlap tests use.
struct GLayer {
    static constexpr int AI = engine::kLayerAI;          // the planet's inhabitants
    static constexpr int Planet = engine::kLayerPlanet;  // the planet and every unit and shot of its side
    static constexpr int Player = engine::kLayerPlayer;  // the player's ship and every unit and shot of its side
    static constexpr int Shield = engine::kLayerShield;  // the planet's shield

    // What the player's side hits: the planet and its shield.
    static constexpr uint32_t PlayerSideTargets = engine::layerBit(Planet) | engine::layerBit(Shield);  // 5120
    // What the planet's side hits: the player's side.
    static constexpr uint32_t PlanetSideTargets = engine::layerBit(Player);  // 2048
    static constexpr uint32_t Inhabitants = engine::layerBit(AI);            // 512
};
