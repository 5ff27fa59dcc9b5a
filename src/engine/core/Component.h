#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/KeptBlocks.h"
#include "engine/core/Routine.h"
#include "engine/core/RunStates.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
enum class Key;
struct Collision;
struct PointerEvent;

// The base of every component. Hooks, in the order the engine calls them:
//   created    when it is added to an active object (else when the object first becomes active)
//   started    once, at the start of the next frame, before its first update
//   fixedUpdate / update   every physics step / every frame, while its object is active and it is enabled
//   destroyed  when its object is destroyed, at the end of a frame
// and, on events: contacts of its object's colliders in the physics stage (Physics.h), the pointer and
// keys in the input stage (Input.h).
// An exception thrown out of a hook, a delayed call or a routine is caught, logged and ends only that call.
class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;

    virtual void created() {}
    virtual void started() {}
    virtual void update(float deltaTime) { (void)deltaTime; }
    virtual void fixedUpdate(float deltaTime) { (void)deltaTime; }
    virtual void destroyed() {}
    // The app went to the background (true) or came back to the foreground (false).
    virtual void applicationPaused(bool paused) { (void)paused; }
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerMove(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onKey(Key) {}
    // The copy Engine::instantiate gives the copied object; nullptr (the default) leaves it out.
    virtual std::shared_ptr<Component> clone() const { return nullptr; }

    GameObject& gameObject() const { return *object_; }
    // The one engine there is, read without reading the object.
    Engine& engine() const { return *engine_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool hasStarted() const { return started_; }
    // Whether the engine calls its `hook`: its class overrides it and does not leave it out. Known once it
    // is on an object.
    bool hears(ComponentHook hook) const { return (hooks_ & hookBit(hook)) != 0; }
    // Its slot in Engine::componentSlots(): live until its object is let go.
    LiveSlots::Ticket liveTicket() const;
    // The class name, for log lines.
    std::string typeName() const;

    // Named delayed calls on game time. Several pending calls of one name may exist; cancel removes all
    // of this component's calls of that name. A destroyed component never gets its calls.
    void invoke(std::string name, double delay, std::function<void()> call);
    void invokeRepeating(std::string name, double delay, double period, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // Frame-stepped routines; stopped when the object is destroyed or made inactive, and not started
    // (with a warning) on an inactive object.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

protected:
    // For a class whose override of a hook is there only to silence its base class's: the engine leaves
    // the component off that hook's list and never calls it. Said in the constructor.
    void leaveOutHook(ComponentHook hook) { hooksLeftOut_ |= static_cast<uint16_t>(hookBit(hook)); }

private:
    friend class GameObject;
    friend class Engine;
    // Set while an engine lives; Engine::current() reads it too.
    static inline Engine* engine_ = nullptr;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    // On the engine's list of components whose start waits for their object, creation or enabling.
    bool waitingStart_ = false;
    static_assert(kComponentHookCount <= 16);
    uint16_t hooks_ = 0;                     // the hooks the engine calls, listed or not
    uint16_t hooksLeftOut_ = 0;              // by leaveOutHook
    uint32_t runSlot_ = RunStates::kNoSlot;  // its run state's slot in the engine, while it is there
};

// A new T for an object (addComponent, clone): in a block kept from a T let go, so that components made and
// let go every frame take no trip through the heap (nor its slow path for blocks aligned past 16 bytes).
template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args) {
    return std::allocate_shared<T>(KeptBlocks<T>(), std::forward<Args>(args)...);
}

// `component` as a T, or nullptr. A final T is told by the component's exact type, a fraction of the cost
// of a cast's walk up its classes (lookups run every frame). The program is linked in one piece, so a type
// has one type_info and its address tells it; == would compare the names of every other type it meets.
template <class T>
T* componentAs(Component& component) {
    if constexpr (std::is_final_v<T>)
        return &typeid(component) == &typeid(T) ? static_cast<T*>(&component) : nullptr;
    else
        return dynamic_cast<T*>(&component);
}

}  // namespace engine
