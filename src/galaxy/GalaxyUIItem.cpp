/*
 * Derives a planet's look from the table and the passed-planet record, and animates its mist, fade
 * and orbit. SetData picks the state and base halo colour and then calls RefrshState, which
 * switches the markers and mist to match. Movement runs through two tweens: an optional glide to
 * the orbit's first point, whose end starts an endless lap. A tap is handled separately, by
 * swapping in a model and passing the planet to the map.
 */
#include "galaxy/GalaxyUIItem.h"

#include <string>

#include "battle/CustomRotation.h"
#include "battle/StageManager.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadBuffData.h"
#include "engine/animation/MotionPath.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/MapText.h"
#include "state/LoadPassedPlanetRecord.h"
#include "tutorial/Guide.h"

namespace {

constexpr float kMistClearTime = 0.1f;
constexpr float kGlideTime = 1.0f;

void Show(const engine::ObjectHandle& handle, bool show) {
    if (engine::GameObject* object = handle.get()) object->setActive(show);
}

bool FightRunning() {
    return StageManager::_instance && StageManager::_instance->state != Stage_Type::Null;
}

}  // namespace

void GalaxyUIItem::SetData() {
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    data = planets.GetPlanetData(planet_id);
    // Without a table row nothing below runs, so the state and the markers stay as they were.
    if (!data) return;
    const std::string id = std::to_string(planet_id);
    if (auto* name = engine::componentOf<engine::Text>(galaxynName))
        name->text = MapText("Planent", "name_" + id);
    if (auto* effect = engine::componentOf<engine::Text>(galaxynEffect); effect && ReadBuffData::_instance)
        effect->text =
            GuardedMapText([this] { return ReadBuffData::_instance->GetBuffDesc(data->Effect, 1); }, "");
    if (auto* picture = engine::componentOf<engine::Image>(planetParent)) {
        picture->setEnabled(true);
        picture->sprite = "TreasureBox_UI/Ice/" + data->Key;
    }
    const Galaxy3D* map = Galaxy3D::_instance;
    // The record is asked first, so a passed planet gets 2 even while it is also the planet in
    // use.
    if (LoadPassedPlanetRecord::_instance->ContainsPassedPlanet(id)) {
        occupyState = 2;
        haloColor = map ? map->haloColorList[1] : glm::vec4{1.0f};
    } else {
        occupyState = planet_id == planets.used_planet_data->ID ? 1 : 0;
        haloColor = glm::vec4{1.0f};
    }
    // Comes last because it reads occupyState and may replace the halo colour set above with the
    // attack colour.
    RefrshState();
}

void GalaxyUIItem::RefrshState() {
    const bool passed = occupyState == 2;
    Show(occupyGO, passed);
    Show(occupyImg, passed);
    Show(noOccupyGO, !passed);
    Show(occupyingImg, occupyState == 1);
    SetMistState();
    const bool canOccupy =
        !FightRunning() && !passed && PlanentDataMaganer::_instance->IsCanConquer(planet_id);
    Show(canOccupyEffect, canOccupy);
    if (canOccupy && Galaxy3D::_instance) haloColor = Galaxy3D::_instance->haloColorList[0];
}

void GalaxyUIItem::SetMistState() {
    // A running fight plays no part here: it turns off the can-occupy effect but does not bring
    // the mist back.
    SetMistShow(occupyState != 2 && !PlanentDataMaganer::_instance->IsCanConquer(planet_id));
}

void GalaxyUIItem::SetMistShow(bool isShow) {
    for (const engine::ObjectHandle& mist : mistList) {
        if (engine::GameObject* object = mist.get()) {
            // A clearing animation still running would go on writing scale and alpha, so it is
            // stopped before both are reset.
            engine().tweens().killTweensOf(*object);
            object->setActive(isShow);
            object->transform().setLocalScale(glm::vec3{1.0f});
            if (auto* image = object->getComponent<engine::Image>()) image->color.a = 1.0f;
        }
    }
}

bool GalaxyUIItem::MistShown() const {
    for (const engine::ObjectHandle& mist : mistList)
        if (mist && mist->activeSelf()) return true;
    return false;
}

