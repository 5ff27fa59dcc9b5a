// Fleets: slots filled by size up to the number of ships, the crossing path, and the fleet's end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EnemyRange.h"
#include "battle/MainCamera.h"
#include "battle/PlanetShipGroup.h"
#include "engine/core/Engine.h"

namespace {

using enemy_range::EnemyRange;

// The planet's fleet lists: the airship 11 for small slots, 12 for middle and 13 for large ones.
DynamicPlanentDataStruct FleetPlanet() {
    // Each list holds a single airship, so the id found in a slot shows without doubt which list
    // it was drawn from.
    DynamicPlanentDataStruct planet;
    planet.ID = 1001;
    planet.SmallAirship = {{11, 1}};
    planet.MiddleAirship = {{12, 1}};
    planet.LargeAirship = {{13, 1}};
    return planet;
}

// An enemy range with a fleet already filled. The row is a member because the planet keeps a
// pointer to it for as long as the range is in use.
struct FleetRange : EnemyRange {
    DynamicPlanentDataStruct row = FleetPlanet();
    PlanetShipGroup* fleet = nullptr;

    // The planet gets its row before InitAirShip, which is handed the planet and fills the slots
    // from the row's lists.
    explicit FleetRange(int shipNum) {
        planet->data = &row;
        engine::GameObject* root = engine().instantiate("Prefab/GroupNode/Fleet", glm::vec3(0.0f));
        fleet = &root->addComponent<PlanetShipGroup>();
        fleet->InitAirShip(shipNum, planetObject);
    }
    // The name must be one of the fleet's children, as the result is dereferenced unchecked.
    engine::GameObject& slot(const char* name) const { return *fleet->gameObject().findChild(name); }
    // The airship id of the slot's ship; 0 for an empty slot.
    int shipIn(const char* name) const {
        const auto& children = slot(name).children();
        // Looks only at the slot's first child, which must carry a PlanetShip.
        return children.empty() ? 0 : children.front()->getComponent<PlanetShip>()->data.ID;
    }
};

TEST(PlanetShipGroup, SlotsTakeAShipOfTheirScaleSizeInOrderUpToTheNumberOfShipsAndOddSizesStayEmpty) {
    struct Case {
        const char* name;
        int shipNum;
        std::map<std::string, int> ships;  // slot name -> airship id, 0 empty
        float largeScale;                  // the slot Large's scale after the build
    };
    // The slots are taken in the order Small, Middle, Large. With 10 ships all three are filled
    // and the rest find no place; with 2, Large stays empty. Its scale tells the same story: it is
    // 3 in the model and becomes 1 only once the slot is filled.
    const Case cases[] = {
        {"more ships than slots: every slot of a size",
         10,
         {{"Small", 11}, {"Middle", 12}, {"Large", 13}, {"None", 0}, {"Huge", 0}},
         1},
        {"two ships: the first two slots", 2, {{"Small", 11}, {"Middle", 12}, {"Large", 0}}, 3},
        {"no ships", 0, {{"Small", 0}, {"Middle", 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FleetRange range(c.shipNum);
        range.run(engine::Engine::kHeadlessStep);
        // The list starts with the fleet's own root, so six entries mean the root and five others.
        EXPECT_EQ(range.fleet->allChild.size(), 6u);
        EXPECT_EQ(range.fleet->allChild.front().get(), &range.fleet->gameObject());
        size_t ships = 0;
        for (const auto& [slot, id] : c.ships) {
            EXPECT_EQ(range.shipIn(slot.c_str()), id) << slot;
            if (id != 0) ++ships;
        }
        // The count comes from the expected table, so a ship in a slot the case does not name
        // would also fail here.
        EXPECT_EQ(range.player->planetShips.size(), ships);
        for (const EnemyShip* ship : range.player->planetShips) {
            // The cast holds because the ships listed here all come from the fleet, which makes
            // them as PlanetShip.
            const auto* attacker = static_cast<const PlanetShip*>(ship);
            EXPECT_EQ(attacker->Atkmodle, 0) << "rides with the fleet";
            EXPECT_FALSE(attacker->tween.isActive());
        }
        EXPECT_EQ(range.slot("Small").transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(range.slot("Large").transform().localScale(), glm::vec3(c.largeScale));
    }
}

// The two draws sit on either side of the limit: 0.5 still goes from left to right, 0.51 already
// the other way.
TEST(PlanetShipGroup, TheFleetCrossesFromTheSideItsDrawPicksWithItsShipsBarsFacingTheView) {
    struct Case {
        const char* name;
        float draw;
        bool fromLeft;
    };
    for (const Case& c : {Case{"a draw of 0.5: left to right", 0.5f, true},
                          Case{"a draw above 0.5: right to left", 0.51f, false}}) {
        SCOPED_TRACE(c.name);
        // The fleet is built before the draws are pushed, so choosing its ships uses none of them
        // and they are left for the path.
        FleetRange range(3);
        // Depth 20, both sides 0.2 down from the top, the middle point on the line between them.
        for (const float draw : {0.0f, 0.0f, 0.0f, 0.0f, c.draw}) range.t.random().pushFloat(draw);
        const auto corners = MainCamera::instance->GetCorners(20);
        // The path's ends lie 5 units beyond the view's edges, so the fleet enters and leaves out
        // of sight.
        const glm::vec3 left = glm::mix(corners[0], corners[2], 0.2f) + glm::vec3(-5, 0, 0);
        const glm::vec3 right = glm::mix(corners[1], corners[3], 0.2f) + glm::vec3(5, 0, 0);
        const glm::vec3 start = c.fromLeft ? left : right;
        const glm::vec3 end = c.fromLeft ? right : left;
        // A handle, unlike the fleet pointer, can still be asked about after the object is gone.
        const engine::ObjectHandle fleet = range.fleet->gameObject().handle();

        range.run(engine::Engine::kHeadlessStep);
        // The tolerance allows for the little way the fleet may already have moved in its first
        // step.
        EXPECT_LT(glm::distance(fleet->transform().position(), start), 0.05f);
        range.run(1);
        for (const EnemyShip* ship : range.player->planetShips) {
            const glm::vec3 facing = ship->HP->transform().forward();
            EXPECT_LT(glm::distance(facing, glm::vec3(0, 0, 1)), 1e-4f);
        }
        const double crossing = glm::distance(start, end) / PlanetShipGroup::MoveSpeed;
        // One second and a step have passed, so this stops about 0.1 s before the end, close to it
        // but still flying. The 0.2 s that follow carry the fleet past the end, where it must
        // remove itself and its ships.
        range.run(crossing - 1.1);
        ASSERT_TRUE(fleet);
        EXPECT_LT(glm::distance(fleet->transform().position(), end), 0.2f);
        range.run(0.2);
        EXPECT_FALSE(fleet) << "removed at the end of its path";
        EXPECT_TRUE(range.player->planetShips.empty());
    }
}

TEST(PlanetShipGroup, TheFleetGoesWithItsShipsWhenThePlanetDies) {
    FleetRange range(3);
    range.run(0.5);
    const engine::ObjectHandle fleet = range.fleet->gameObject().handle();
    ASSERT_EQ(range.player->planetShips.size(), 3u);
    // The hull is emptied directly, without a hit, so the fleet has to notice the planet's death
    // by itself within one step.
    range.planet->Health = 0;
    range.run(engine::Engine::kHeadlessStep);
    EXPECT_FALSE(fleet);
    EXPECT_TRUE(range.player->planetShips.empty());
}

}  // namespace
