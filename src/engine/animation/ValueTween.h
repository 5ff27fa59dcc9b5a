#pragma once

#include <utility>

#include "engine/animation/TweenState.h"

namespace engine {

// A tween of one number: calls its setter with the value going from `from` to `to`. The setter is kept as
// it was given, so a step calls it directly.
template <class Setter>
class ValueTween final : public TweenKind<ValueTween<Setter>> {
public:
    ValueTween(GameObject& owner, float from, float to, double duration, Setter setter)
        : TweenKind<ValueTween>(owner, duration), from_(from), to_(to), setter_(std::move(setter)) {}

protected:
    friend class TweenState;  // a step calls seek directly
    void seek(double, bool, float easedShare) override {
        const float value = TweenState::lerp(from_, to_, easedShare);
        TweenState::runGuarded("tween setter", [&] { setter_(value); });
    }

private:
    float from_;
    float to_;
    Setter setter_;
};

}  // namespace engine
