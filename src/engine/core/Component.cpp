/*
 * Passes a component's requests for delayed calls and routines to the engine, which holds them in
 * slots and lists each component's own slots in its schedule. Cancelling and stopping search that
 * schedule, so they reach only what this component asked for. Changes to the enabled flag are
 * passed on too, since the engine keeps its own copy of the run state.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/FlagsVersion.h"
#include "engine/core/Log.h"

namespace engine {

LiveSlots::Ticket Component::liveTicket() const {
    return engine().componentSlots().ticket(runSlot_);
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    // The start stage goes through its waiting list only when this is set, so enabling alone would
    // not get a waiting component started.
    if (on && waitingStart_) engine().startsWoken_ = true;
    enabled_ = on;
    // Comes after enabled_ is set, since the engine works out the run state from it.
    if (object_) engine().noteRunState(*this);
    FlagsVersion::changed();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns a buffer from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Component::invoke(std::string name, double delay, std::function<void()> call) {
    // A period of 0 makes the call run once: only one above 0 is scheduled again.
    invokeRepeating(std::move(name), delay, 0, std::move(call));
}

void Component::invokeRepeating(std::string name, double delay, double period, std::function<void()> call) {
    // Its object was let go (and is kept only by a reference elsewhere): it gets no calls.
    if (runSlot_ == RunStates::kNoSlot) return;
    engine().scheduleCall(*this, std::move(name), delay, period, std::move(call));
}

void Component::cancelInvoke(std::string_view name) {
    Engine& e = engine();
    const std::vector<uint32_t>& calls = e.scheduleOf(*this).calls;
    // freeCall erases the slot from this same list, so going from the back keeps the indices still
    // to visit valid.
    for (size_t i = calls.size(); i-- > 0;)
        if (e.calls_[calls[i]].name == name) e.freeCall(calls[i]);
}

void Component::cancelAllInvokes() {
    engine().cancelCalls(*this);
}

bool Component::isInvoking(std::string_view name) const {
    const Engine& e = engine();
    const std::vector<uint32_t>& calls = e.scheduleOf(*this).calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](uint32_t slot) { return e.calls_[slot].name == name; });
}

RoutineId Component::startRoutine(Routine routine) {
    Engine& e = engine();
    // The id is used up even when no routine is kept; stopping it later then finds nothing.
    const RoutineId id = e.nextRoutineId_++;
    if (!routine.valid()) return id;
    if (object_->isDestroyed() || !object_->activeInHierarchy()) {
        // A hidden or destroyed host runs no routines.
        Log::warning(object_->name() + "/" + typeName() + " cannot start a routine on an inactive object");
        return id;
    }
    // Runs at once up to its first wait, as the routine stage would.
    routine.resume();
    if (routine.promise().error) {
        e.guarded(this, "routine", [&] { std::rethrow_exception(routine.promise().error); });
        return id;
    }
    if (!routine.done()) e.addRoutine(*this, id, std::move(routine));
    return id;
}

void Component::stopRoutine(RoutineId id) {
    const auto& routines = engine().scheduleOf(*this).routines;
    const auto own =
        std::find_if(routines.begin(), routines.end(), [id](const auto& entry) { return entry.first == id; });
    if (own != routines.end()) engine().freeRoutine(own->second);
}

void Component::stopAllRoutines() {
    engine().stopRoutines(*this);
}

}  // namespace engine
