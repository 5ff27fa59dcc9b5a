#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

// Easing curves of tweens: the share of the change done at a share t of the time.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    OutBack,
    InOutSine,
    OutCirc,
    InExpo
};

// Tweens ease with this unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// evaluateEase for t from +0 to 1, as a step inside a tween's loop has it: the default and the linear
// curve are exact at the ends as they are, so only the others test them.
inline float easeWithin(Ease ease, float t) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kBack = 1.70158f;  // the overshoot of OutBack, about 10%
    const float u = 1.0f - t;
    // The default and the most used curves first, before the table of the others.
    if (ease == Ease::OutQuad) return 1.0f - u * u;
    if (ease == Ease::Linear) return t;
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * -u * u * u + kBack * u * u;
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::OutCirc:
            return std::sqrt(1.0f - u * u);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        default:  // above
            break;
    }
    return t;
}

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its end values. Inline: every tween
// eases every frame.
inline float evaluateEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return easeWithin(ease, t);
}

}  // namespace engine
