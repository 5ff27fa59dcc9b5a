#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Component;

// The hooks the engine calls on many components each step or frame. Each of the first kListedHookCount
// has its own list of the components that override it, so a pass visits only those.
enum class ComponentHook : uint8_t {
    FixedUpdate,
    Update,
    ApplicationPaused,
    PointerDown,
    PointerMove,
    PointerUp,
    Key,
    Button,  // not a hook: the buttons, for the pointer's press test
    // Without a list: a contact is told to the components of its objects that override its hook.
    CollisionEnter,
    CollisionExit,
    TriggerEnter,
    TriggerExit,
};
inline constexpr size_t kListedHookCount = 8;
inline constexpr size_t kComponentHookCount = 12;

using ComponentHookMask = uint32_t;

constexpr ComponentHookMask hookBit(ComponentHook hook) {
    return ComponentHookMask{1} << static_cast<unsigned>(hook);
}

// The hooks `component`'s class overrides (where the compiler cannot tell, every hook), and Button for a
// button.
ComponentHookMask componentHooks(Component& component);

}  // namespace engine
