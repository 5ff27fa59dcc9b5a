#include "battle/Shake.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"

namespace {

constexpr float kDimmest = 0.4f;
constexpr float kBrightest = 1.0f;
constexpr float kShortest = 0.2f;  // seconds of each fade, at least
constexpr float kLongest = 0.4f;

}  // namespace

void Shake::started() {
    auto* image = gameObject().getComponent<engine::Image>();
    if (!image) return;
    engine::RandomSource& random = engine().random();
    const float start = random.rangeFloat(kDimmest, kBrightest);
    image->color.a = start;
    const float fade = random.rangeFloat(kShortest, kLongest);
    // One pass is the fade up and the fade down; every other pass plays backwards.
    engine()
        .tweens()
        .value(gameObject(), 0.0f, 2.0f, 2.0 * fade,
               [image, start](float phase) {
                   image->color.a = phase <= 1.0f ? start + (kBrightest - start) * phase
                                                  : kBrightest + (kDimmest - kBrightest) * (phase - 1.0f);
               })
        .setEase(engine::Ease::Linear)
        .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}
