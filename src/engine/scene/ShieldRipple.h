#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// The force-field look of a shield: every hit leaves a ripple at its point, which fades out over
// `fadeTime` seconds of game time. Nothing is drawn; a renderer (or a test) reads ripples().
class ShieldRipple : public Component {
public:
    struct Ripple {
        // On the shield, in its own space: the ripple moves with the shield.
        glm::vec3 localPoint;
        // The hit's strength, falling linearly to 0 over the fade time.
        float alpha;
    };

    double fadeTime = 1.0;

    // A ripple at a world point, at `strength` (the "hit alpha") when it appears.
    void Hit(const glm::vec3& worldPoint, float strength = 1.0f);
    // The ripples still showing, oldest first, as they are now.
    std::vector<Ripple> ripples() const;
    // The same into `out` (cleared first), for a renderer that reuses its buffer.
    void ripples(std::vector<Ripple>& out) const;
    glm::vec3 worldPoint(const Ripple& ripple) const;

    // The copy keeps the fade time; it shows no ripples.
    std::shared_ptr<Component> clone() const override;

private:
    struct Mark {
        glm::vec3 localPoint;
        float strength;
        double time;
    };
    // The fraction of its strength a hit made at `time` still shows; 0 once faded.
    double remaining(double time) const;

    std::vector<Mark> marks_;
};

}  // namespace engine
