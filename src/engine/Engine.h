#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentList.h"
#include "engine/DataFolder.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/RandomSource.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/SystemLanguage.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"

namespace engine {

class Camera;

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
//   9. end of frame: deferred destructions (removal hooks, children with their parents), scene load
class Engine {
public:
    // Steps are doubles: a float step such as 0.01f is a little short of its value, and the sum of its
    // frames would end a wait one frame late.
    static constexpr double kFixedStep = 0.02;
    static constexpr double kHeadlessStep = 1.0 / 60.0;
    // Game time is a sum of steps with rounding error; a moment within this much of now counts as now.
    static constexpr double kTimeEpsilon = 1e-9;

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
    // Every camera, in creation order (Camera::main picks the main one).
    ComponentList<Camera>& cameras() { return cameras_; }
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(const glm::vec2& pixels) { screenSize_ = pixels; }
    Templates& templates() { return templates_; }

    // Runs one hook or callback of a component; an exception is logged with the object and component.
    void guarded(const Component* owner, std::string_view what, const std::function<void()>& call);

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
    // Calls `call` on every started, enabled component of an active object, in creation order, guarded.
    void forEachRunning(std::string_view hook, const std::function<void(Component&)>& call);
    void runDelayedCalls();
    void runRoutines();
    void endFrame();
    void destroyNow(GameObject& object);
    // Stops the routines of components whose object is no longer active in the hierarchy.
    void stopHiddenRoutines();
    void buildScene(const std::string& name);
    bool resumeRoutine(RunningRoutine& running);
    // The one copy path, from an object or a template node; `place` sets the root's local transform.
    template <class Node>
    GameObject& copyTree(const Node& original, GameObject* parent,
                         const std::function<void(Transform&)>& place);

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
    Templates templates_;
    Physics physics_{*this};
    Input input_{*this};
    ComponentList<Camera> cameras_;
    glm::vec2 screenSize_;
};

}  // namespace engine
