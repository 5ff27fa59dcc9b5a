/*
 * Gives components delayed calls and routines without storing either: both live in lists of the
 * engine, where each entry holds a weak pointer to its component. Scheduling appends an entry;
 * cancelling filters the list by that owner, so one component cannot cancel another's entries. The
 * engine's frame runs what falls due.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Engine& Component::engine() const {
    return object_->engine();
}

std::string Component::typeName() const {
    // typeid gives the dynamic type, so a derived component reports its own class.
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Component::invoke(std::string name, double delay, std::function<void()> call) {
    invokeRepeating(std::move(name), delay, 0, std::move(call));
}

void Component::invokeRepeating(std::string name, double delay, double period, std::function<void()> call) {
    Engine& e = engine();
    // Entries are added, never replaced: a name scheduled twice runs twice, and cancelInvoke
    // removes both.
    e.delayedCalls_.push_back({weak_from_this(), std::move(name), e.time_ + std::max(0.0, delay), period,
                               std::move(call), e.nextSequence_++});
}

void Component::cancelInvoke(std::string_view name) {
    // A repeating call can cancel itself this way, as its entry stays listed while it runs.
    std::erase_if(engine().delayedCalls_,
                  [&](const auto& c) { return c.name == name && c.owner.lock().get() == this; });
}

void Component::cancelAllInvokes() {
    std::erase_if(engine().delayedCalls_, [&](const auto& c) { return c.owner.lock().get() == this; });
}

bool Component::isInvoking(std::string_view name) const {
    for (const auto& c : engine().delayedCalls_)
        if (c.name == name && c.owner.lock().get() == this) return true;
    return false;
}

RoutineId Component::startRoutine(Routine routine) {
    Engine& e = engine();
    // The id is used up even when nothing starts, so having one does not prove that a routine
    // runs.
    const RoutineId id = e.nextRoutineId_++;
    if (!routine.valid()) return id;
    if (object_->isDestroyed() || !object_->activeInHierarchy()) {
        // A hidden or destroyed host runs no routines.
        Log::warning(object_->name() + "/" + typeName() + " cannot start a routine on an inactive object");
        return id;
    }
    // Runs at once up to its first wait, as the routine stage would.
    Engine::RunningRoutine running{weak_from_this(), id, std::move(routine)};
    // Kept out of routines_ for this first run, since the routine may start or stop others and so
    // change that list.
    running.routine.resume();
    if (running.routine.promise().error) {
        e.guarded(this, "routine", [&] { std::rethrow_exception(running.routine.promise().error); });
        return id;
    }
    if (!running.routine.done()) e.routines_.push_back(std::move(running));
    return id;
}

void Component::stopRoutine(RoutineId id) {
    std::erase_if(engine().routines_,
                  [&](const auto& r) { return r.id == id && r.owner.lock().get() == this; });
}

void Component::stopAllRoutines() {
    std::erase_if(engine().routines_, [&](const auto& r) { return r.owner.lock().get() == this; });
}

}  // namespace engine
