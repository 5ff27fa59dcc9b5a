#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Tweens.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentList.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Routine.h"
#include "engine/core/RunStates.h"
#include "engine/core/SystemLanguage.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Preferences.h"
#include "engine/files/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Overlay.h"

namespace engine {

class Camera;
class Image;

struct EngineSettings {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    SystemLanguage language = SystemLanguage::English;
    // fsync every save against power loss; headless fast runs may turn it off.
    bool syncWrites = true;
    // Defaults: the system clock and a random source seeded with `seed`.
    std::unique_ptr<DeviceClock> clock;
    std::unique_ptr<RandomSource> random;
    uint64_t seed = 0;
    // Write the log to "idleshooter.log" in the data folder.
    bool logToFile = true;
    // Pixels; portrait, as the game is played on a phone.
    glm::vec2 screenSize{1080.0f, 1920.0f};
};

// The engine stand-in: the object store, the frame loop and the services. One engine exists at a time;
// components reach it through Engine::current() (or Component::engine()).
//
// One frame, Engine::tick(dt):
//   1. advance game time (scaled), real time and the device clock
//   2. started hooks of components created since the last frame, in creation order
//   3. physics steps (fixed 0.02 s): fixedUpdate hooks, then the physics step (Physics.h)
//   4. input: the pointer and key events of the frame (Input.h)
//   5. update hooks of enabled components of active objects, in creation order
//   6. named delayed calls that are due, in due order
//   7. routines whose wait is over
//   8. tweens, in creation order
//   9. end of frame: deferred destructions (removal hooks, children with their parents), scene load, then
//      the preference changes of the frame in one write
class Engine {
public:
    // Steps are doubles: a float step such as 0.01f is a little short of its value, and the sum of its
    // frames would end a wait one frame late.
    static constexpr double kFixedStep = 0.02;
    static constexpr double kHeadlessStep = 1.0 / 60.0;
    // The longest step a real-clock frame loop gives one frame: a stall (a dragged window, a breakpoint)
    // slows the game down instead of jumping it ahead.
    static constexpr double kMaxFrameStep = 0.1;
    // Game time is a sum of steps with rounding error; a moment within this much of now counts as now.
    static constexpr double kTimeEpsilon = 1e-9;

    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current() {
        if (!Component::engine_) throw std::logic_error("no engine");
        return *Component::engine_;
    }
    static bool exists() { return Component::engine_ != nullptr; }

    // Objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // The first live object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    void destroyObject(GameObject& object, double delay = 0);
    // Objects made since the engine began, and those in the store now (destroyed ones leave at the end of
    // a frame): a frame that changed neither spawned nor removed anything.
    uint64_t objectsCreated() const { return objectsCreated_; }
    size_t objectCount() const { return objects_.size() - holes_; }
    // A copy of `original` and its children (name, active flag, layer, tag, local transform) with the
    // components that clone themselves, under `parent`. The copies' created hooks run once the whole
    // tree exists (when it is active), their started hooks in the next frame.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    // A copy of a template, the same way: at a world position and rotation, or under `parent` (null: a
    // root object) at a local position. By resource path: nullptr and a log line when there is none.
    GameObject& instantiate(const Template& source, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject& instantiate(const Template& source, GameObject* parent, const glm::vec3& localPosition = {});
    GameObject* instantiate(std::string_view templatePath, const glm::vec3& position,
                            const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject* instantiate(std::string_view templatePath, GameObject* parent,
                            const glm::vec3& localPosition = {});

    // Frames
    void tick(double deltaTime);
    // Steps the fixed headless frame until `seconds` of game time have passed.
    void runFor(double seconds, double step = kHeadlessStep);
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    float deltaTime() const { return deltaTime_; }
    int64_t frameCount() const { return frame_; }
    float timeScale = 1.0f;

    // Scenes: a builder per scene name creates the scene's objects. Loading destroys every object not
    // kept with dontDestroyOnLoad, then runs the builder; inside a frame it happens at the end of the frame.
    void registerScene(std::string name, std::function<void(Engine&)> builder);
    void loadScene(std::string_view name);

    // The platform's app life: going to the background and returning. Every started component of an
    // active object hears it through applicationPaused, in creation order; game time stands still meanwhile.
    // The preference changes are written before it returns.
    void setApplicationPaused(bool paused);
    const std::string& activeScene() const { return activeScene_; }

    // Services
    DeviceClock& clock() { return *clock_; }
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    const Resources& resources() const { return resources_; }
    const DataFolder& dataFolder() const { return dataFolder_; }
    DataFolder& dataFolder() { return dataFolder_; }
    Preferences& prefs() { return prefs_; }
    SystemLanguage language() const { return language_; }
    Tweens& tweens() { return tweens_; }
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }
    Input& input() { return input_; }
    // Every live object, in creation order (for a renderer: it only reads them).
    const std::vector<std::shared_ptr<GameObject>>& objects() const {
        if (holes_ > 0) closeHoles();
        return objects_;
    }
    // Where sounds are heard: silent unless the platform gave an output.
    AudioOutput& audio() { return *audio_; }
    void setAudioOutput(std::unique_ptr<AudioOutput> output) { audio_ = std::move(output); }
    // Whether a component is still there (Component::liveTicket): until its object is let go.
    const LiveSlots& componentSlots() const { return runStates_.slots(); }
    // Whether each component runs, by its slot in componentSlots().
    const RunStates& runStates() const { return runStates_; }
    // Every camera, in creation order (Camera::main picks the main one).
    ComponentList<Camera>& cameras() { return cameras_; }
    // Every image, in creation order (the interface raycast looks through them).
    ComponentList<Image>& interfaceImages() { return interfaceImages_; }
    // The debug labels of the frame (a renderer draws them last).
    Overlay& overlay() { return overlay_; }
    const Overlay& overlay() const { return overlay_; }
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(const glm::vec2& pixels) { screenSize_ = pixels; }
    Templates& templates() { return templates_; }

    // Runs one hook or callback of a component; an exception is logged with the object and component.
    template <class Call>
    void guarded(const Component* owner, std::string_view what, Call&& call) {
        guardedAs(
            owner, [what] { return std::string(what); }, call);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Input;

    // Settings checked (one engine at a time) with the log file already open, so that what the
    // services log while they start reaches the file.
    struct Prepared {
        EngineSettings settings;
    };
    static Prepared prepare(EngineSettings settings);
    explicit Engine(Prepared prepared);

    // A slot of a delayed call; a free slot has no owner. The generation moves on whenever the slot's
    // call is rescheduled or ends, which makes older entries of the due queue stale.
    struct DelayedCall {
        Component* owner = nullptr;
        std::string name;
        double due = 0;
        double period = 0;  // <= 0: once
        std::function<void()> call;
        uint64_t sequence = 0;
        uint32_t generation = 0;
    };
    // An entry of the due queue: a min-heap by due time, then scheduling order.
    struct DueCall {
        double due;
        uint64_t sequence;
        uint32_t slot;
        uint32_t generation;
        // Reversed, so that the standard heap keeps the earliest call on top.
        bool operator<(const DueCall& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };
    struct RunningRoutine {
        Component* owner = nullptr;  // null: a free slot
        RoutineId id = 0;
        Routine routine;
        uint32_t generation = 0;
    };
    struct RoutineTurn {
        uint32_t slot;
        uint32_t generation;
    };
    // The slots of a component's delayed calls and routines, so that cancelling, stopping and destroying
    // visit only these. Kept by its run slot, away from the component that each pass reads.
    struct OwnSchedule {
        std::vector<uint32_t> calls;
        std::vector<std::pair<RoutineId, uint32_t>> routines;
    };
    // What a component has scheduled: nothing once its object was let go.
    const OwnSchedule& scheduleOf(const Component& owner) const {
        return owner.runSlot_ == RunStates::kNoSlot ? kNothingScheduled : schedules_[owner.runSlot_];
    }
    // Made before main, so that reading it checks no guard.
    static inline const OwnSchedule kNothingScheduled{};
    // The same, to add to or take from: a component on an object in the store.
    OwnSchedule& ownSchedule(const Component& owner) { return schedules_[owner.runSlot_]; }

    // The exception of a call, logged as "<object>/<component type> <what>: <message>"; `what` is made
    // only then.
    template <class Describe, class Call>
    void guardedAs(const Component* owner, const Describe& what, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            logFailure(owner, what(), e.what());
        } catch (...) {
            logFailure(owner, what(), "unknown exception");
        }
    }
    static void logFailure(const Component* owner, const std::string& what, const char* message);

    void registerComponent(Component& component);
    // Its run state from its flags and its object's.
    static RunStates::State runStateOf(const Component& component);
    // Writes down whether `component` runs, after its started or enabled flag or its object's shown or
    // destroyed flag changed (nothing once its object was let go).
    void noteRunState(const Component& component);
    // The hooks with lists.
    static constexpr ComponentHookMask kListedHooks = (ComponentHookMask{1} << kListedHookCount) - 1;
    // Sets the run bits of `component`'s entries on its hook lists, after whether it runs changed.
    void noteRuns(const Component& component) {
        if ((component.hooks_ & kListedHooks) != 0)
            setRunBits(component, runStates_.runs(component.runSlot_));
    }
    void setRunBits(const Component& component, bool runs);
    // Its shown flag in its run state, for noteShown; when that changed whether it runs, it now runs if
    // shown.
    void setShown(const Component& component, bool shown) {
        // Most components are on no list: their run state is all there is to write.
        if ((component.hooks_ & kListedHooks) == 0)
            runStates_.setShown(component.runSlot_, shown);
        else if (runStates_.setShown(component.runSlot_, shown))
            setRunBits(component, shown);
    }
    // The same for the components of an object that was shown or hidden; those hidden have their routines
    // stopped.
    void noteShown(GameObject& object);
    void runStarts();
    void runFixedSteps(double deltaTime);
    void runUpdates(float deltaTime);
    // Calls `call` on every started component of an active object that overrides `hook`, enabled ones
    // only unless `disabledToo`, in creation order, guarded. Components added meanwhile wait for the next
    // pass; objects destroyed meanwhile are let go once the pass is over.
    template <class Call>
    void forEachRunning(ComponentHook hook, std::string_view what, const Call& call,
                        bool disabledToo = false) {
        const HookList& list = hookList(hook);
        ++passes_;
        const size_t count = list.size();
        if (disabledToo) {
            for (size_t i = 0; i < count; ++i) {
                if (!runStates_.runs(list.slot(i), true)) continue;
                Component& component = list.component(i);
                guarded(&component, what, [&] { call(component); });
            }
        } else {
            // By the run bits, 64 entries at a time; the word is read again after each call, which may stop
            // or start those after it.
            for (size_t first = 0; first < count; first += 64) {
                const size_t word = first / 64;
                uint64_t left = count - first >= 64 ? ~uint64_t{0} : (uint64_t{1} << (count - first)) - 1;
                for (uint64_t bits = list.runningWord(word) & left; bits != 0;
                     bits = list.runningWord(word) & left) {
                    const int bit = std::countr_zero(bits);
                    left &= ~uint64_t{1} << bit;
                    Component& component = list.component(first + static_cast<size_t>(bit));
                    guarded(&component, what, [&] { call(component); });
                }
            }
        }
        if (--passes_ == 0 && releasePending_) releaseDestroyed();
    }
    const HookList& hookList(ComponentHook hook) const { return hookLists_[static_cast<size_t>(hook)]; }
    // Started and enabled, on an object alive and active in the hierarchy.
    bool runs(uint32_t slot) const { return runStates_.runs(slot); }
    // Lets go of the destroyed objects and their components; put off while a pass runs.
    void releaseDestroyed();
    // Moves the live objects over the places of those let go, keeping their order.
    void closeHoles() const;
    // Gives back the slots of an object let go and of its components.
    void releaseSlots(GameObject& object);
    void runDelayedCalls();
    void runRoutines();
    void endFrame();
    void destroyNow(GameObject& object);
    // Delayed calls and routines, by the owner's own lists.
    uint32_t scheduleCall(Component& owner, std::string name, double delay, double period,
                          std::function<void()> call);
    void freeCall(uint32_t slot);
    void cancelCalls(Component& owner);
    RoutineId addRoutine(Component& owner, RoutineId id, Routine routine);
    void freeRoutine(uint32_t slot);
    void stopRoutines(Component& owner) {
        const auto& routines = scheduleOf(owner).routines;
        while (!routines.empty()) freeRoutine(routines.back().second);
    }
    void buildScene(const std::string& name);
    // The one copy path, from an object or a template node; `place` sets the root's local transform.
    template <class Node>
    GameObject& copyTree(const Node& original, GameObject* parent,
                         const std::function<void(Transform&)>& place);

    // In creation order; an object let go leaves an empty place, so that letting go reads none of the
    // others. The places are closed once they outnumber the objects, or when the list is read.
    mutable std::vector<std::shared_ptr<GameObject>> objects_;
    mutable size_t holes_ = 0;
    // Per listed hook, the components that override it, in creation order. They live while their object is in
    // objects_; releaseDestroyed drops them as it lets them go.
    std::array<HookList, kListedHookCount> hookLists_;
    RunStates runStates_;
    std::vector<OwnSchedule> schedules_;  // by run slot
    std::vector<Component*> pendingStarts_;  // added since the last start stage, in creation order
    // Checked and not ready to start (object hidden, not created yet or disabled), in creation order and
    // older than those pending; checked again only once one of them may have become ready.
    std::vector<Component*> waitingStarts_;
    std::vector<Component*> startBatch_;
    bool startsWoken_ = false;
    bool waitingDestroyed_ = false;  // a waiting component's object was destroyed
    std::vector<std::pair<ObjectHandle, double>> pendingDestroys_;  // asked for since the last frame end
    std::vector<std::pair<ObjectHandle, double>> destroyBatch_;
    // Destructions that wait for game time: a min-heap by due time, so that a frame end reads only those
    // due, which then go in the order they were asked for.
    struct WaitingDestroy {
        double due;
        uint64_t sequence;
        ObjectHandle object;
        // Reversed, so that the standard heap keeps the earliest on top.
        bool operator<(const WaitingDestroy& other) const {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };
    std::vector<WaitingDestroy> waitingDestroys_;
    std::vector<WaitingDestroy> dueDestroys_;
    uint64_t nextDestroySequence_ = 0;
    std::vector<GameObject*> destroyWalk_;
    std::vector<DelayedCall> calls_;
    std::vector<uint32_t> freeCalls_;
    std::vector<DueCall> dueCalls_;
    std::vector<DueCall> heldCalls_;  // scheduled during the delayed-call stage
    std::string firingName_;
    std::vector<RunningRoutine> routines_;
    std::vector<uint32_t> freeRoutines_;
    std::vector<RoutineTurn> routineOrder_;  // the order routines resume in
    int passes_ = 0;
    bool releasePending_ = false;
    // The objects destroyed since the last release, in the order they were.
    std::vector<GameObject*> destroyedObjects_;
    std::map<std::string, std::function<void(Engine&)>, std::less<>> sceneBuilders_;
    std::string activeScene_;
    std::string pendingScene_;

    double time_ = 0;
    double realTime_ = 0;
    double physicsAccumulator_ = 0;
    float deltaTime_ = 0;
    int64_t frame_ = 0;
    bool inFrame_ = false;
    uint64_t nextSequence_ = 1;
    uint64_t objectsCreated_ = 0;
    RoutineId nextRoutineId_ = 1;

    std::unique_ptr<DeviceClock> clock_;
    std::unique_ptr<RandomSource> random_;
    Resources resources_;
    DataFolder dataFolder_;
    Preferences prefs_;
    SystemLanguage language_;
    Tweens tweens_;
    Templates templates_;
    Physics physics_{*this};
    Input input_{*this};
    std::unique_ptr<AudioOutput> audio_ = std::make_unique<SilentAudioOutput>();
    ComponentList<Camera> cameras_{componentSlots()};
    ComponentList<Image> interfaceImages_{componentSlots()};
    Overlay overlay_;
    glm::vec2 screenSize_;
};

}  // namespace engine
