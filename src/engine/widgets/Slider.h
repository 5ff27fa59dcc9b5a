#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handlers.h"

namespace engine {

// A value in [min, max]. The change handlers get the new value, only when it changes.
class Slider final : public Component {
public:
    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Clamped to the range.
    void setValue(float value);
    // Clamps the value into the new range (a changed value notifies); a reversed range is put in order.
    void setRange(float min, float max);
    void onValueChanged(std::function<void(float)> handler) { changeHandlers_.add(std::move(handler)); }
    void clearValueChangedHandlers() { changeHandlers_.clear(); }

    // The copy keeps the settings but no handlers: the code that makes a copy wires its own.
    std::shared_ptr<Component> clone() const override;

private:
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    Handlers<float> changeHandlers_;
};

}  // namespace engine
