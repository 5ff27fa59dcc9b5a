/*
 * Registers each created image in the engine's interface images, which raycastInterface() walks,
 * and clamps fill amounts.
 */
#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Image::created() {
    engine().interfaceImages().add(*this);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
