#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ChildList.h"
#include "engine/core/Component.h"
#include "engine/core/LiveSlots.h"
#include "engine/core/ObjectLayer.h"
#include "engine/scene/Transform.h"

namespace engine {

class Engine;
class GameObject;
struct Template;

// A weak reference to an object: reads as gone once the object has been destroyed, also after its
// engine has ended. Reading it reads only the objects' slot table, not the object.
class ObjectHandle {
public:
    ObjectHandle() = default;
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return get(); }

private:
    friend class GameObject;
    ObjectHandle(GameObject* object, LiveSlots::Ticket ticket) : raw_(object), ticket_(ticket) {}
    GameObject* raw_ = nullptr;
    LiveSlots::Ticket ticket_;
};

// A scene object: a name, an active flag, a layer, a tag, ordered children, a transform and components.
// Objects are made and owned by the engine (Engine::createObject) and destroyed at the end of a frame.
class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and setParent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    ObjectLayer layer;
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const ChildList& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    // Moves it to place `index` among its parent's children (the last place when past the end).
    void setSiblingIndex(size_t index);
    // A direct child by name, or a path of names joined by '/'.
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = makeComponent<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    // Whether the engine calls `hook` on one of its components (Component::hears).
    bool anyHears(ComponentHook hook) const { return (hooks_ & hookBit(hook)) != 0; }

    // Destroyed at the end of the frame (or once `delay` seconds of game time have passed), with its
    // children.
    void destroy(double delay = 0);
    bool isDestroyed() const { return destroyed_; }
    // Kept when another scene is loaded.
    void dontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    ObjectHandle handle() { return ObjectHandle(this, liveSlots_.ticket(slot_)); }
    // The template this object is the root of a copy of (Engine::instantiate); nullptr for the others.
    const Template* source() const { return source_; }
    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    friend class ObjectHandle;
    // The slots of the objects of every engine, one after another: a handle may outlive its engine.
    static inline LiveSlots liveSlots_;

    void markDestroyed() {
        destroyed_ = true;
        liveSlots_.markDestroyed(slot_);
    }
    void attach(std::shared_ptr<Component> component);
    // Marks it and its parents up to one marked already: uncreatedBelow_ holds for every parent of a marked
    // object.
    void noteUncreated();
    void runPendingCreated();
    // Sets activeInHierarchy_ from the flag and the parent, down the tree where it changed; a part that
    // went hidden has its routines stopped.
    void refreshActiveInHierarchy();
    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = componentAs<T>(*c)) found.push_back(t);
        for (auto* child : children_) child->collect<T>(found, includeInactive);
    }

    // What passes and steps read lies first, beside the layer: the flags, the parent, the components and
    // the transform.
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;  // set with its slot's mark
    bool persistent_ = false;
    uint32_t slot_ = LiveSlots::kNone;  // in liveSlots_, from its creation until it is let go
    uint16_t hooks_ = 0;                // those of its components, together
    // It or a part below it may hold a component added while hidden that waits for its created hook; set
    // on the parents too.
    bool uncreatedBelow_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    Transform transform_;
    Engine& engine_;
    std::string name_;
    std::string tag_;
    uint64_t sequence_ = 0;  // creation order
    size_t place_ = 0;       // in the engine's list of objects
    const Template* source_ = nullptr;
    ChildList children_;
};

inline GameObject* ObjectHandle::get() const {
    return GameObject::liveSlots_.live(ticket_) ? raw_ : nullptr;
}

// The first component of type T on the handle's object; nullptr when the object is gone or has none.
template <class T>
T* componentOf(const ObjectHandle& handle) {
    GameObject* object = handle.get();
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace engine
