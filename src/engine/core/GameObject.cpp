#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FlagsVersion.h"
#include "engine/core/StructureVersion.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : transform_(*this), engine_(engine), name_(std::move(name)) {}

void GameObject::refreshActiveInHierarchy() {
    const bool active = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    FlagsVersion::changed();
    if (!components_.empty()) engine_.noteShown(*this);
    for (auto* child : children_) child->refreshActiveInHierarchy();
}

void GameObject::setTag(std::string tag) {
    tag_ = std::move(tag);
    FlagsVersion::changed();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    refreshActiveInHierarchy();
    if (activeInHierarchy_) runPendingCreated();
}

void GameObject::noteUncreated() {
    for (GameObject* object = this; object && !object->uncreatedBelow_; object = object->parent_)
        object->uncreatedBelow_ = true;
}

void GameObject::runPendingCreated() {
    if (!uncreatedBelow_) return;
    // Marked again by what its hooks add to a hidden part of it.
    uncreatedBelow_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->created_) continue;
        // Held through its hook, which may remove it from the list.
        auto component = components_[i];
        component->created_ = true;
        engine_.startsWoken_ = engine_.startsWoken_ || component->waitingStart_;
        engine_.guarded(component.get(), "created", [&] { component->created(); });
    }
    // The children as they are now (a created hook may move them), kept on one stack that every level
    // of the walk shares, so showing an object again allocates nothing.
    static std::vector<GameObject*> walk;
    const size_t first = walk.size();
    walk.insert(walk.end(), children_.begin(), children_.end());
    const size_t end = walk.size();
    for (size_t i = first; i < end; ++i)
        if (walk[i]->active_) walk[i]->runPendingCreated();
    walk.resize(first);
    // The hidden children keep theirs.
    for (const GameObject* child : children_) uncreatedBelow_ = uncreatedBelow_ || child->uncreatedBelow_;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    if (parent_) parent_->children_.erase(this);
    parent_ = parent;
    // A part without components or children (a new object) moves no collider to another body.
    if (!components_.empty() || !children_.empty()) StructureVersion::changed();
    transform_.parentChanged(parent_ ? &parent_->transform_ : nullptr);
    if (parent_) {
        parent_->children_.push_back(this);
        if (uncreatedBelow_) parent_->noteUncreated();
    }
    if (keepWorldPosition) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    refreshActiveInHierarchy();
    if (activeInHierarchy_) runPendingCreated();
}

void GameObject::setSiblingIndex(size_t index) {
    if (!parent_) return;
    parent_->children_.erase(this);
    parent_->children_.insert(index, this);
}

GameObject* GameObject::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* child : children_) {
        if (child->destroyed_ || child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        if (auto* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::attach(std::shared_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(component);
    engine_.registerComponent(*component);
    if (activeInHierarchy()) {
        component->created_ = true;
        engine_.guarded(component.get(), "created", [&] { component->created(); });
    } else {
        noteUncreated();
    }
}

void GameObject::destroy(double delay) {
    engine_.destroyObject(*this, delay);
}

}  // namespace engine
