#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/StructureVersion.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

// What a copy takes of its source, an object of the scene or an object of a template.
struct Shape {
    const std::string& name;
    bool active;
    int layer;
    const std::string& tag;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    const std::vector<std::shared_ptr<Component>>& components;
};

Shape shapeOf(const GameObject& object) {
    const Transform& t = object.transform();
    return {object.name(),     object.activeSelf(), object.layer,   object.tag(),
            t.localPosition(), t.localRotation(),   t.localScale(), object.components()};
}

Shape shapeOf(const TemplateNode& node) {
    return {node.name,          node.active,        node.layer,      node.tag,
            node.localPosition, node.localRotation, node.localScale, node.components};
}

// Calls `visit` with each child a copy takes: the live children of an object, every child of a template
// node. The copy is built apart from the original's children, which it does not change.
template <class Visit>
void forEachChild(const GameObject& object, const Visit& visit) {
    for (const GameObject* child : object.children())
        if (!child->isDestroyed()) visit(*child);
}

template <class Visit>
void forEachChild(const TemplateNode& node, const Visit& visit) {
    for (const TemplateNode& child : node.children) visit(child);
}

// Whether `parent` is `original` or below it, where a copy built in place would be copied into itself.
bool holds(const GameObject& original, const GameObject* parent) {
    for (; parent; parent = parent->parent())
        if (parent == &original) return true;
    return false;
}

bool holds(const TemplateNode&, const GameObject*) {
    return false;
}

}  // namespace

template <class Node>
GameObject& Engine::copyTree(const Node& original, GameObject* parent,
                             const std::function<void(Transform&)>& place) {
    // Built under its parent, where a new object moves no collider to another body, unless the parent is
    // in the tree copied; hidden, so that no created hook runs before the whole tree exists.
    const bool joinOnceBuilt = holds(original, parent);
    GameObject& root = createObject(shapeOf(original).name, joinOnceBuilt ? nullptr : parent);
    root.setActive(false);
    // A live collider's clone brings the body its original looked up along its parents.
    bool lookupsCopied = false;
    const auto copyInto = [&](auto& self, const Node& from, GameObject& to) -> void {
        const Shape shape = shapeOf(from);
        to.layer = shape.layer;
        to.setTag(shape.tag);
        to.transform().setLocalPosition(shape.position);
        to.transform().setLocalRotation(shape.rotation);
        to.transform().setLocalScale(shape.scale);
        to.components_.reserve(shape.components.size());
        for (const auto& component : shape.components) {
            auto copy = component->clone();
            if (!copy) continue;
            if constexpr (std::is_same_v<Node, GameObject>)
                lookupsCopied = lookupsCopied || dynamic_cast<const Collider*>(component.get()) != nullptr;
            copy->created_ = false;
            copy->started_ = false;
            copy->waitingStart_ = false;
            to.attach(std::move(copy));
        }
        forEachChild(from, [&](const Node& child) {
            GameObject& childCopy = createObject(shapeOf(child).name, &to);
            childCopy.setActive(shapeOf(child).active);
            self(self, child, childCopy);
        });
    };
    copyInto(copyInto, original, root);
    if (place) place(root.transform());
    if (joinOnceBuilt)
        root.setParent(parent, false);
    else if (lookupsCopied)
        StructureVersion::changed();
    root.setActive(shapeOf(original).active);
    return root;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = copyTree(original, parent, {});
    copy.source_ = original.source_;
    return copy;
}

GameObject& Engine::instantiate(const Template& source, const glm::vec3& position,
                                const glm::quat& rotation) {
    GameObject& copy = copyTree(source.root, nullptr, [&](Transform& t) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
    });
    copy.source_ = &source;
    return copy;
}

GameObject& Engine::instantiate(const Template& source, GameObject* parent, const glm::vec3& localPosition) {
    GameObject& copy =
        copyTree(source.root, parent, [&](Transform& t) { t.setLocalPosition(localPosition); });
    copy.source_ = &source;
    return copy;
}

GameObject* Engine::instantiate(std::string_view templatePath, const glm::vec3& position,
                                const glm::quat& rotation) {
    const Template* source = templates_.load(templatePath);
    return source ? &instantiate(*source, position, rotation) : nullptr;
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent,
                                const glm::vec3& localPosition) {
    const Template* source = templates_.load(templatePath);
    return source ? &instantiate(*source, parent, localPosition) : nullptr;
}

}  // namespace engine
