/*
 * Checks the map positions that GalaxyLayout loads, once from the shipped assets and once from
 * assets that give no usable layout. The first test takes galaxies and planet ids from the planet
 * data singleton, which the startup scene and one tick have to set up first, then looks each id up
 * in the layout.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "data/PlanentDataMaganer.h"
#include "engine/core/Engine.h"
#include "galaxy/GalaxyLayout.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

namespace {

// Every planet of the shipped table has its own place on its galaxy's canvas, and its orbit starts there.
TEST(GalaxyLayout, EveryShippedPlanetHasAPlaceInItsGalaxy) {
    testing_support::TestEngine game{{.assetsDir = testing_support::shippedAssets()}};
    BuildStartupScene(game.engine());
    game.engine().tick(1.0 / 60);
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    ASSERT_FALSE(planets.GetAllData().empty());
    const GalaxyLayout layout = GalaxyLayout::Load(game.engine().resources());
    for (const int galaxy : planets.GetAllGalaxy()) {
        const auto ids = planets.GetPlanetIDsByGalaxyID(galaxy);
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i]);
            const PlanetPlace* place = layout.Find(galaxy, ids[i]);
            ASSERT_TRUE(place);
            EXPECT_LE(glm::abs(place->position.x), 1024.0f);
            EXPECT_LE(glm::abs(place->position.y), 1024.0f);
            ASSERT_FALSE(place->orbit.empty());
            EXPECT_EQ(place->orbit.front(), place->position);
            // Comparing with the earlier ids alone covers each pair once, and those ids have
            // already passed the null check above, so Find can be dereferenced here.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(glm::distance(place->position, layout.Find(galaxy, ids[j])->position), 100.0f)
                    << "overlaps " << ids[j];
        }
    }
}

TEST(GalaxyLayout, AMissingOrBrokenLayoutPlacesNothing) {
    // Empty text writes no layout file at all; the other text names planet 1001 but gives it no x
    // or y.
    for (const char* text : {"", "{\"1\": [{\"id\": 1001}]}"}) {
        SCOPED_TRACE(text);
        testing_support::TestEngine game;
        if (*text) game.writeAsset("Json/GalaxyLayout.json", text);
        const GalaxyLayout layout = GalaxyLayout::Load(game.engine().resources());
        EXPECT_EQ(layout.Find(1, 1001), nullptr);
    }
}

}  // namespace
