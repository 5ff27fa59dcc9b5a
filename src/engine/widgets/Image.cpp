#include "engine/widgets/Image.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Image::created() {
    engine().interfaceImages().add(std::static_pointer_cast<Image>(shared_from_this()));
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
