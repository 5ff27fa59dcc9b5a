#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

namespace engine {

// The running state behind a Tween handle: timing, loops and callbacks. A kind of tween says what it
// animates by overriding prepare (capture the start values) and apply (set the eased share of the change).
class TweenState {
public:
    TweenState(ObjectHandle target, double duration) : target(std::move(target)), duration(duration) {}
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    ObjectHandle target;  // the tween dies silently with it
    double duration;      // of one loop
    Ease ease = kDefaultEase;
    int loops = 1;  // below 0: endless
    float timeScale = 1.0f;
    LoopType loopType = LoopType::Restart;
    bool paused = false;
    bool inSequence = false;
    // The callbacks, kept apart so that a step of a tween without any reads less memory.
    struct Callbacks {
        std::function<void()> onUpdate, onStart, onStepComplete, onComplete;
        std::function<void(int)> onWaypoint;
    };
    // Made on first use.
    Callbacks& callbacks();
    const Callbacks* callbacksIfSet() const { return callbacks_.get(); }

    // Not finished or killed, and its object lives.
    bool isActive() const { return !killed_ && !finished_ && target; }
    bool isDone() const { return killed_ || finished_; }
    void setDelay(double seconds);
    // The delay and every loop; an endless tween counts one loop.
    double totalDuration() const { return delay_ + duration * (loops < 0 ? 1 : loops); }

    // A frame's step: the time scale applies, a paused tween waits.
    void step(double deltaTime);
    // Moves its time on by `deltaTime` (a sequence drives its members so).
    void advance(double deltaTime);
    void restart();
    void complete();
    virtual void kill() { killed_ = true; }

protected:
    virtual void prepare() {}
    virtual void apply(float easedShare) { (void)easedShare; }
    // Sets the state at `loopTime` into the current loop; plays the loop backwards when `backward`.
    virtual void seek(double loopTime, bool backward);
    // Back to the start values, without callbacks.
    virtual void rewind() { seek(0.0, false); }
    // Back to before the start: the delay, the first loop.
    void reset();

    // Runs a callback guarded; true when the tween was killed, restarted or completed meanwhile.
    bool fire(const std::function<void()>& callback, std::string_view what, uint64_t epoch) {
        if (callback) run(callback, what);
        return interrupted(epoch);
    }
    // One of the callbacks, empty when not set.
    const std::function<void()>& callback(std::function<void()> Callbacks::*which) const {
        return callbacks_ ? (*callbacks_).*which : kNoCallback;
    }
    uint64_t epoch() const { return epoch_; }
    bool interrupted(uint64_t epoch) const { return killed_ || epoch_ != epoch; }

private:
    friend class SequenceState;
    static inline const std::function<void()> kNoCallback;
    static void run(const std::function<void()>& callback, std::string_view what);
    bool aliveOrKill() {
        if (isDone()) return false;
        if (!target) {
            killed_ = true;  // its object is gone: silently, no callbacks
            return false;
        }
        return true;
    }
    // advance, its object known to be there.
    void advanceLive(double deltaTime);
    // Takes the start values (the first time only) and fires onStart; true when interrupted.
    bool begin(uint64_t epoch);
    bool backwardLoop(int loop) const { return loopType == LoopType::Yoyo && (loop & 1) != 0; }

    double delayLeft_ = 0;
    double position_ = 0;  // into the current loop
    // Moves on at each restart and completion, so a pass interrupted by a callback stops.
    uint64_t epoch_ = 0;
    int completedLoops_ = 0;
    bool started_ = false;
    bool prepared_ = false;
    bool finished_ = false;
    bool killed_ = false;
    std::unique_ptr<Callbacks> callbacks_;
    double delay_ = 0;
};

// The state behind a Sequence handle.
class SequenceState final : public TweenState {
public:
    explicit SequenceState(ObjectHandle owner) : TweenState(std::move(owner), 0.0) {}

    // After everything so far, or with `join` at the start of the last item appended. The sequence steps
    // its members; they are let go with it.
    void add(TweenState& tween, TweenId id, bool join);
    void appendInterval(double seconds);
    void appendCallback(std::function<void()> callback);
    void insertCallback(double time, std::function<void()> callback);

    void kill() override;
    template <class Visit>
    void forEachMember(const Visit& visit) const {
        for (const Item& item : items_)
            if (item.tween) visit(item.id);
    }

protected:
    void seek(double loopTime, bool backward) override;
    void rewind() override;

private:
    struct Item {
        double start;
        double length;
        TweenState* tween;  // a member, or else
        TweenId id;
        std::function<void()> callback;
        bool fired = false;
    };
    void place(Item item);

    std::vector<Item> items_;
    double lastStart_ = 0;  // where join puts a tween
    double cursor_ = 0;     // how far the members have been played
};

}  // namespace engine
