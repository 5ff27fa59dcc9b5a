#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/ComponentKinds.h"
#include "engine/files/Resources.h"

namespace engine {

// One object of a template: what its copies get, and its children in order. The components are
// prototypes that belong to no object; a copy gets each one's clone().
struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    std::string tag;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    std::vector<std::shared_ptr<Component>> components;
    std::vector<TemplateNode> children;

    // The first prototype of type T, to read a template's settings (a collider's size) without a copy.
    template <class T>
    const T* getComponent() const {
        for (const auto& c : components)
            if (const auto* t = dynamic_cast<const T*>(c.get())) return t;
        return nullptr;
    }
};

// An object tree kept as data, to be copied into the scene by Engine::instantiate. Its text is a JSON
// object tree:
//
//   {"name": "1001", "layer": 10, "tag": "Planet",
//    "position": [0, 0, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1], "active": true,
//    "components": [{"kind": "SphereCollider", "radius": 5}, {"kind": "Animator", "enabled": false}],
//    "children": [{"name": "Mesh", ...}]}
//
// Every key is optional except a child's "name"; the root is named after the last part of its path.
// "rotation" is Euler angles in degrees, as Transform::setLocalEulerAngles takes them. A component's
// "kind" is looked up in the ComponentKinds, which read the other keys; "enabled" is read for every kind.
struct Template {
    std::string path;
    TemplateNode root;

    // Reads a template. A malformed tree (not JSON, a value of the wrong shape, a child without a name, a
    // layer outside 0-31) throws std::runtime_error saying where. A component that cannot be made (an
    // unknown kind, a setting of the wrong shape, a kind that does not copy) is logged and left out; a
    // key nobody reads is logged.
    static Template parse(std::string_view path, std::string_view text, const ComponentKinds& kinds,
                          const Resources& resources);
};

}  // namespace engine
