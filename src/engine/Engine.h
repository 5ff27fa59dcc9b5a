#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/RandomSource.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SystemLanguage.h"
#include "engine/Tweens.h"

namespace engine {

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
};

// The engine stand-in: the object store, the frame loop and the services. One engine exists at a time;
// components reach it through Engine::current() (or Component::engine()).
//
// One frame, Engine::tick(dt):
//   1. advance game time (scaled), real time and the device clock
//   2. started hooks of components created since the last frame, in creation order
//   3. physics steps (fixed 0.02 s): fixedUpdate hooks
//   5. update hooks of enabled components of active objects, in creation order
//   6. named delayed calls that are due, in due order
//   7. routines whose wait is over
//   8. tweens, in creation order
//   9. end of frame: deferred destructions (removal hooks, children with their parents), scene load
class Engine {
public:
    // Steps are doubles: a float step such as 0.01f is a little short of its value, and the sum of its
    // frames would end a wait one frame late.
    static constexpr double kFixedStep = 0.02;
    static constexpr double kHeadlessStep = 1.0 / 60.0;

    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // Objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // The first live object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    void destroyObject(GameObject& object, double delay = 0);
    // A copy of `original` and its children (name, active flag, layer, tag, local transform) with the
    // components that clone themselves, under `parent`. The copies' created hooks run once the whole
    // tree exists (when it is active), their started hooks in the next frame.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);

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

    // Runs one hook or callback of a component; an exception is logged with the object and component.
    void guarded(const Component* owner, std::string_view what, const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Component;

    // Settings checked (one engine at a time) with the log file already open, so that what the
    // services log while they start reaches the file.
    struct Prepared {
        EngineSettings settings;
    };
    static Prepared prepare(EngineSettings settings);
    explicit Engine(Prepared prepared);

    struct DelayedCall {
        std::weak_ptr<Component> owner;
        std::string name;
        double due;
        double period;  // <= 0: once
        std::function<void()> call;
        uint64_t sequence;
    };
    struct RunningRoutine {
        std::weak_ptr<Component> owner;
        RoutineId id;
        Routine routine;
    };

    void registerComponent(const std::shared_ptr<Component>& component);
    void runStarts();
    void runFixedSteps(double deltaTime);
    void runUpdates(float deltaTime);
    void runDelayedCalls();
    void runRoutines();
    void endFrame();
    void destroyNow(GameObject& object);
    // Stops the routines of components whose object is no longer active in the hierarchy.
    void stopHiddenRoutines();
    void buildScene(const std::string& name);
    bool resumeRoutine(RunningRoutine& running);

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::weak_ptr<Component>> components_;  // creation order
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::pair<ObjectHandle, double>> pendingDestroys_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<RunningRoutine> routines_;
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
    RoutineId nextRoutineId_ = 1;

    std::unique_ptr<DeviceClock> clock_;
    std::unique_ptr<RandomSource> random_;
    Resources resources_;
    DataFolder dataFolder_;
    Preferences prefs_;
    SystemLanguage language_;
    Tweens tweens_;
};

}  // namespace engine
