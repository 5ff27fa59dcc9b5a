#pragma once

namespace engine {

// Easing curves of tweens: the share of the change done at a share t of the time.
enum class Ease {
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

// Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its end values.
float evaluateEase(Ease ease, float t);

}  // namespace engine
