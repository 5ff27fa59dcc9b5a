#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A particle emitter without a picture: it counts its particles on game time, so that effects know when
// they have played out. A play emits `burstCount` particles at once and then `rateOverTime` a second, for
// `duration` seconds (for ever when `looping`); each particle lives `startLifetime` seconds. Once the
// emission is over (its duration passed, or stop()) the particles alive run out, and then the system has
// stopped: its stop action runs in the next update.
//
// The particles follow game time also while the object is hidden; the stop action waits until it is shown.
// The settings are read as the particles are counted, so those set right after addComponent (which
// plays, when the object is active) apply to that play.
// On cache lines of its own, so that what a frame reads lies on the component's first line and the next.
class alignas(64) ParticleSystem final : public Component {
public:
    enum class StopAction { None, Disable, Destroy };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    double duration = 5.0;
    int burstCount = 0;
    // Disable hides the object; Destroy destroys it (at the end of that frame).
    StopAction stopAction = StopAction::None;
    // Last, next to the run: what each count of the particles reads.
    double startLifetime = 5.0;
    double rateOverTime = 10.0;
    // Plays when the component is created.
    bool playOnAwake = true;
    bool looping = true;

    // Starts emitting from the start of the duration; does nothing while it emits.
    void play();
    // Ends the emission; the particles alive run out unless they are cleared too.
    void stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes the particles alive; the emission goes on.
    void clear();

    bool isEmitting() const;
    // From play() until the emission is over and the last particle has died.
    bool isPlaying() const;
    bool isStopped() const { return !isPlaying(); }
    int particleCount() const;

    void created() override;
    void update(float deltaTime) override;
    // The copy keeps the settings; it has played nothing.
    std::shared_ptr<Component> clone() const override;

private:
    // Brings the particles up to the game time; queries call it, so they are exact between frames too.
    void advance() const;
    double now() const;

    // The particles' birth times, oldest first, in one buffer kept from play to play: the dead ones at its
    // front are dropped when it is full. The oldest is kept beside the count, so that a frame in which none
    // dies reads no buffer.
    struct Births {
        static constexpr double kNone = std::numeric_limits<double>::infinity();  // no birth is that late
        double oldestTime = kNone;  // times[oldest], or kNone when empty
        size_t oldest = 0;
        std::vector<double> times;

        bool empty() const { return oldestTime == kNone; }
        size_t size() const { return times.size() - oldest; }
        double front() const { return oldestTime; }
        void popFront();
        // Out of line: most counts add none, and need not keep its registers.
        [[gnu::noinline]] void add(size_t count, double time);
        // Room for the particles a play of `system` keeps alive at once, made when it starts.
        void reserveFor(const ParticleSystem& system);
        void clear();
    };
    // What a frame reads first.
    struct Run {
        bool playing = false;
        bool emitting = false;
        bool stopActionDue = false;
        // The burst is counted with the first particles, so a burstCount set right after play() counts.
        bool burstPending = false;
        double start = 0;
        // Particles of the rate emitted in this play: the k-th is born k / rateOverTime after the start.
        long long emitted = 0;
        double emissionEnd = 0;
        Births births;
    };
    mutable Run run_;
};

}  // namespace engine
