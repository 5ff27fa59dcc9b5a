#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

struct DynamicPlanentDataStruct;

// One planet on the conquest map: passed (2), under attack (1) or other (0), hidden in mist while out of
// reach, marked by the can-occupy effect and the attack colour of its halo while it can be attacked and
// no fight runs. A tap makes its turning model and zooms the map into it.
class GalaxyUIItem : public engine::Component {
public:
    int planet_id = 0;
    const DynamicPlanentDataStruct* data = nullptr;
    int occupyState = 0;
    bool isRun = false;
    float runPathTime = 25.0f;  // seconds per orbit lap
    float alpha = 1.0f;         // the item's fade
    glm::vec4 haloColor{1.0f};

    engine::ObjectHandle galaxynName;    // Text
    engine::ObjectHandle galaxynEffect;  // Text
    engine::ObjectHandle occupyGO;
    engine::ObjectHandle noOccupyGO;
    engine::ObjectHandle occupyingImg;
    engine::ObjectHandle occupyImg;
    engine::ObjectHandle canOccupyEffect;
    std::vector<engine::ObjectHandle> mistList;
    engine::ObjectHandle planetParent;  // Image: the flat picture; holds the model a tap makes
    engine::ObjectHandle ItemBtn;       // Button
    // Where the item sits on its galaxy's canvas, and its orbit there (empty: it stays put).
    std::vector<glm::vec3> orbit;

    void SetData();
    void Refresh() { RefrshState(); }
    void RefrshState();
    void SetMistState();
    void SetMistShow(bool isShow);
    bool MistShown() const;
    // The mist grows and fades over 0.1 s, then goes; the can-occupy effect lights, and with `isEnd` the
    // map's touch blocker goes off.
    void HideMistAni(bool isEnd);
    void LookPlanets();
    void SetInfoFade(float fade, float time);
    void RunPath(bool run, bool passMove);
    void PauseRunPath(bool pause);

private:
    void RunPathAni(bool passMove);
    void StartOrbit();
    engine::Tween glide_;
    engine::Tween orbitTween_;
};
