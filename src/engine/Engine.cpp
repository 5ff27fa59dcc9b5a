/*
 * Runs the game frame by frame and owns its objects. tick advances the clocks, then goes through
 * its stages in a fixed order; exceptions from hooks, delayed calls and routines end in guarded,
 * which logs them so that the frame goes on. objects_ holds owning pointers, while the lists of
 * components, starts, calls and routines refer to components weakly. Called code may create,
 * schedule or stop things, so the stages do not iterate the engine's live lists while calling it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

}  // namespace

double routineClockNow() {
    return Engine::current().time();
}
int64_t routineFrameNow() {
    return Engine::current().frameCount();
}

Engine::Prepared Engine::prepare(EngineSettings settings) {
    // Checked before the log is opened, so a refused second engine leaves the running one's log
    // file alone.
    if (g_current) throw std::logic_error("only one engine may exist at a time");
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
    g_current = this;
}

Engine::~Engine() {
    routines_.clear();
    delayedCalls_.clear();
    // All objects are marked before any is released, so find returns none of them to destructors
    // that run during the clear. The destroyed hooks are not called here.
    for (auto& object : objects_) object->destroyed_ = true;
    objects_.clear();
    Log::openFile({});
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine");
    return *g_current;
}

bool Engine::exists() {
    return g_current != nullptr;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    objects_.push_back(object);
    if (parent) object->setParent(parent, false);
    return *object;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->destroyed_ && object->name() == name) return object.get();
    return nullptr;
}

void Engine::destroyObject(GameObject& object, double delay) {
    if (object.destroyed_) return;
    // The object stays live until endFrame finds the time reached, even with a delay of 0. Queuing
    // it twice is harmless.
    pendingDestroys_.emplace_back(object.handle(), time_ + std::max(0.0, delay));
}

void Engine::registerComponent(const std::shared_ptr<Component>& component) {
    components_.push_back(component);
    pendingStarts_.push_back(component);
}

void Engine::guarded(const Component* owner, std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        const std::string where = owner ? owner->gameObject().name() + "/" + owner->typeName() : "engine";
        Log::error(where + " " + std::string(what) + ": " + e.what());
    } catch (...) {
        const std::string where = owner ? owner->gameObject().name() + "/" + owner->typeName() : "engine";
        Log::error(where + " " + std::string(what) + ": unknown exception");
    }
}

void Engine::tick(double deltaTime) {
    inFrame_ = true;
    // Real time and the device clock ignore timeScale. At timeScale 0 the update hooks still run,
    // with a delta of 0, but physics and timed waits get no new time.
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
    // The end is measured in scaled time: at timeScale 0.5, one second takes 120 steps of 1/60.
    // The epsilon avoids an extra frame when the sum lands just short.
    const double end = time_ + seconds;
    while (time_ + kTimeEpsilon < end) tick(step);
}

void Engine::runStarts() {
    // Detached first, so components registered by a started hook collect in pendingStarts_ for the
    // next frame.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Components not active yet start in a later frame, still ahead of those added during this stage.
    std::vector<std::weak_ptr<Component>> waiting;
    for (auto& weak : batch) {
        auto component = weak.lock();
        if (!component || component->started_ || component->object_->destroyed_) continue;
        if (!component->created_ || !component->enabled_ || !component->object_->activeInHierarchy()) {
            waiting.push_back(weak);
            continue;
        }
        // Set before the hook runs, so a hook that throws is not tried again and the component
        // still gets updates.
        component->started_ = true;
        guarded(component.get(), "started", [&] { component->started(); });
    }
    pendingStarts_.insert(pendingStarts_.begin(), waiting.begin(), waiting.end());
}

void Engine::runFixedSteps(double deltaTime) {
    physicsAccumulator_ += deltaTime;
    // The remainder carries over: with frames of 1/60 s from an empty accumulator, the first holds
    // 0.0167 and makes no step, the second reaches 0.0333, makes one and leaves 0.0133.
    while (physicsAccumulator_ + kTimeEpsilon >= kFixedStep) {
        physicsAccumulator_ -= kFixedStep;
        forEachRunning("fixedUpdate", [](Component& c) { c.fixedUpdate(static_cast<float>(kFixedStep)); });
        physics_.step(static_cast<float>(kFixedStep));
    }
}

void Engine::runUpdates(float deltaTime) {
    forEachRunning("update", [&](Component& c) { c.update(deltaTime); });
    std::erase_if(components_, [](const auto& weak) { return weak.expired(); });
}

void Engine::forEachRunning(std::string_view hook, const std::function<void(Component&)>& call) {
    // A copy, since a hook may add components. State is tested at each one's turn, so a component
    // disabled by an earlier hook is skipped in the same pass.
    const auto snapshot = components_;
    for (auto& weak : snapshot) {
        auto component = weak.lock();
        if (!component || !component->started_ || !component->enabled_ || component->object_->destroyed_ ||
            !component->object_->activeInHierarchy())
            continue;
        guarded(component.get(), hook, [&] { call(*component); });
    }
}

void Engine::runDelayedCalls() {
    // Calls scheduled during this stage wait for the next frame.
    const uint64_t stageStart = nextSequence_;
    // Each pass searches afresh, because the last call may have changed the list. Equal due times
    // go by sequence, the order of scheduling.
    while (true) {
        auto due = delayedCalls_.end();
        for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it) {
            if (it->sequence >= stageStart || it->due > time_ + kTimeEpsilon) continue;
            if (due == delayedCalls_.end() || it->due < due->due ||
                (it->due == due->due && it->sequence < due->sequence))
                due = it;
        }
        if (due == delayedCalls_.end()) break;
        auto owner = due->owner.lock();
        // An inactive or disabled owner does not hold a call back; only a destroyed one does.
        if (!owner || owner->object_->destroyed_) {
            delayedCalls_.erase(due);
            continue;
        }
        auto call = due->call;
        const std::string name = due->name;
        // Counts on from the due time, not from now, so a late frame catches up: due 1.0 with
        // period 0.1 at time 1.25 runs for 1.0, 1.1 and 1.2, then waits for 1.3. Done before the
        // call so that the call can cancel the entry.
        if (due->period > 0)
            due->due += due->period;
        else
            delayedCalls_.erase(due);
        guarded(owner.get(), "delayed call \"" + name + "\"", call);
    }
}

bool Engine::resumeRoutine(RunningRoutine& running) {
    // Destroying or hiding the host stops its routines at once (destroyNow, stopHiddenRoutines).
    auto owner = running.owner.lock();
    if (!owner) return false;
    auto& promise = running.routine.promise();
    // A wait is for a frame or for game time: resumeAfterFrame 10 resumes in frame 11 at the
    // earliest, and a negative value selects resumeAt.
    const bool ready = promise.resumeAfterFrame >= 0 ? frame_ > promise.resumeAfterFrame
                                                     : promise.resumeAt <= time_ + kTimeEpsilon;
    if (!ready) return true;
    running.routine.resume();
    if (promise.error) {
        guarded(owner.get(), "routine", [&] { std::rethrow_exception(promise.error); });
        return false;
    }
    return !running.routine.done();
}

void Engine::runRoutines() {
    // Routines started during this stage already ran up to their first wait.
    std::vector<RoutineId> ids;
    for (const auto& r : routines_) ids.push_back(r.id);
    const auto find = [this](RoutineId id) {
        return std::find_if(routines_.begin(), routines_.end(), [id](const auto& r) { return r.id == id; });
    };
    for (const RoutineId id : ids) {
        auto it = find(id);
        if (it == routines_.end()) continue;  // stopped by an earlier one
        // The routine leaves the list while it runs, as it may start or stop routines.
        RunningRoutine running{it->owner, id, std::move(it->routine)};
        // The entry keeps its owner and id in routines_ meanwhile, so the routine can be stopped
        // while it runs and is then not put back.
        const bool keep = resumeRoutine(running);
        it = find(id);
        if (it == routines_.end()) continue;  // stopped while it ran
        if (keep)
            it->routine = std::move(running.routine);
        else
            routines_.erase(it);
    }
}

void Engine::endFrame() {
    // Destructions requested by a destroyed hook go into the new list and wait for the next frame.
    auto pending = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& [handle, due] : pending) {
        GameObject* object = handle.get();
        if (!object || object->destroyed_) continue;
        if (due > time_ + kTimeEpsilon) {
            pendingDestroys_.emplace_back(handle, due);
            continue;
        }
        destroyNow(*object);
    }
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
    if (!pendingScene_.empty()) {
        // Emptied before building, so a loadScene call made by the builder is kept for the end of
        // the next frame.
        const std::string scene = std::exchange(pendingScene_, {});
        buildScene(scene);
    }
}

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Marked first, so a hook that leads back here returns at once. An object's own hooks run
    // before its children's.
    object.destroyed_ = true;
    for (auto& component : object.components_)
        if (component->created_) guarded(component.get(), "destroyed", [&] { component->destroyed(); });
    const auto children = object.children_;
    for (auto* child : children) destroyNow(*child);
    if (object.parent_ && !object.parent_->destroyed_) std::erase(object.parent_->children_, &object);
    // Comes after the hooks, so routines and calls they started on this object go too.
    std::erase_if(routines_, [&](const RunningRoutine& r) {
        auto owner = r.owner.lock();
        return !owner || owner->object_ == &object;
    });
    std::erase_if(delayedCalls_, [&](const DelayedCall& c) {
        auto owner = c.owner.lock();
        return !owner || owner->object_ == &object;
    });
}

void Engine::stopHiddenRoutines() {
    std::erase_if(routines_, [](const RunningRoutine& r) {
        auto owner = r.owner.lock();
        return !owner || !owner->object_->activeInHierarchy();
    });
}

void Engine::registerScene(std::string name, std::function<void(Engine&)> builder) {
    sceneBuilders_.insert_or_assign(std::move(name), std::move(builder));
}

void Engine::setApplicationPaused(bool paused) {
    const auto snapshot = components_;
    for (auto& weak : snapshot) {
        auto component = weak.lock();
        // Unlike forEachRunning, this has no enabled_ test, so disabled components are told as
        // well.
        if (!component || !component->started_ || component->object_->destroyed_ ||
            !component->object_->activeInHierarchy())
            continue;
        guarded(component.get(), "applicationPaused", [&] { component->applicationPaused(paused); });
    }
}

void Engine::loadScene(std::string_view name) {
    // Of several loads requested in one frame, the last wins.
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
    const auto objects = objects_;
    // Only roots are tested: children go with their root, whatever their own persistent_ flag
    // says.
    for (const auto& object : objects)
        if (!object->parent_ && !object->persistent_) destroyNow(*object);
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
    // Set ahead of the builder, so it stays changed even if the builder throws.
    activeScene_ = name;
    const auto build = builder->second;  // the builder may register scenes
    guarded(nullptr, "scene \"" + name + "\"", [&] { build(*this); });
}

}  // namespace engine
