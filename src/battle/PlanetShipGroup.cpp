/*
 * Builds a fleet on the root of its template and flies it across the view. InitAirShip has to run
 * before started, which uses ShipNum to fill the slots. The ships hang below the slots, so the one
 * path tween on the root carries them all.
 */
#include "battle/PlanetShipGroup.h"
#include <algorithm>
#include <array>
#include <glm/glm.hpp>

#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetShip.h"
#include "battle/PlanetView.h"
#include "data/ReadAirshipData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {

constexpr int kNearestDepth = 20;
constexpr int kFarthestDepth = 30;  // exclusive
constexpr float kLowestSide = 0.2f;
constexpr float kHighestSide = 0.7f;
constexpr float kOutside = 5.0f;  // units beyond the view's edge
constexpr float kMiddleSpread = 1.3f;

void CollectTree(engine::GameObject& object, std::vector<engine::ObjectHandle>& all) {
    all.push_back(object.handle());
    for (engine::GameObject* child : object.children()) CollectTree(*child, all);
}

}  // namespace

void PlanetShipGroup::InitAirShip(int shipNum, engine::GameObject* user) {
    ShipNum = shipNum;
    if (user) gameObject().layer = user->layer;
}

void PlanetShipGroup::started() {
    engine::RandomSource& random = engine().random();
    const float depth = static_cast<float>(random.rangeInt(kNearestDepth, kFarthestDepth));
    // Without a camera the corners are all zero, and the crossing then runs between x -5 and 5.
    const std::array<glm::vec3, 4> corners =
        MainCamera::instance ? MainCamera::instance->GetCorners(depth) : std::array<glm::vec3, 4>{};
    // The draw picks a point 20 to 70 percent of the way from corner 0 to corner 2, then moves it
    // 5 units out, so that the fleet starts or ends outside the view.
    const glm::vec3 left = glm::mix(corners[0], corners[2], random.rangeFloat(kLowestSide, kHighestSide)) +
                           glm::vec3(-kOutside, 0, 0);
    const glm::vec3 right = glm::mix(corners[1], corners[3], random.rangeFloat(kLowestSide, kHighestSide)) +
                            glm::vec3(kOutside, 0, 0);
    const glm::vec2 spread = random.insideUnitCircle() * kMiddleSpread;
    const glm::vec3 middle = (left + right) * 0.5f + glm::vec3(spread, 0.0f);
    const bool rightToLeft = random.value() > 0.5f;
    const std::array<glm::vec3, 3> path =
        rightToLeft ? std::array{right, middle, left} : std::array{left, middle, right};
    // The tween gets only the two points ahead, so the root must already stand on the first.
    gameObject().transform().setPosition(path[0]);

    FillSlots(rightToLeft);

    const engine::PathOptions options = EnemyShip::PathAtSpeed(MoveSpeed);
    engine()
        .tweens()
        .path(gameObject(), {path[1], path[2]}, options)
        .setEase(engine::Ease::Linear)
        .onComplete([this] { gameObject().destroy(); });
}

void PlanetShipGroup::FillSlots(bool rightToLeft) {
    allChild.clear();
    // Collected before any ship is added, so that the ships' own objects are not taken for slots.
    CollectTree(gameObject(), allChild);
    // The extra one is the root. ShipNum 4 in a template of ten objects gives 5, so slots 1 to 4
    // are visited; a negative ShipNum fills none.
    const size_t filled = std::min(allChild.size(), static_cast<size_t>(std::max(ShipNum, 0)) + 1);
    const DynamicPlanentDataStruct* planet = PlanetView::_Instance ? PlanetView::_Instance->data : nullptr;
    const glm::quat barFacing = glm::quat(glm::radians(glm::vec3(0.0f, rightToLeft ? 90.0f : -90.0f, 0.0f)));
    for (size_t i = 1; i < filled; ++i) {
        engine::GameObject& slot = *allChild[i].get();
        // The size has to be read before the scale is reset below. The reset keeps the ship, a
        // child of the slot, from being enlarged by it.
        const int size = static_cast<int>(slot.transform().localScale().x);
        const int id = planet ? planet->GetSingleAirship_Type(size) : 0;
        slot.transform().setLocalScale(glm::vec3(1.0f));
        const AirShipDataStruct* row =
            ReadAirshipData::_instance ? ReadAirshipData::_instance->SelectAirshipDataWithID(id) : nullptr;
        // A slot without a row stays empty, and no later slot makes up for it.
        if (!row) continue;
        engine::GameObject* ship = engine().instantiate(GameContent::AirShipRes + row->Key, &slot);
        if (!ship) continue;
        ship->addComponent<PlanetShip>().InitAirship(PlanetShip::RidingRow(*row), &gameObject());
        if (engine::GameObject* bar = ship->findChild("HP")) bar->transform().setRotation(barFacing);
    }
}

void PlanetShipGroup::update(float) {
    if (PlanetView::_Instance && PlanetView::_Instance->Health <= 0) gameObject().destroy();
}
