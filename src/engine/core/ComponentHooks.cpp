/*
 * Works out which hooks a component's class overrides by comparing, hook by hook, the function it
 * would run with the one a plain Component runs. Where the compiler offers no such comparison,
 * each hook counts as overridden, and the engine then also calls the empty base versions. The
 * button bit is added apart, from the component's type.
 */
#include "engine/core/ComponentHooks.h"

#include "engine/core/Component.h"
#include "engine/widgets/Button.h"

namespace engine {
namespace {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"

// GCC resolves a virtual member bound to an object to the function its class runs.
template <class Method>
const void* target(Component& component, Method method) {
    using Raw = void (*)();
    return reinterpret_cast<const void*>((Raw)(component.*method));
}

ComponentHookMask overriddenHooks(Component& component) {
    // Made once and put on no object: it only supplies the base functions' addresses.
    static Component base;
    ComponentHookMask mask = 0;
    const auto check = [&](ComponentHook hook, auto method) {
        // Differing addresses mean that some class below Component overrides the hook.
        if (target(component, method) != target(base, method)) mask |= hookBit(hook);
    };
    check(ComponentHook::FixedUpdate, &Component::fixedUpdate);
    check(ComponentHook::Update, &Component::update);
    check(ComponentHook::ApplicationPaused, &Component::applicationPaused);
    check(ComponentHook::PointerDown, &Component::onPointerDown);
    check(ComponentHook::PointerMove, &Component::onPointerMove);
    check(ComponentHook::PointerUp, &Component::onPointerUp);
    check(ComponentHook::Key, &Component::onKey);
    check(ComponentHook::CollisionEnter, &Component::onCollisionEnter);
    check(ComponentHook::CollisionExit, &Component::onCollisionExit);
    check(ComponentHook::TriggerEnter, &Component::onTriggerEnter);
    check(ComponentHook::TriggerExit, &Component::onTriggerExit);
    return mask;
}

#pragma GCC diagnostic pop
#else

ComponentHookMask overriddenHooks(Component&) {
    // The button bit stays clear here, or each component would be listed as a button.
    return ~hookBit(ComponentHook::Button);
}

#endif

}  // namespace

ComponentHookMask componentHooks(Component& component) {
    const bool button = componentAs<Button>(component) != nullptr;  // once, when it is added
    return overriddenHooks(component) | (button ? hookBit(ComponentHook::Button) : 0);
}

}  // namespace engine
