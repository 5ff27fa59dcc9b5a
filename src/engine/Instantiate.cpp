/*
 * Copies a game object with its components and its descendants that are not destroyed, then places
 * the copy under its parent and switches it on as the last step.
 */
#include "engine/Engine.h"

namespace engine {

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    GameObject& root = createObject(original.name());
    // Built hidden, so that no created hook runs before the whole tree exists.
    root.active_ = false;
    // A lambda cannot name itself, so it receives itself as `self` to recurse into the children.
    const auto copyInto = [this](auto& self, const GameObject& from, GameObject& to) -> void {
        to.layer = from.layer;
        to.tag = from.tag;
        to.transform().localPosition = from.transform().localPosition;
        to.transform().localRotation = from.transform().localRotation;
        to.transform().localScale = from.transform().localScale;
        for (const auto& component : from.components_) {
            auto copy = component->clone();
            if (!copy) continue;
            // The copy must count as neither created nor started, whatever state its source had
            // reached.
            copy->created_ = false;
            copy->started_ = false;
            to.attach(std::move(copy));
        }
        for (const GameObject* child : from.children_) {
            if (child->destroyed_) continue;
            GameObject& childCopy = createObject(child->name(), &to);
            childCopy.active_ = child->active_;
            self(self, *child, childCopy);
        }
    };
    copyInto(copyInto, original, root);
    root.setParent(parent, false);
    // Takes the original's own flag, not whether its parents are active, so an inactive original
    // gives an inactive copy.
    root.setActive(original.activeSelf());
    return root;
}

}  // namespace engine
