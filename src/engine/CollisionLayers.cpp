#include "engine/CollisionLayers.h"

#include <array>

namespace engine {
namespace {

struct LayerRule {
    int first;
    int second;
    bool collide;
};

// Every pair of the battle's layers. Pairs with any other layer collide.
constexpr LayerRule kRules[] = {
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
const std::array<uint32_t, 32>& matrix() {
    static const std::array<uint32_t, 32> rows = [] {
        std::array<uint32_t, 32> table;
        table.fill(kAllLayers);
        for (const LayerRule& rule : kRules) {
            if (rule.collide) continue;
            table[rule.first] &= ~layerBit(rule.second);
            table[rule.second] &= ~layerBit(rule.first);
        }
        return table;
    }();
    return rows;
}

}  // namespace

bool layersCollide(int first, int second) {
    if (first < 0 || first >= 32 || second < 0 || second >= 32) return true;
    return (matrix()[first] & layerBit(second)) != 0;
}

}  // namespace engine
