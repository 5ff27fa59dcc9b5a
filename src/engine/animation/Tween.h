#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "engine/animation/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/animation/MotionPath.h"

namespace engine {

class SequenceState;
class TweenState;
class Tweens;

// Where a tween lives in the engine's store: its slot, and the slot's generation when it was made (a slot
// let go and used again has another).
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool operator==(const TweenId&) const = default;
};

enum class LoopType : uint8_t {
    Restart,  // each loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

enum class Space { World, Local };

enum class PathFacing : uint8_t {
    None,
    AlongPath,  // forward along the direction of travel
    Target,     // forward toward PathOptions::lookTarget
};

struct PathOptions {
    PathType type = PathType::CatmullRom;
    // Seconds for the whole path; with a speed above 0 the time is the path's length / speed instead.
    double duration = 1.0;
    double speed = 0.0;
    PathFacing facing = PathFacing::None;
    ObjectHandle lookTarget;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// A weak handle to a tween made by Tweens (valid while the engine lives). Once the tween has finished, been
// killed or lost its object, the handle is inactive and every call on it does nothing. The setters return the
// handle, for chaining.
//
// A step: the delay runs out, then (once) onStart; then the value is applied and onUpdate runs. At the end
// of each loop onStepComplete runs, and after the last loop onComplete. Endless loops never complete.
class Tween {
public:
    static constexpr int kEndless = -1;

    Tween() = default;

    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;

    Tween& setEase(Ease ease);
    // `count` loops (kEndless: for ever; 0 counts as 1).
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Before the start; no effect once it has started.
    Tween& setDelay(double seconds);
    // Scales the tween's time; may change while it runs.
    Tween& setTimeScale(float scale);
    float timeScale() const;

    Tween& onStart(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);
    Tween& onStepComplete(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);
    // Path tweens: the index of each point reached; the start point is index 0.
    Tween& onWaypoint(std::function<void(int)> callback);

    void pause();
    void resume();
    // Back to the start values and the delay, playing.
    void restart();
    // Stops it where it is; no callbacks.
    void kill();
    // To the end values at once, then onComplete. No effect on endless loops.
    void complete();
    // Steps it by `deltaTime` as a frame would, without the engine's clock.
    void customStep(double deltaTime);

protected:
    friend class Tweens;
    friend class Sequence;
    Tween(Tweens& tweens, TweenId id) : tweens_(&tweens), id_(id) {}
    // The state while it is kept, else null.
    TweenState* state() const;
    // Applies `change` to the state while there is one.
    template <class Change>
    Tween& with(Change change);
    Tweens* tweens_ = nullptr;
    TweenId id_;
};

// Tweens and callbacks on one timeline, controlled through one handle. It has no easing of its own, and
// its loops restart. A member whose object is gone is skipped; the sequence goes on.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far. A tween already in a sequence is not added again.
    Sequence& append(const Tween& tween);
    // At the start of the last item appended.
    Sequence& join(const Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    // At `time` seconds from the sequence's start.
    Sequence& insertCallback(double time, std::function<void()> callback);

private:
    friend class Tweens;
    Sequence(Tweens& tweens, TweenId id) : Tween(tweens, id) {}
    SequenceState* sequenceState() const;
    Sequence& addMember(const Tween& tween, bool join);
};

}  // namespace engine
