#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

// Tells a lock mark that found its screen point unchanged whether anything that point hangs on may have
// changed since: its target's and its marker's transforms (and so those above them) note their changes
// here, and a new camera view wakes every mark. A mark that settled stays quiet until then, and reads
// neither its target, its marker nor what it kept of its place. Marks are known by the numbers given here.
class LockMarkWatch {
public:
    static constexpr uint32_t kNoNumber = 0xFFFFFFFFu;

    static LockMarkWatch& instance() { return made_ ? *made_ : make(); }

    // Whether the mark `number` settled and nothing it follows changed since, `view` being the camera's
    // view now; kNoNumber: it has not settled.
    bool quiet(uint32_t number, const engine::Camera::View& view) {
        if (changes_.next != room_.data()) takeChanges();
        if (std::memcmp(&view, &view_, sizeof view) != 0) newView(view);
        return number < settledAt_.size() && settledAt_[number] == round_;
    }
    // A number for a new mark, awake. Any room it needs is made here, as the mark is made.
    uint32_t join();
    // The mark `number`, just asked quiet() under the same view, found its place unchanged: from here it is
    // quiet while its target's and marker's transforms note their changes under its number. A transform
    // another mark follows notes under that mark's, and this one stays awake.
    void settle(uint32_t number, engine::Transform& target, engine::Transform& marker);
    // The mark `number` is gone (kNoNumber: it never joined).
    void leave(uint32_t number);

private:
    LockMarkWatch();
    static LockMarkWatch& make();
    // Wakes the marks noted since the last call, or every mark when the room was full.
    void takeChanges();
    void newView(const engine::Camera::View& view);
    // Every mark wakes.
    void nextRound();
    // Whether `transform` notes its changes under `number` from here.
    bool watchFor(uint32_t number, engine::Transform& transform);

    // By number: the round the mark settled in (0: awake) and the transforms it follows (none: a free
    // number).
    struct Followed {
        const engine::Transform* target = nullptr;
        const engine::Transform* marker = nullptr;
    };
    std::vector<uint32_t> settledAt_;
    std::vector<Followed> followed_;
    std::vector<uint32_t> free_;
    // The camera view asked under last; the round moves on with each new one.
    engine::Camera::View view_;
    uint32_t round_ = 1;
    uint8_t watcher_ = 0;
    std::vector<uint32_t> room_;
    engine::Transform::Changes changes_;

    // Made at the first ask and never let go: marks may outlive any order of static destruction.
    static inline LockMarkWatch* made_ = nullptr;
};
