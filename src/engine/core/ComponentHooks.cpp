#include "engine/core/ComponentHooks.h"

#include "engine/core/Component.h"

namespace engine {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"

namespace {

// GCC resolves a virtual member bound to an object to the function its class runs.
template <class Method>
const void* target(Component& component, Method method) {
    using Raw = void (*)();
    return reinterpret_cast<const void*>((Raw)(component.*method));
}

}  // namespace

ComponentHookMask overriddenHooks(Component& component) {
    static Component base;
    ComponentHookMask mask = hookBit(ComponentHook::Any);
    const auto check = [&](ComponentHook hook, auto method) {
        if (target(component, method) != target(base, method)) mask |= hookBit(hook);
    };
    check(ComponentHook::FixedUpdate, &Component::fixedUpdate);
    check(ComponentHook::Update, &Component::update);
    check(ComponentHook::ApplicationPaused, &Component::applicationPaused);
    check(ComponentHook::PointerDown, &Component::onPointerDown);
    check(ComponentHook::PointerMove, &Component::onPointerMove);
    check(ComponentHook::PointerUp, &Component::onPointerUp);
    check(ComponentHook::Key, &Component::onKey);
    return mask;
}

#pragma GCC diagnostic pop
#else

ComponentHookMask overriddenHooks(Component&) {
    return ~ComponentHookMask{0};
}

#endif

}  // namespace engine
