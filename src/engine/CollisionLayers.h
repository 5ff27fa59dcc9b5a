#pragma once

#include <cstdint>

namespace engine {

// The battle's physics layers: each side's units and shots share a layer.
inline constexpr int kLayerAI = 9;       // the planet's inhabitants
inline constexpr int kLayerPlanet = 10;  // the planet's body and the units and shots of its side
inline constexpr int kLayerPlayer = 11;  // the player's ship and the units and shots of its side
inline constexpr int kLayerShield = 12;  // the planet's shield

// Masks of layers for queries: bit n stands for layer n.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t layerBit(int layer) {
    return 1u << layer;
}

// Whether colliders on these layers touch at all (contacts and triggers). Queries go by their masks alone.
bool layersCollide(int first, int second);

}  // namespace engine
