#pragma once

#include <array>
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

namespace layer_rules {

struct LayerRule {
    int first;
    int second;
    bool collide;
};

// Every pair of the battle's layers. Pairs with any other layer collide.
inline constexpr LayerRule kRules[] = {
    // Two hundred inhabitants crowd the surface and walk through one another.
    {kLayerAI, kLayerAI, false},
    // The inhabitants stand on the planet's body, pulled to its centre.
    {kLayerAI, kLayerPlanet, true},
    // The player's shots fly past the inhabitants to the planet; blasts fling them by an overlap query.
    {kLayerAI, kLayerPlayer, false},
    // The inhabitants live inside the shield.
    {kLayerAI, kLayerShield, false},
    // A unit cannot strike its own side.
    {kLayerPlanet, kLayerPlanet, false},
    // The two sides strike each other.
    {kLayerPlanet, kLayerPlayer, true},
    // The planet's ships and shots leave through their own shield.
    {kLayerPlanet, kLayerShield, false},
    // A unit cannot strike its own side.
    {kLayerPlayer, kLayerPlayer, false},
    // The player's shots break on the planet's shield.
    {kLayerPlayer, kLayerShield, true},
    // There is one shield.
    {kLayerShield, kLayerShield, false},
};

// Bit n of row m: layers m and n collide.
constexpr std::array<uint32_t, 32> matrix() {
    std::array<uint32_t, 32> rows{};
    rows.fill(kAllLayers);
    for (const LayerRule& rule : kRules) {
        if (rule.collide) continue;
        rows[rule.first] &= ~layerBit(rule.second);
        rows[rule.second] &= ~layerBit(rule.first);
    }
    return rows;
}

inline constexpr std::array<uint32_t, 32> kMatrix = matrix();

}  // namespace layer_rules

// Whether colliders on these layers touch at all (contacts and triggers). Queries go by their masks alone.
constexpr bool layersCollide(int first, int second) {
    if (first < 0 || first >= 32 || second < 0 || second >= 32) return true;
    return (layer_rules::kMatrix[first] & layerBit(second)) != 0;
}

}  // namespace engine
