#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

namespace engine {

// The running state behind a Tween handle: timing, loops and callbacks. A kind of tween (a TweenKind) says
// what it animates by overriding prepare (capture the start values) and apply (set the eased share of the
// change).
class TweenState {
public:
    // A tween made for an object already on its way out is gone from the start.
    TweenState(GameObject& target, double duration)
        : duration(duration), flags_(target.isDestroyed() ? kGone : 0), target(&target) {}
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Durations often come as floats (0.4f is a little over 0.4): a loop that ends within this much of now
    // has ended.
    static constexpr double kTimeEpsilon = 1e-6;

    double duration;  // of one loop
    Ease ease = kDefaultEase;
    // The callbacks, kept apart so that a step of a tween without any reads less memory. The store makes
    // them on first use (TweenStore::callbacks).
    struct Callbacks {
        std::function<void()> onUpdate;
        std::function<void(int)> onWaypoint;  // on onUpdate's line: a path's step reads both
        std::function<void()> onStart, onStepComplete, onComplete;
    };
    const Callbacks* callbacksIfSet() const { return callbacks_; }

    // Not finished or killed, and its object lives.
    bool isActive() const { return !has(kKilled | kFinished | kGone); }
    bool isDone() const { return has(kKilled | kFinished); }
    bool paused() const { return has(kPaused); }
    void setPaused(bool paused) { set(kPaused, paused); }
    // A sequence steps it from then on.
    bool inSequence() const { return has(kInSequence); }
    void joinSequence() { set(kInSequence, true); }
    void setDelay(double seconds);
    // Scales its time; may change while it runs.
    float timeScale() const { return static_cast<float>(timeScale_); }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // `count` loops (below 0: endless; 0 counts as 1).
    void setLoops(int count, LoopType type);
    // The delay and every loop; an endless tween counts one loop.
    double totalDuration() const { return delay_ + duration * (loops_ < 0 ? 1 : loops_); }

    // A frame's step: the time scale applies, a paused tween waits.
    void step(double deltaTime) {
        if (aliveOrKill() && !paused()) advanceLive(scaled(deltaTime));
    }
    // Moves its time on by `deltaTime` (a sequence drives its members so).
    void advance(double deltaTime) {
        if (aliveOrKill()) advanceLive(deltaTime);
    }
    void restart();
    void complete();
    virtual void kill() { set(kKilled, true); }

protected:
    // Started, not paused, in no sequence and alive: the common case of a listed tween.
    bool running() const { return flags_ == kStarted; }
    bool listed() const { return !has(kInSequence | kKilled | kFinished | kGone); }
    double scaled(double deltaTime) const { return deltaTime * timeScale_; }
    virtual void prepare() {}
    virtual void apply(float easedShare) { (void)easedShare; }
    // Sets the state at `loopTime` into the current loop, where `easedShare` of the change is done; plays
    // the loop backwards when `backward`. The default applies the eased share.
    virtual void seek(double loopTime, bool backward, float easedShare) {
        (void)loopTime;
        (void)backward;
        apply(easedShare);
    }
    // seek, with the eased share at `loopTime`.
    void seekAt(double loopTime, bool backward) { seek(loopTime, backward, easedShare(loopTime, backward)); }
    // The eased share of the change at `loopTime` into the loop.
    float easedShare(double loopTime, bool backward) const {
        const float share =
            duration > 0 ? static_cast<float>(std::clamp(loopTime / duration, 0.0, 1.0)) : 1.0f;
        return evaluateEase(ease, Playing::of(backward).played(share));
    }
    // advance of a started tween (so no delay is left), its object known to be there; `Kind` is the class
    // whose seek a step inside a loop calls (a TweenKind's own, directly). Most steps of a running tween
    // stay inside its loop: that path is here, the rest (the ends of loops) out of line.
    template <class Kind>
    void advanceStarted(double deltaTime) {
        const double dt = deltaTime > 0.0 ? deltaTime : 0.0;
        const double position = position_ + dt;
        if (position + kTimeEpsilon < duration) {
            const uint32_t epoch = epoch_;
            position_ = position;
            // easedShare inside the loop, 0 <= position < duration: the share needs no clamp.
            const float share = static_cast<float>(position / duration);
            static_cast<Kind&>(*this).seek(position, playing_.backward(), easeWithin(ease, playing_.played(share)));
            fireUpdate(epoch);
            return;
        }
        advanceOver(dt);
    }
    // Back to the start values, without callbacks.
    virtual void rewind() { seekAt(0.0, false); }
    // Back to before the start: the delay, the first loop.
    void reset();

