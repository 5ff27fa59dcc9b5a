/*
 * Moves the two ends of a line between two planet items and remembers which items and planet ids
 * it joins. ShowLine sets both ends at once, while ShowlineAni runs a tween sequence of delay,
 * drawing and Finish. Finish reads the handles that Join stored, so it acts on whichever pair is
 * stored when the sequence ends. Hiding changes only the alpha of the colours; the points and the
 * stored pair stay.
 */
#include "galaxy/PlanetLineManager.h"

#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyUIItem.h"
#include "tutorial/Guide.h"

// An object without a GalaxyUIItem gets planet id 0, so planetIDList keeps two entries in the same
// order as xingqiuList.
void PlanetLineManager::Join(engine::GameObject& go1, engine::GameObject& go2) {
    xingqiuList = {go1.handle(), go2.handle()};
    const auto* start = go1.getComponent<GalaxyUIItem>();
    const auto* end = go2.getComponent<GalaxyUIItem>();
    planetIDList = {start ? start->planet_id : 0, end ? end->planet_id : 0};
}

void PlanetLineManager::ShowLine(engine::GameObject& go1, engine::GameObject& go2) {
    Join(go1, go2);
    point0 = go1.transform().position();
    point1 = go2.transform().position();
}

void PlanetLineManager::ShowlineAni(engine::GameObject& go1, engine::GameObject& go2, float intervalTime,
                                    bool showOccpuyEffect, bool isLast) {
    Join(go1, go2);
    if (auto* start = go1.getComponent<GalaxyUIItem>()) start->SetData();
    const glm::vec3 from = go1.transform().position();
    const glm::vec3 to = go2.transform().position();
    const glm::vec3 fromPlace = go1.transform().localPosition();
    const glm::vec3 toPlace = go2.transform().localPosition();
    // Hidden through the delay; each draw step sets the points before it activates the object, so
    // old points never show.
    gameObject().setActive(false);
    auto draw = [this, from, to, fromPlace, toPlace](float v) {
        point0 = from;
        // At v = 0.25 the tip is a quarter of the way; the line uses world positions, the map's
        // follow local ones.
        point1 = from + (to - from) * v;
        if (Galaxy3D* map = Galaxy3D::_instance) map->FollowLine(fromPlace, toPlace, v);
        gameObject().setActive(true);
    };
    engine::Sequence sequence = engine().tweens().sequence(gameObject());
    sequence.appendInterval(intervalTime)
        .append(engine().tweens().value(gameObject(), 0.0f, 1.0f, kDrawTime, draw))
        .appendCallback([this, showOccpuyEffect, isLast] { Finish(showOccpuyEffect, isLast); });
}

void PlanetLineManager::Finish(bool showOccpuyEffect, bool isLast) {
    if (showOccpuyEffect && xingqiuList.size() == 2) {
        if (auto* end = engine::componentOf<GalaxyUIItem>(xingqiuList[1])) end->HideMistAni(false);
    }
    if (!isLast) return;
    if (Galaxy3D* map = Galaxy3D::_instance) map->SetMaskTouchEnable(false);
    if (Guide* guide = Guide::_instence; guide && showOccpuyEffect && guide->galaxyGuide == 2)
        guide->StartGuideNew(1012, nullptr, nullptr);
}

// A time of 0 or less hides at once, without a tween; otherwise the fade starts from alpha 1
// whatever the current alpha is.
void PlanetLineManager::HideAni(float time) {
    if (time <= 0) {
        startColor.a = 0;
        endColor.a = 0;
        return;
    }
    engine().tweens().value(gameObject(), 1.0f, 0.0f, time, [this](float a) {
        startColor.a = a;
        endColor.a = a;
    });
}
