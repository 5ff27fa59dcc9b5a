#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/files/JsonFields.h"
#include "engine/files/Resources.h"

namespace engine {

// The component kinds templates name: a kind's factory makes a component from its settings in the
// template. The engine's own kinds are there from the start; game code adds its kinds before it loads a
// template that names them. A factory may throw (a JsonFields read of a value of the wrong shape); the
// loader then logs it and leaves that component out.
class ComponentKinds {
public:
    using Factory =
        std::function<std::shared_ptr<Component>(const JsonFields& settings, const Resources& resources)>;

    // Text, Image, Animator, AudioSource, ParticleSystem, ShieldRipple, SphereCollider, BoxCollider,
    // CapsuleCollider, Rigidbody.
    ComponentKinds();

    // Adds a kind, or replaces the factory of one.
    void add(std::string kind, Factory factory);
    // nullptr for a kind never added.
    const Factory* find(std::string_view kind) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
