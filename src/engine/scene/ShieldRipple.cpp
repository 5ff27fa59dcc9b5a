/*
 * Stores each hit once, in local space with its time, and derives the fading from the clock
 * whenever ripples are read, so no per-frame update is needed. Reads skip faded marks; Hit()
 * erases them.
 */
#include "engine/scene/ShieldRipple.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

double ShieldRipple::remaining(double time) const {
    const double age = engine().time() - time;
    // With fadeTime 2 and age 0.5 this gives 0.75. A fade time of 0 takes the first branch, so
    // nothing is divided by it.
    return age + Engine::kTimeEpsilon >= fadeTime ? 0.0 : 1.0 - age / fadeTime;
}

void ShieldRipple::Hit(const glm::vec3& worldPoint, float strength) {
    std::erase_if(marks_, [this](const Mark& mark) { return remaining(mark.time) <= 0; });
    const glm::mat4 toLocal = gameObject().transform().worldToLocal();
    marks_.push_back({glm::vec3(toLocal * glm::vec4(worldPoint, 1.0f)), strength, engine().time()});
}

std::vector<ShieldRipple::Ripple> ShieldRipple::ripples() const {
    std::vector<Ripple> out;
    ripples(out);
    return out;
}

void ShieldRipple::ripples(std::vector<Ripple>& out) const {
    out.clear();
    for (const auto& mark : marks_) {
        const double left = remaining(mark.time);
        // A strength of 0.8 with 0.75 left shows as 0.6.
        if (left > 0) out.push_back({mark.localPoint, static_cast<float>(mark.strength * left)});
    }
}

glm::vec3 ShieldRipple::worldPoint(const Ripple& ripple) const {
    return glm::vec3(gameObject().transform().localToWorld() * glm::vec4(ripple.localPoint, 1.0f));
}

std::shared_ptr<Component> ShieldRipple::clone() const {
    auto copy = std::make_shared<ShieldRipple>(*this);
    copy->marks_.clear();
    return copy;
}

}  // namespace engine
