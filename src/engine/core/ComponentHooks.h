#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// The hooks the engine calls on many components each step or frame. Each has its own list of the
// components that override it, so a pass visits only those.
enum class ComponentHook : uint8_t {
    FixedUpdate,
    Update,
    ApplicationPaused,
    PointerDown,
    PointerMove,
    PointerUp,
    Key,
    Button,  // not a hook: the buttons, for the pointer's press test
};
inline constexpr size_t kComponentHookCount = 8;

using ComponentHookMask = uint32_t;

constexpr ComponentHookMask hookBit(ComponentHook hook) {
    return ComponentHookMask{1} << static_cast<unsigned>(hook);
}

// The hooks `component`'s class overrides (where the compiler cannot tell, every hook), and Button for a
// button.
ComponentHookMask componentHooks(Component& component);

}  // namespace engine
