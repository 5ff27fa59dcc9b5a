#pragma once

#include <algorithm>
#include <bit>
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
        : target(&target), duration(duration), flags_(target.isDestroyed() ? kGone : 0) {}
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Durations often come as floats (0.4f is a little over 0.4): a loop that ends within this much of now
    // has ended.
    static constexpr double kTimeEpsilon = 1e-6;

    // What a step reads comes first, so that a step of a running tween reads few cache lines.
    GameObject* const target;  // the tween dies silently with it (TweenStore::forget)
    double duration;           // of one loop
    float timeScale = 1.0f;
    int loops = 1;  // below 0: endless
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    // The callbacks, kept apart so that a step of a tween without any reads less memory. The store makes
    // them on first use (TweenStore::callbacks).
    struct Callbacks {
        std::function<void()> onUpdate, onStart, onStepComplete, onComplete;
        std::function<void(int)> onWaypoint;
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
    // The delay and every loop; an endless tween counts one loop.
    double totalDuration() const { return delay_ + duration * (loops < 0 ? 1 : loops); }

    // A frame's step: the time scale applies, a paused tween waits.
    void step(double deltaTime) {
        if (aliveOrKill() && !paused()) advanceLive<TweenState>(deltaTime * timeScale);
    }
    // The tween stage's step of a listed tween; false once it leaves the list: it joined a sequence, or
    // it is no longer active.
    bool stepListed(double deltaTime) {
        if (flags_ == kStarted)
            stepRunning(deltaTime);  // running, the common case: one call of its kind does the rest
        else
            step(deltaTime);
        return !has(kInSequence | kKilled | kFinished | kGone);
    }
    // Moves its time on by `deltaTime` (a sequence drives its members so).
    void advance(double deltaTime) {
        if (aliveOrKill()) advanceLive<TweenState>(deltaTime);
    }
    void restart();
    void complete();
    virtual void kill() { set(kKilled, true); }

protected:
    // A frame's step of a started tween that is not paused, in no sequence and alive (TweenKind).
    virtual void stepRunning(double deltaTime) = 0;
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
        return evaluateEase(ease, playedShare(share, backward));
    }
    // advance, its object known to be there; `Kind` is the class whose seek a step inside a loop calls
    // (a TweenKind's own, directly). Most steps of a running tween stay inside its loop: that path is
    // here, the rest (the delay, the start, the ends of loops) out of line.
    template <class Kind>
    void advanceLive(double deltaTime) {
        const double dt = deltaTime > 0.0 ? deltaTime : 0.0;
        const double position = position_ + dt;
        if (has(kStarted) && position + kTimeEpsilon < duration) {  // a started tween has no delay left
            const uint32_t epoch = epoch_;
            position_ = position;
            const bool backward = backwardLoop(completedLoops_);
            // easedShare inside the loop, 0 <= position < duration: the share needs no clamp.
            const float share = static_cast<float>(position / duration);
            static_cast<Kind&>(*this).seek(position, backward, easeWithin(ease, playedShare(share, backward)));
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
        if (callbacks_ && callbacks_->onUpdate && !interrupted(epoch))
            runGuarded("tween onUpdate", callbacks_->onUpdate);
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
    bool backwardLoop(int loop) const { return loopType == LoopType::Yoyo && (loop & 1) != 0; }
    // `share` of the loop's time, or 1 - share when the loop plays backwards: worked out, not branched
    // on, as which loops of many yoyo tweens run backwards is hard to foresee. Exact: 0 + share and
    // 1 + -share.
    static float playedShare(float share, bool backward) {
        const uint32_t back = backward;
        return std::bit_cast<float>(back * std::bit_cast<uint32_t>(1.0f)) +
               std::bit_cast<float>(std::bit_cast<uint32_t>(share) ^ (back << 31));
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

    uint8_t flags_ = 0;
    bool prepared_ = false;
    int completedLoops_ = 0;
    // Moves on at each restart and completion, so a pass interrupted by a callback stops.
    uint32_t epoch_ = 0;
    double position_ = 0;  // into the current loop
    double delayLeft_ = 0;
    Callbacks* callbacks_ = nullptr;  // in the store's memory
    double delay_ = 0;
};

// The base of each kind of tween: a step inside a loop calls the kind's own seek directly.
template <class Kind>
class TweenKind : public TweenState {
public:
    using TweenState::TweenState;

protected:
    void stepRunning(double deltaTime) final { advanceLive<Kind>(deltaTime * timeScale); }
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
