#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace battle_test {

// One TakeDamage call as the unit heard it. The causer is kept by name too: a tap laser is gone 0.25 s
// after its shot.
struct RecordedHit {
    double time;
    float amount;
    int type;
    const engine::GameObject* causerObject;
    std::string causer;
    glm::vec3 point;
    std::vector<float> custom;
};

// A unit that records the hits it is dealt and takes none of them.
template <class Unit>
class Recording : public Unit {
public:
    std::vector<RecordedHit> hits;

    void TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                    const std::vector<float>& custom) override {
        hits.push_back({this->engine().time(), DamageAmount, DamageType, DamageCauser,
                        DamageCauser ? DamageCauser->name() : "", hit, custom});
    }
    std::vector<RecordedHit> hitsBy(const engine::GameObject& causer) const {
        std::vector<RecordedHit> found;
        for (const auto& hit : hits)
            if (hit.causerObject == &causer) found.push_back(hit);
        return found;
    }
};

}  // namespace battle_test
