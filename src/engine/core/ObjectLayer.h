#pragma once

#include "engine/core/ChangeVersion.h"

namespace engine {

// Moves on whenever an object's layer is set to another, in any engine, so that what was sorted by layer
// (the physics' boxes) holds while it stays the same.
using LayerVersion = ChangeVersion<struct LayerChange>;

// An object's layer: reads as an int, and setting another moves LayerVersion.
class ObjectLayer {
public:
    ObjectLayer() = default;
    ObjectLayer(const ObjectLayer&) = default;
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int layer) {
        if (layer != value_) {
            value_ = layer;
            LayerVersion::changed();
        }
        return *this;
    }

    operator int() const { return value_; }

private:
    int value_ = 0;
};

}  // namespace engine
