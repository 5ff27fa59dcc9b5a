#pragma once

#include "engine/core/ChangeVersion.h"

namespace engine {

// Moves on whenever a collider's centre or size is set, in any engine, so that boxes kept from the last
// step hold for every collider while it stays the same.
using ShapeSizeVersion = ChangeVersion<struct ShapeSizeChange>;

// A field a collider's shape is made from: reads as a T, and setting it moves ShapeSizeVersion. A copy
// made with its collider keeps the version.
template <class T>
class ShapeSize {
public:
    explicit ShapeSize(const T& value) : value_(value) {}
    ShapeSize(const ShapeSize&) = default;
    ShapeSize& operator=(const ShapeSize& other) { return *this = other.value_; }
    ShapeSize& operator=(const T& value) {
        value_ = value;
        ShapeSizeVersion::changed();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

private:
    T value_;
};

}  // namespace engine
