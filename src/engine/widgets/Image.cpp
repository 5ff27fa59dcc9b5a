#include "engine/widgets/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
