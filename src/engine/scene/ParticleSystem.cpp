/*
 * Works out the particles by arithmetic on birth times instead of simulating them. advance()
 * carries the mutable run_ from the last call to the current game time, and the controls, queries
 * and update() call it before they touch that state. created() may start a play, advance() ends it
 * and raises stopActionDue, and the next update() acts on that flag.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void ParticleSystem::Births::popFront() {
    if (++oldest == times.size())
        clear();
    else
        oldestTime = times[oldest];
}

void ParticleSystem::Births::add(size_t count, double time) {
    if (count == 0) return;
    // Dead entries are dropped only when the insert would outgrow the buffer. With capacity 8,
    // size 8 and oldest 3, the five live ones move to the front and three places come free.
    if (oldest > 0 && times.size() + count > times.capacity()) {
        times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(oldest));
        oldest = 0;
    }
    if (empty()) oldestTime = time;
    times.insert(times.end(), count, time);
}

void ParticleSystem::Births::reserveFor(const ParticleSystem& system) {
    // The most alive at once with these settings: the burst and a lifetime's worth of the rate (the whole
    // emission's when that is shorter). Beyond kMostReserved the buffer grows as it fills.
    constexpr double kMostReserved = 4096;
    const double window =
        system.looping ? system.startLifetime : std::min(system.startLifetime, system.duration);
    // A burst of 20 at rate 10 with lifetime 5, looping, gives 20 + 50 + 1 = 71.
    const double most = std::max(0, system.burstCount) + std::max(0.0, system.rateOverTime * window) + 1;
    if (most <= kMostReserved) times.reserve(size() + static_cast<size_t>(most));
}

void ParticleSystem::Births::clear() {
    times.clear();
    oldest = 0;
    oldestTime = kNone;
}

double ParticleSystem::now() const {
    return engine().time();
}

void ParticleSystem::advance() const {
    if (!run_.playing) return;
    const double time = now();
    if (run_.emitting && !looping && run_.start + duration <= time + Engine::kTimeEpsilon) {
        run_.emitting = false;
        // The end is the scheduled one, not the time of this call. With start 0, duration 5 and
        // rate 10, a call at 5.3 still stops at the 50th birth, at 5.0.
        run_.emissionEnd = run_.start + duration;
    }
    if (run_.burstPending) {
        run_.burstPending = false;
        run_.births.add(static_cast<size_t>(std::max(0, burstCount)), run_.start);
    }
    const double emitUntil = run_.emitting ? time : run_.emissionEnd;
    if (rateOverTime > 0) {
        while (true) {
            const double birth = run_.start + static_cast<double>(run_.emitted + 1) / rateOverTime;
            if (birth > emitUntil + Engine::kTimeEpsilon) break;
            run_.births.add(1, birth);
            ++run_.emitted;
        }
    }
    // Popping from the front suffices because births are added in time order and share one
    // lifetime. After a long gap, particles can be born and die within this one call.
    while (!run_.births.empty() && run_.births.front() + startLifetime <= time + Engine::kTimeEpsilon)
        run_.births.popFront();
    if (!run_.emitting && run_.births.empty()) {
        run_.playing = false;
        run_.stopActionDue = true;
    }
}

void ParticleSystem::play() {
    // Closes an emission whose duration has passed, which would otherwise still count as emitting
    // and block the restart.
    advance();
    if (run_.emitting) return;
    run_.births.reserveFor(*this);
    run_.playing = true;
    run_.emitting = true;
    run_.stopActionDue = false;
    run_.start = now();
    run_.emitted = 0;
    run_.burstPending = true;
}

void ParticleSystem::stop(StopBehavior behavior) {
    // Counts what is due up to now, the pending burst included, so that the second advance()
    // cannot add it after the clearing. That second call ends the play at once if nothing is
    // alive.
    advance();
    if (run_.emitting) {
        run_.emitting = false;
        run_.emissionEnd = now();
    }
    if (behavior == StopBehavior::StopEmittingAndClear) run_.births.clear();
    advance();
}

void ParticleSystem::clear() {
    advance();
    run_.births.clear();
    advance();
}

bool ParticleSystem::isEmitting() const {
    advance();
    return run_.emitting;
}

bool ParticleSystem::isPlaying() const {
    advance();
    return run_.playing;
}

int ParticleSystem::particleCount() const {
    advance();
    return static_cast<int>(run_.births.size());
}

void ParticleSystem::created() {
    if (playOnAwake) play();
}

void ParticleSystem::update(float) {
    advance();
    if (!run_.stopActionDue) return;
    run_.stopActionDue = false;
    if (stopAction == StopAction::Disable)
        gameObject().setActive(false);
    else if (stopAction == StopAction::Destroy)
        gameObject().destroy();
}

std::shared_ptr<Component> ParticleSystem::clone() const {
    auto copy = makeComponent<ParticleSystem>(*this);
    copy->run_ = {};
    return copy;
}

}  // namespace engine