    // Exact at both ends: lerp(a, b, 0) is a and lerp(a, b, 1) is b.
    template <class T>
    static T lerp(const T& a, const T& b, float share) {
        return a * (1.0f - share) + b * share;
    }
    // Runs `call`; an exception out of it is logged as "engine <what>: ..." and ends only that call.
    template <class Call>
    static void runGuarded(std::string_view what, const Call& call) {
        try {
            call();
        } catch (...) {
            logFailure(what);
        }
    }
    // Runs a callback guarded; true when the tween was killed, restarted or completed meanwhile.
    bool fire(const std::function<void()>& callback, std::string_view what, uint32_t epoch) {
        if (callback) runGuarded(what, callback);
        return interrupted(epoch);
    }
    // onUpdate after a step's seek, unless that interrupted the tween.
    void fireUpdate(uint32_t epoch) {
        if (callbacks_) fireSetUpdate(epoch);
    }
    // One of the callbacks, empty when not set.
    const std::function<void()>& callback(std::function<void()> Callbacks::*which) const {
        return callbacks_ ? (*callbacks_).*which : kNoCallback;
    }
    uint32_t epoch() const { return epoch_; }
    bool interrupted(uint32_t epoch) const { return has(kKilled) || epoch_ != epoch; }

private:
    friend class SequenceState;
    friend class TweenStore;
    static inline const std::function<void()> kNoCallback;
    // Logs the exception being handled as the engine logs one out of a call.
    static void logFailure(std::string_view what);
    // fireUpdate of a tween with callbacks.
    void fireSetUpdate(uint32_t epoch);
    // advance, its object known to be there.
    void advanceLive(double deltaTime) {
        if (has(kStarted))
            advanceStarted<TweenState>(deltaTime);
        else
            advanceOver(deltaTime > 0.0 ? deltaTime : 0.0);
    }
    bool aliveOrKill() {
        if (isDone()) return false;
        if (has(kGone)) {
            set(kKilled, true);  // its object is gone: silently, no callbacks
            return false;
        }
        return true;
    }
    // advanceLive past the delay, the start or the end of a loop.
    void advanceOver(double dt);
    // Takes the start values (the first time only) and fires onStart; true when interrupted.
    bool begin(uint32_t epoch);
    bool backwardLoop(int loop) const { return loopType_ == LoopType::Yoyo && (loop & 1) != 0; }
    // How a loop plays its share of the time: `share`, or 1 - share backwards. Worked out, not branched
    // on, as which loops of many yoyo tweens run backwards is hard to foresee. Exact: 0 + share * 1 and
    // 1 + share * -1.
    struct Playing {
        float from;
        float direction;

        static Playing of(bool backward) { return backward ? Playing{1.0f, -1.0f} : Playing{0.0f, 1.0f}; }
        float played(float share) const { return from + share * direction; }
        bool backward() const { return direction < 0.0f; }
    };
    // Sets the loops completed so far, and so the way the current one plays.
    void setCompletedLoops(int count) {
        completedLoops_ = count;
        playing_ = Playing::of(backwardLoop(count));
    }

    // Each a bit of one byte, so that a step tests them together. kGone: its object is destroyed.
    enum Flag : uint8_t {
        kStarted = 1,
        kPaused = 2,
        kInSequence = 4,
        kFinished = 8,
        kKilled = 16,
        kGone = 32,
    };
    bool has(uint8_t flags) const { return (flags_ & flags) != 0; }
    void set(Flag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

    // With the public fields above, what a step of a running tween reads, on the vtable pointer's line.
    uint8_t flags_ = 0;
    bool prepared_ = false;
    LoopType loopType_ = LoopType::Restart;
    // Moves on at each restart and completion, so a pass interrupted by a callback stops.
    uint32_t epoch_ = 0;
    double timeScale_ = 1.0;  // a float's value, kept as the double a step multiplies by
    Playing playing_{0.0f, 1.0f};  // the current loop
    double position_ = 0;  // into the current loop
    Callbacks* callbacks_ = nullptr;  // in the store's memory
    int completedLoops_ = 0;
    int loops_ = 1;  // below 0: endless

public:
    GameObject* const target;  // the tween dies silently with it (TweenStore::forget)

private:
    double delayLeft_ = 0;
    double delay_ = 0;
};

// The base of each kind of tween: a step inside a loop calls the kind's own seek directly.
template <class Kind>
class TweenKind : public TweenState {
public:
    using TweenState::TweenState;

    // The tween stage's step of a listed tween of this kind, without a virtual call; false once it leaves
    // the list: it joined a sequence, or it is no longer active.
    bool stepListed(double deltaTime) {
        if (running())
            this->template advanceStarted<Kind>(scaled(deltaTime));
        else
            step(deltaTime);
        return listed();
    }
};

// The state behind a Sequence handle.
class SequenceState final : public TweenKind<SequenceState> {
public:
    explicit SequenceState(GameObject& owner) : TweenKind(owner, 0.0) {}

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
    friend class TweenState;  // a step calls seek directly
    void seek(double loopTime, bool backward, float easedShare) override;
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