void GalaxyUIItem::HideMistAni(bool isEnd) {
    engine::GameObject* first = nullptr;
    for (const engine::ObjectHandle& mist : mistList) {
        engine::GameObject* object = mist.get();
        if (!object || !object->activeSelf()) continue;
        if (!first) first = object;
        engine().tweens().scale(*object, glm::vec3{1.5f}, kMistClearTime);
        if (auto* image = object->getComponent<engine::Image>())
            engine().tweens().value(*object, image->color.a, 0.0f, kMistClearTime,
                                    [image](float a) { image->color.a = a; });
    }
    auto done = [this, isEnd] {
        // Also restores scale 1 and full alpha, so the mist looks right when it is shown again.
        SetMistShow(false);
        Show(canOccupyEffect, true);
        if (isEnd && Galaxy3D::_instance) Galaxy3D::_instance->SetMaskTouchEnable(false);
    };
    // With no mist on show there is nothing to wait for, so the end step runs at once.
    if (!first) {
        done();
        return;
    }
    engine().tweens().sequence(*first).appendInterval(kMistClearTime).appendCallback(done);
}

void GalaxyUIItem::LookPlanets() {
    Galaxy3D* map = Galaxy3D::_instance;
    if (!map || !map->CanTapPlanet()) return;
    if (Guide* guide = Guide::_instence; guide && planet_id == 1006 && guide->galaxyGuide == 2)
        guide->galaxyGuide = 3;
    if (engine::GameObject* parent = planetParent.get()) {
        for (engine::GameObject* child : parent->children()) child->destroy();
        // Cleared before loading, so the map does not keep a handle to the removed model if the
        // prefab yields nothing.
        map->plantObject = {};
        if (engine::GameObject* model = engine().instantiate("Prefab/Planet/" + std::to_string(planet_id),
                                                             parent, glm::vec3{0.0f, 0.0f, -10.0f})) {
            if (!model->getComponent<CustomRotation>()) model->addComponent<CustomRotation>();
            model->transform().setLocalScale(glm::vec3{2.0f});
            map->plantObject = model->handle();
        }
    }
    map->ShowPlanetInfo(planet_id, planet_id, gameObject());
}

void GalaxyUIItem::SetInfoFade(float fade, float time) {
    if (time <= 0) {
        alpha = fade;
        return;
    }
    // Starts from the current alpha, so a fade begun at 0.4 does not jump.
    engine().tweens().value(gameObject(), alpha, fade, time, [this](float a) { alpha = a; });
}

void GalaxyUIItem::RunPath(bool run, bool passMove) {
    isRun = run;
    if (run) {
        RunPathAni(passMove);
        return;
    }
    // The glide comes first because its completion handler starts the orbit, which has to be dealt
    // with after that.
    glide_.complete();
    orbitTween_.complete();
}

void GalaxyUIItem::RunPathAni(bool passMove) {
    // An item without an orbit stays put, and one already circling is not sent back to its first
    // point.
    if (orbit.empty() || orbitTween_.isActive()) return;
    if (passMove) {
        gameObject().transform().setLocalPosition(orbit.front());
        StartOrbit();
        return;
    }
    const glm::vec3 from = gameObject().transform().localPosition();
    const glm::vec3 to = orbit.front();
    glide_ = engine()
                 .tweens()
                 .value(gameObject(), 0.0f, 1.0f, kGlideTime,
                        [this, from, to](float v) {
                            gameObject().transform().setLocalPosition(from + (to - from) * v);
                        })
                 .onComplete([this] { StartOrbit(); });
}

void GalaxyUIItem::StartOrbit() {
    std::vector<glm::vec3> closed = orbit;
    // Repeating the first point closes the loop: points A, B, C become A, B, C, A, so the restart
    // from 1 to 0 lands on the same spot.
    closed.push_back(orbit.front());
    auto path = std::make_shared<engine::MotionPath>(std::move(closed), engine::PathType::CatmullRom);
    orbitTween_ = engine()
                      .tweens()
                      .value(gameObject(), 0.0f, 1.0f, runPathTime,
                             [this, path](float v) {
                                 // Measured by distance along the path, so with linear easing and
                                 // a 25 s lap the planet has covered half the length after 12.5 s.
                                 gameObject().transform().setLocalPosition(path->pointAt(path->length() * v));
                             })
                      .setEase(engine::Ease::Linear)
                      .setLoops(engine::Tween::kEndless, engine::LoopType::Restart);
}

void GalaxyUIItem::PauseRunPath(bool pause) {
    // Either tween may be the running one, so both get the call; isRun is left alone.
    for (engine::Tween* tween : {&glide_, &orbitTween_}) {
        if (pause)
            tween->pause();
        else
            tween->resume();
    }
}
