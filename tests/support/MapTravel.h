#pragma once

#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "galaxy/GalaxyUIItem.h"

namespace testing_support {

// Waits (up to 15 s) until the open conquest map takes taps, going on to the next galaxy when the map
// offers it, taps the planet, waits for its close-up and presses its conquer button. False when any step
// is refused.
inline bool TravelTo(engine::Engine& engine, int planetID) {
    Galaxy3D* map = Galaxy3D::_instance;
    if (!map || !GalaxyManager::_instance) return false;
    for (int i = 0; i < 150 && !map->CanTapPlanet(); ++i) {
        if (auto* next = engine::componentOf<engine::Button>(map->nextGalaxyBtn)) next->click();
        engine.runFor(0.1);
    }
    GalaxyUIItem* item = GalaxyManager::_instance->GetPlanetGO(planetID);
    auto* tap = item ? engine::componentOf<engine::Button>(item->ItemBtn) : nullptr;
    if (!tap || !tap->click()) return false;
    engine.runFor(Galaxy3D::kZoomTime + Galaxy3D::kLayerReady + 0.05);
    auto* conquer = engine::componentOf<engine::Button>(map->conquerBtn);
    return map->planetLayerReady() && map->planentID == planetID && conquer && conquer->click();
}

}  // namespace testing_support
