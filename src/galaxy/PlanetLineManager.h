#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A link line on the conquest map between two planet items: drawn at once, or drawn out over 1 s after a
// delay while the map follows its tip, lighting the end planet's can-occupy effect when it is complete.
class PlanetLineManager : public engine::Component {
public:
    static constexpr float kDrawTime = 1.0f;

    std::vector<engine::ObjectHandle> xingqiuList;  // start item, end item
    std::vector<int> planetIDList;
    // The two points of the line renderer and its start and end colours.
    glm::vec3 point0{0.0f};
    glm::vec3 point1{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};

    void ShowLine(engine::GameObject& go1, engine::GameObject& go2);
    // With `showOccpuyEffect` the end planet's mist clears and its effect lights when the line is
    // complete; `isLast` marks the last line of a victory, which releases the map's touch blocker and may
    // start the tutorial's map step.
    void ShowlineAni(engine::GameObject& go1, engine::GameObject& go2, float intervalTime,
                     bool showOccpuyEffect, bool isLast);
    void HideAni(float time);

private:
    void Join(engine::GameObject& go1, engine::GameObject& go2);
    void Finish(bool showOccpuyEffect, bool isLast);
};
