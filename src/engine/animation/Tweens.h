#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/animation/TweenStore.h"
#include "engine/animation/ValueTween.h"

namespace engine {

class Text;

// The engine's tweens, stepped in creation order in the tween stage of each frame, on game time. A tween
// belongs to the object it animates (or the owner it is given), not to the component that started it,
// and dies silently with that object. Start values are taken when a tween starts, after its delay.
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Calls `setter` with the value going from `from` to `to`. A setter too large for the tween's slot is
    // kept in a std::function.
    template <std::invocable<float> Setter>
    Tween value(GameObject& owner, float from, float to, double duration, Setter setter) {
        using Kept = std::conditional_t<sizeof(ValueTween<Setter>) <= TweenStore::kStateSize, Setter,
                                        std::function<void(float)>>;
        return Tween(*this, add<ValueTween<Kept>>(owner, from, to, duration, Kept(std::move(setter))));
    }
    Tween move(GameObject& target, glm::vec3 to, double duration, Space space = Space::World);
    Tween scale(GameObject& target, glm::vec3 to, double duration);
    // To a world rotation.
    Tween rotate(GameObject& target, glm::quat to, double duration);
    // Turns to face `point`, as Transform::lookAt would.
    Tween lookAt(GameObject& target, glm::vec3 point, double duration, glm::vec3 up = {0.0f, 1.0f, 0.0f});
    // From where the object is when it starts (the path's point 0) through `points`, in world space. With
    // a speed, its time is its length then / speed; a sequence places it by its length when appended.
    Tween path(GameObject& target, std::vector<glm::vec3> points, const PathOptions& options = {});
    // Shakes the local position around where it was, `vibrato` times a second, up to `strength` on each
    // axis (drawn from the engine's random source), shrinking to nothing when `fadeOut`; it ends where it
    // began.
    Tween shake(GameObject& target, double duration, glm::vec3 strength, int vibrato = 10,
                bool fadeOut = true);
    // Reveals `content` a character at a time; rich text stays well formed.
    Tween typeText(Text& text, std::string content, double duration);
    Sequence sequence(GameObject& owner);

    void killTweensOf(const GameObject& object);
    // The engine tells of each object it destroys: the object's tweens die silently, so that a step reads
    // no handle of its object.
    void objectDestroyed(const GameObject& object);
    // Tweens still running or waiting (a sequence counts once, with its members).
    size_t count() const;

    // The tween stage of a frame. Tweens made during it first step in the next frame.
    void step(double deltaTime);

    // The state behind a handle while it is kept (until the pass after it ended), else null.
    TweenState* find(TweenId id) const;
    // A state's callbacks, made on first use.
    TweenState::Callbacks& callbacks(TweenState& state) { return store_.callbacks(state); }
    // The tween joined a sequence, which steps it from now on: it leaves the list.
    void joinedSequence(TweenId id);

private:
    template <class State, class... Args>
    TweenId add(Args&&... args) {
        const TweenId id = store_.make<State>(std::forward<Args>(args)...);
        order_.push_back({store_.find(id), id.slot, runOf<State>()});
        return id;
    }

    // Steps the listed tweens of one kind from `at` (stepRun of that kind).
    using Run = size_t (*)(Tweens& tweens, size_t at, size_t end, size_t& kept, double deltaTime);
    // The runs of the kinds of tween made so far, by the index a listed tween keeps; the first passes over
    // a tween that its sequence steps.
    static std::vector<Run>& runs();
    static uint32_t addRun(Run run);
    template <class State>
    static uint32_t runOf() {
        static const uint32_t index = addRun(&stepRun<State>);
        return index;
    }

    // Steps the listed tweens from `at` until `end` while they are of kind `Kind`, with no virtual call;
    // the kept ones move up to `kept` by swaps. Gives where it stopped.
    template <class Kind>
    static size_t stepRun(Tweens& tweens, size_t at, size_t end, size_t& kept, double deltaTime) {
        size_t keptSoFar = kept;
        const uint32_t kind = tweens.order_[at].run;
        do {
            Kind& tween = *static_cast<Kind*>(tweens.order_[at].state);
            if (tween.stepListed(deltaTime)) {
                if (keptSoFar != at) std::swap(tweens.order_[keptSoFar], tweens.order_[at]);
                ++keptSoFar;
            } else {
                tweens.letGo(at, tween);
            }
        } while (++at < end && tweens.order_[at].run == kind);
        kept = keptSoFar;
        return at;
    }
    // The tween listed at `at` has left the list in a pass.
    void letGo(size_t at, const TweenState& tween);

    // A tween on the list, in 16 bytes; a step reads its state without asking the store.
    struct Listed {
        TweenState* state;  // null once it joined a sequence (its run then skips it) or was let go in a pass
        uint32_t slot;      // in the store, which keeps the state there while it is listed
        uint32_t run;       // in runs(): steps it and the kept tweens of its kind after it
    };
    TweenStore store_;
    std::vector<Listed> order_;  // creation order; a listed state is kept and in no sequence
};

}  // namespace engine
