#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/core/FlagsVersion.h"
#include "engine/core/KeptBlocks.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"

namespace engine {
namespace {

// A free slot of `slots`, or a new one at the end.
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
    if (free.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    const uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

// endFrame swaps the list of destructions it walks with the one that gathers them: the walked one gets as
// much room while it is empty, so a frame that destroys no more than the last allocates nothing for them.
template <class List>
void matchRoom(List& walked, const List& gathering) {
    if (walked.empty()) walked.reserve(gathering.capacity());
}

// Room for `size` entries, growing as push_back would, made before a frame that needs it.
template <class List>
void makeRoom(List& list, size_t size) {
    if (list.capacity() < size) list.reserve(std::max(size, 2 * list.capacity()));
}

}  // namespace

double routineClockNow() {
    return Engine::current().time();
}
int64_t routineFrameNow() {
    return Engine::current().frameCount();
}

Engine::Prepared Engine::prepare(EngineSettings settings) {
    if (Component::engine_) throw std::logic_error("only one engine may exist at a time");
    if (settings.logToFile) Log::openFile(settings.dataDir / "idleshooter.log");
    return Prepared{std::move(settings)};
}

Engine::Engine(EngineSettings settings) : Engine(prepare(std::move(settings))) {}

Engine::Engine(Prepared prepared)
    : clock_(prepared.settings.clock ? std::move(prepared.settings.clock)
                                     : std::make_unique<SystemDeviceClock>()),
      random_(prepared.settings.random ? std::move(prepared.settings.random)
                                       : std::make_unique<SeededRandom>(prepared.settings.seed)),
      resources_(prepared.settings.assetsDir),
      dataFolder_(prepared.settings.dataDir, prepared.settings.syncWrites),
      prefs_(dataFolder_),
      language_(prepared.settings.language),
      templates_(resources_),
      screenSize_(prepared.settings.screenSize) {
    Component::engine_ = this;
    FlagsVersion::changed();
}

Engine::~Engine() {
    prefs_.flush();
    routines_.clear();
    calls_.clear();
    closeHoles();
    for (auto& object : objects_) {
        object->markDestroyed();
        tweens_.objectDestroyed(*object);
    }
    FlagsVersion::changed();
    // Let go before any is freed: a handle kept (a singleton's) reads as gone, now and in the next engine.
    for (auto& object : objects_) releaseSlots(*object);
    objects_.clear();
    Log::openFile({});
    Component::engine_ = nullptr;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::allocate_shared<GameObject>(KeptBlocks<GameObject>(), *this, std::move(name));
    object->sequence_ = objectsCreated_++;
    object->slot_ = GameObject::liveSlots_.take();
    object->place_ = objects_.size();
    objects_.push_back(object);
    if (parent) object->setParent(parent, false);
    return *object;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object && !object->destroyed_ && object->name() == name) return object.get();
    return nullptr;
}

void Engine::destroyObject(GameObject& object, double delay) {
    if (object.destroyed_) return;
    pendingDestroys_.emplace_back(object.handle(), time_ + std::max(0.0, delay));
    matchRoom(destroyBatch_, pendingDestroys_);
    // Room, in the frame that asks, for each one asked to wait at a frame's end and later fall due.
    const size_t mayWait = waitingDestroys_.size() + pendingDestroys_.size();
    makeRoom(waitingDestroys_, mayWait);
    makeRoom(dueDestroys_, mayWait);
}

void Engine::registerComponent(Component& component) {
    const ComponentHookMask hooks = componentHooks(component) & ~ComponentHookMask{component.hooksLeftOut_};
    component.hooks_ = static_cast<uint16_t>(hooks);
    component.object_->hooks_ |= component.hooks_;
    const uint32_t slot = component.runSlot_ = runStates_.take();
    if (schedules_.size() <= slot) schedules_.resize(slot + 1);
    runStates_.set(slot, runStateOf(component));
    for (size_t hook = 0; hook < kListedHookCount; ++hook)
        if (hooks & hookBit(static_cast<ComponentHook>(hook)))
            hookLists_[hook].add(component, slot, runStates_.runs(slot));
    pendingStarts_.push_back(&component);
    // Room for it on the waiting list too, made now rather than in the start stage of the next frame.
    makeRoom(waitingStarts_, waitingStarts_.size() + pendingStarts_.size());
}

RunStates::State Engine::runStateOf(const Component& component) {
    const GameObject& object = *component.object_;
    return static_cast<RunStates::State>(
        (component.started_ ? RunStates::kStarted : 0) | (component.enabled_ ? RunStates::kEnabled : 0) |
        (object.activeInHierarchy_ ? RunStates::kShown : 0) | (object.destroyed_ ? RunStates::kGone : 0));
}

void Engine::noteRunState(const Component& component) {
    if (component.runSlot_ == RunStates::kNoSlot) return;  // its object was let go
    if (runStates_.set(component.runSlot_, runStateOf(component))) noteRuns(component);
}

void Engine::setRunBits(const Component& component, bool runs) {
    const uint32_t slot = component.runSlot_;
    for (ComponentHookMask hooks = component.hooks_ & kListedHooks; hooks != 0; hooks &= hooks - 1)
        hookLists_[std::countr_zero(hooks)].setRunning(slot, runs);
}

void Engine::noteShown(GameObject& object) {
    // Only the shown flag changed: the others in the run states hold.
    if (object.activeInHierarchy_) {
        for (auto& component : object.components_) {
            if (component->runSlot_ != RunStates::kNoSlot) setShown(*component, true);
            if (component->waitingStart_) startsWoken_ = true;
        }
        return;
    }
    // Hidden, their routines stop; most have none, told by their schedule alone.
    for (auto& component : object.components_) {
        const uint32_t slot = component->runSlot_;
        if (slot == RunStates::kNoSlot) continue;  // let go: nothing runs
        setShown(*component, false);
        if (!schedules_[slot].routines.empty()) stopRoutines(*component);
    }
}

void Engine::logFailure(const Component* owner, const std::string& what, const char* message) {
    const std::string where = owner ? owner->gameObject().name() + "/" + owner->typeName() : "engine";
    Log::error(where + " " + what + ": " + message);
}

void Engine::tick(double deltaTime) {
    inFrame_ = true;
    const double scaled = deltaTime * timeScale;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    realTime_ += deltaTime;
    ++frame_;
    clock_->advance(deltaTime);

    runStarts();
    runFixedSteps(scaled);
    input_.deliver();
    runUpdates(deltaTime_);
    runDelayedCalls();
    runRoutines();
    tweens_.step(scaled);
    endFrame();
    inFrame_ = false;
}

void Engine::runFor(double seconds, double step) {
    const double end = time_ + seconds;
    while (time_ + kTimeEpsilon < end) tick(step);
}

void Engine::runStarts() {
    // Starts `component` unless it is not ready yet (false: it waits for a later frame). Its object's flags
    // are read from its run state, not from the object.
    const auto startOrWait = [this](Component& component) {
        component.waitingStart_ = false;
        const uint32_t slot = component.runSlot_;
        if (component.started_ || runStates_.gone(slot)) return true;
        if (!component.created_ || !component.enabled_ || !runStates_.shown(slot)) {
            component.waitingStart_ = true;
            return false;
        }
        component.started_ = true;
        if (runStates_.markStarted(slot)) noteRuns(component);
        guarded(&component, "started", [&] { component.started(); });
        return true;
    };
    std::swap(startBatch_, pendingStarts_);
    pendingStarts_.clear();
    // The waiting ones are older than those added since, so they go first; those still not ready keep
    // their places on the list (only this stage adds to it), so the two are never put together.
    if (startsWoken_) {
        startsWoken_ = false;
        size_t kept = 0;
        for (size_t i = 0, count = waitingStarts_.size(); i < count; ++i) {
            Component* component = waitingStarts_[i];
            if (!startOrWait(*component)) waitingStarts_[kept++] = component;
        }
        waitingStarts_.resize(kept);
    }
    // Components not ready yet start in a later frame, still ahead of those added during this stage.
    for (Component* component : startBatch_)
        if (!startOrWait(*component)) waitingStarts_.push_back(component);
    startBatch_.clear();
}

void Engine::runFixedSteps(double deltaTime) {
    physicsAccumulator_ += deltaTime;
    while (physicsAccumulator_ + kTimeEpsilon >= kFixedStep) {
        physicsAccumulator_ -= kFixedStep;
        forEachRunning(ComponentHook::FixedUpdate, "fixedUpdate",
                       [](Component& c) { c.fixedUpdate(static_cast<float>(kFixedStep)); });
        physics_.step(static_cast<float>(kFixedStep));
    }
}

void Engine::runUpdates(float deltaTime) {
    forEachRunning(ComponentHook::Update, "update", [deltaTime](Component& c) { c.update(deltaTime); });
}

uint32_t Engine::scheduleCall(Component& owner, std::string name, double delay, double period,
                              std::function<void()> call) {
    const uint32_t slot = takeSlot(calls_, freeCalls_);
    DelayedCall& entry = calls_[slot];
    entry.owner = &owner;
    entry.name = std::move(name);
    entry.due = time_ + std::max(0.0, delay);
    entry.period = period;
    entry.call = std::move(call);
    entry.sequence = nextSequence_++;
    ownSchedule(owner).calls.push_back(slot);
    dueCalls_.push_back({entry.due, entry.sequence, slot, entry.generation});
    std::push_heap(dueCalls_.begin(), dueCalls_.end());
    return slot;
}

void Engine::freeCall(uint32_t slot) {
    DelayedCall& entry = calls_[slot];
    std::erase(ownSchedule(*entry.owner).calls, slot);
    entry.owner = nullptr;
    entry.call = nullptr;
    ++entry.generation;
    freeCalls_.push_back(slot);
}

void Engine::cancelCalls(Component& owner) {
    const std::vector<uint32_t>& calls = scheduleOf(owner).calls;
    while (!calls.empty()) freeCall(calls.back());
}

void Engine::runDelayedCalls() {
    // Calls scheduled during this stage wait for the next frame.
    const uint64_t stageStart = nextSequence_;
    while (!dueCalls_.empty() && dueCalls_.front().due <= time_ + kTimeEpsilon) {
        std::pop_heap(dueCalls_.begin(), dueCalls_.end());
        const DueCall due = dueCalls_.back();
        dueCalls_.pop_back();
        DelayedCall& entry = calls_[due.slot];
        if (entry.generation != due.generation) continue;  // cancelled or moved on
        if (due.sequence >= stageStart) {
            heldCalls_.push_back(due);
            continue;
        }
        Component* owner = entry.owner;
        if (owner->object_->destroyed_) {
            freeCall(due.slot);
            continue;
        }
        if (entry.period > 0) {
            // Stays scheduled while it runs; the call leaves its slot meanwhile, as it may cancel itself.
            entry.due += entry.period;
            const uint32_t generation = ++entry.generation;
            dueCalls_.push_back({entry.due, entry.sequence, due.slot, generation});
            std::push_heap(dueCalls_.begin(), dueCalls_.end());
            firingName_.assign(entry.name);
            std::function<void()> call = std::move(entry.call);
            guardedAs(
                owner, [this] { return "delayed call \"" + firingName_ + "\""; }, call);
            DelayedCall& after = calls_[due.slot];
            if (after.generation == generation) after.call = std::move(call);
        } else {
            firingName_.assign(entry.name);
            std::function<void()> call = std::move(entry.call);
            freeCall(due.slot);
            guardedAs(
                owner, [this] { return "delayed call \"" + firingName_ + "\""; }, call);
        }
    }
    for (const DueCall& held : heldCalls_) {
        dueCalls_.push_back(held);
        std::push_heap(dueCalls_.begin(), dueCalls_.end());
    }
    heldCalls_.clear();
}

RoutineId Engine::addRoutine(Component& owner, RoutineId id, Routine routine) {
    const uint32_t slot = takeSlot(routines_, freeRoutines_);
    RunningRoutine& entry = routines_[slot];
    entry.owner = &owner;
    entry.id = id;
    entry.routine = std::move(routine);
    ownSchedule(owner).routines.emplace_back(id, slot);
    routineOrder_.push_back({slot, entry.generation});
    return id;
}

void Engine::freeRoutine(uint32_t slot) {
    RunningRoutine& entry = routines_[slot];
    std::erase_if(ownSchedule(*entry.owner).routines, [slot](const auto& own) { return own.second == slot; });
    entry.owner = nullptr;
    entry.routine = Routine();
    ++entry.generation;
    freeRoutines_.push_back(slot);
}

void Engine::runRoutines() {
    // Routines started during this stage already ran up to their first wait.
    for (size_t i = 0, count = routineOrder_.size(); i < count; ++i) {
        const RoutineTurn turn = routineOrder_[i];
        RunningRoutine& entry = routines_[turn.slot];
        if (entry.generation != turn.generation) continue;  // stopped
        const auto& promise = entry.routine.promise();
        const bool ready = promise.resumeAfterFrame >= 0 ? frame_ > promise.resumeAfterFrame
                                                         : promise.resumeAt <= time_ + kTimeEpsilon;
        if (!ready) continue;
        // The routine leaves its slot while it runs, as it may start or stop routines.
        Component* owner = entry.owner;
        Routine routine = std::move(entry.routine);
        routine.resume();
        bool keep = !routine.done();
        if (routine.promise().error) {
            guarded(owner, "routine", [&] { std::rethrow_exception(routine.promise().error); });
            keep = false;
        }
        RunningRoutine& after = routines_[turn.slot];
        if (after.generation != turn.generation) continue;  // stopped while it ran
        if (keep)
            after.routine = std::move(routine);
        else
            freeRoutine(turn.slot);
    }
    std::erase_if(routineOrder_, [this](const RoutineTurn& turn) {
        return routines_[turn.slot].generation != turn.generation;
    });
}

void Engine::endFrame() {
    // What the destructions below ask for waits for the next frame end.
    std::swap(destroyBatch_, pendingDestroys_);
    pendingDestroys_.clear();
    // Those that waited and are due were asked for before this frame's: they go first, in that order.
    while (!waitingDestroys_.empty() && waitingDestroys_.front().due <= time_ + kTimeEpsilon) {
        std::pop_heap(waitingDestroys_.begin(), waitingDestroys_.end());
        dueDestroys_.push_back(std::move(waitingDestroys_.back()));
        waitingDestroys_.pop_back();
    }
    std::sort(dueDestroys_.begin(), dueDestroys_.end(),
              [](const WaitingDestroy& a, const WaitingDestroy& b) { return a.sequence < b.sequence; });
    for (const WaitingDestroy& waited : dueDestroys_)
        if (GameObject* object = waited.object.get()) destroyNow(*object);
    dueDestroys_.clear();
    for (auto& [handle, due] : destroyBatch_) {
        // One not due waits, gone or not, so that its object is read only once it is due.
        if (due > time_ + kTimeEpsilon) {
            waitingDestroys_.push_back({due, nextDestroySequence_++, std::move(handle)});
            std::push_heap(waitingDestroys_.begin(), waitingDestroys_.end());
            continue;
        }
        if (GameObject* object = handle.get()) destroyNow(*object);
    }
    destroyBatch_.clear();
    matchRoom(destroyBatch_, pendingDestroys_);
    if (releasePending_) releaseDestroyed();
    if (!pendingScene_.empty()) {
        const std::string scene = std::exchange(pendingScene_, {});
        buildScene(scene);
    }
    prefs_.flush();
}

void Engine::releaseDestroyed() {
    if (passes_ > 0) return;
    releasePending_ = false;
    const auto gone = [](const Component* component) { return component->object_->destroyed_; };
    std::erase_if(pendingStarts_, gone);
    if (std::exchange(waitingDestroyed_, false)) std::erase_if(waitingStarts_, gone);
    if (destroyedObjects_.empty()) return;
    // In creation order, which is the order their slots are given back in.
    std::sort(destroyedObjects_.begin(), destroyedObjects_.end(),
              [](const GameObject* a, const GameObject* b) { return a->sequence_ < b->sequence_; });
    for (GameObject* object : destroyedObjects_) {
        // Its components, also those a removal hook added, leave the hook lists.
        for (auto& component : object->components_) {
            // Calls and routines a later hook gave a component of a destroyed object.
            cancelCalls(*component);
            stopRoutines(*component);
            for (ComponentHookMask hooks = component->hooks_ & kListedHooks; hooks != 0; hooks &= hooks - 1)
                hookLists_[std::countr_zero(hooks)].drop(component->runSlot_);
        }
        releaseSlots(*object);
        objects_[object->place_].reset();
    }
    holes_ += destroyedObjects_.size();
    destroyedObjects_.clear();
    if (2 * holes_ > objects_.size()) closeHoles();
}

void Engine::closeHoles() const {
    size_t kept = 0;
    for (size_t at = 0, count = objects_.size(); at < count; ++at) {
        if (!objects_[at]) continue;
        if (kept != at) {
            objects_[kept] = std::move(objects_[at]);
            objects_[kept]->place_ = kept;
        }
        ++kept;
    }
    objects_.resize(kept);
    holes_ = 0;
}

void Engine::releaseSlots(GameObject& object) {
    for (auto& component : object.components_)
        runStates_.release(std::exchange(component->runSlot_, RunStates::kNoSlot));
    GameObject::liveSlots_.release(std::exchange(object.slot_, LiveSlots::kNone));
}

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    object.markDestroyed();
    FlagsVersion::changed();
    tweens_.objectDestroyed(object);
    releasePending_ = true;
    destroyedObjects_.push_back(&object);
    // The components as they are now: a removal hook may add one, which can move the list.
    for (size_t i = 0, count = object.components_.size(); i < count; ++i) {
        Component* component = object.components_[i].get();
        noteRunState(*component);
        waitingDestroyed_ = waitingDestroyed_ || component->waitingStart_;
        if (component->created_) guarded(component, "destroyed", [&] { component->destroyed(); });
    }
    // The children as they are now (a hook may move them), on one stack that every level shares.
    const size_t first = destroyWalk_.size();
    destroyWalk_.insert(destroyWalk_.end(), object.children_.begin(), object.children_.end());
    for (size_t i = first, end = destroyWalk_.size(); i < end; ++i) destroyNow(*destroyWalk_[i]);
    destroyWalk_.resize(first);
    if (object.parent_ && !object.parent_->destroyed_) object.parent_->children_.erase(&object);
    for (auto& component : object.components_) {
        stopRoutines(*component);
        cancelCalls(*component);
    }
}

void Engine::registerScene(std::string name, std::function<void(Engine&)> builder) {
    sceneBuilders_.insert_or_assign(std::move(name), std::move(builder));
}

void Engine::setApplicationPaused(bool paused) {
    forEachRunning(
        ComponentHook::ApplicationPaused, "applicationPaused",
        [paused](Component& c) { c.applicationPaused(paused); }, true);
    prefs_.flush();
}

void Engine::loadScene(std::string_view name) {
    if (inFrame_)
        pendingScene_ = std::string(name);
    else
        buildScene(std::string(name));
}

void Engine::buildScene(const std::string& name) {
    const auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) {
        Log::error("no scene named " + name);
        return;
    }
    const auto objects = this->objects();
    for (const auto& object : objects)
        if (!object->parent_ && !object->persistent_) destroyNow(*object);
    releaseDestroyed();
    activeScene_ = name;
    const auto build = builder->second;  // the builder may register scenes
    guarded(nullptr, "scene \"" + name + "\"", [&] { build(*this); });
}

}  // namespace engine
