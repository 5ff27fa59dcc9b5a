/*
 * Keeps a slider's value inside its range and runs the change handlers after the new value is
 * stored.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <utility>

namespace engine {

void Slider::setValue(float value) {
    const float clamped = std::clamp(value, min_, max_);
    if (clamped == value_) return;
    value_ = clamped;
    changeHandlers_.run(*this, "slider changed", value_);
}

void Slider::setRange(float min, float max) {
    // std::clamp in setValue() needs min no greater than max.
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // A value of 0.8 under a new range of 0 to 0.5 becomes 0.5 and notifies.
    setValue(value_);
}

std::shared_ptr<Component> Slider::clone() const {
    auto copy = std::make_shared<Slider>(*this);
    copy->clearValueChangedHandlers();
    return copy;
}

}  // namespace engine
