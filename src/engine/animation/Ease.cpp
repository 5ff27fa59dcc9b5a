/*
 * Turns a share of time into a share of change by one closed formula per curve, after pinning both
 * ends.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float evaluateEase(Ease ease, float t) {
    // InExpo relies on this: its formula gives about 0.001 at 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kBack = 1.70158f;  // the overshoot of OutBack, about 10%
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The two parabolas meet at t = 0.5, where both give 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::OutBack:
            // At t = 0.5 this is 1 - 0.338 + 0.425, about 1.088: already past the target.
            return 1.0f + (kBack + 1.0f) * -u * u * u + kBack * u * u;
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::OutCirc:
            return std::sqrt(1.0f - u * u);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
    }
    return t;
}

}  // namespace engine
