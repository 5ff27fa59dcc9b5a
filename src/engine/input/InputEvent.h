#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape
};

// Screen points are in pixels from the bottom left corner of the screen (Engine::screenSize).
struct PointerEvent {
    glm::vec2 position{0.0f};
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key };

    Kind kind = Kind::PointerDown;
    glm::vec2 position{0.0f};  // pointer events
    Key key = Key::A;          // key presses
};

}  // namespace engine
