#include "engine/animation/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/animation/TweenState.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

class MoveTween final : public TweenKind<MoveTween> {
public:
    MoveTween(GameObject& target, glm::vec3 to, double duration, Space space)
        : TweenKind(target, duration), to_(to), space_(space) {}

protected:
    void prepare() override {
        const Transform& transform = target->transform();
        from_ = space_ == Space::World ? transform.position() : transform.localPosition();
    }
    void apply(float share) override {
        Transform& transform = target->transform();
        const glm::vec3 position = lerp(from_, to_, share);
        if (space_ == Space::World)
            transform.setPosition(position);
        else
            transform.setLocalPosition(position);
    }

private:
    glm::vec3 from_{0.0f};
    glm::vec3 to_;
    Space space_;
};

class ScaleTween final : public TweenKind<ScaleTween> {
public:
    ScaleTween(GameObject& target, glm::vec3 to, double duration) : TweenKind(target, duration), to_(to) {}

protected:
    void prepare() override { from_ = target->transform().localScale(); }
    void apply(float share) override { target->transform().setLocalScale(lerp(from_, to_, share)); }

private:
    glm::vec3 from_{1.0f};
    glm::vec3 to_;
};

class RotateTween final : public TweenKind<RotateTween> {
public:
    RotateTween(GameObject& target, glm::quat to, double duration) : TweenKind(target, duration), to_(to) {}
    RotateTween(GameObject& target, glm::vec3 point, glm::vec3 up, double duration)
        : TweenKind(target, duration), lookPoint_(point), up_(up) {}

protected:
    void prepare() override {
        const Transform& transform = target->transform();
        from_ = transform.rotation();
        if (!lookPoint_) return;
        const glm::vec3 direction = *lookPoint_ - transform.position();
        to_ = glm::length(direction) < 1e-6f ? from_ : Transform::lookRotation(direction, up_);
    }
    void apply(float share) override {
        target->transform().setRotation(share >= 1.0f ? to_ : glm::slerp(from_, to_, share));
    }

private:
    glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to_{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<glm::vec3> lookPoint_;
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
};

class PathTween final : public TweenKind<PathTween> {
public:
    // Share of the path's length looked ahead when facing along it.
    static constexpr double kLookAhead = 0.01;

    PathTween(GameObject& target, std::vector<glm::vec3> points, const PathOptions& options)
        : TweenKind(target, options.duration),
          path_(startingAt(target, std::move(points)), options.type),
          up_(options.up),
          facing_(options.facing),
          speed_(options.speed),
          lookTarget_(options.lookTarget) {
        timePath();
    }

protected:
    void prepare() override {
        path_.setStart(target->transform().position());  // from where the object is now
        timePath();
    }
    void apply(float share) override {
        distance_ = share * path_.length();
        Transform& transform = target->transform();
        glm::vec3 facing{0.0f};
        float facingLength = 0.0f;
        if (facing_ == PathFacing::AlongPath) {
            const double ahead = kLookAhead * path_.length();
            const MotionPath::PointAndAhead look = path_.pointsAt(distance_, ahead);
            transform.setPosition(look.point);
            facing = look.ahead - look.point;
            facingLength = glm::length(facing);
            if (facingLength < 1e-6f) {
                facing = look.point - path_.pointAt(distance_ - ahead);  // at the end
                facingLength = glm::length(facing);
            }
        } else {
            const glm::vec3 position = path_.pointAt(distance_);
            transform.setPosition(position);  // before the target is read: it may hang below this object
            if (facing_ == PathFacing::Target && lookTarget_) {
                facing = lookTarget_->transform().position() - position;
                facingLength = glm::length(facing);
            }
        }
        if (facingLength >= 1e-6f) transform.setRotation(Transform::lookRotation(facing, up_));
    }
    friend class TweenState;  // a step calls seek directly
    void seek(double loopTime, bool backward, float easedShare) override {
        TweenState::seek(loopTime, backward, easedShare);
        // Waypoints count on the way forward; each loop forward starts again from point 0.
        if (backward || loopTime < lastLoopTime_) reach(-1);
        lastLoopTime_ = loopTime;
        const Callbacks* set = callbacksIfSet();
        if (backward || !set || !set->onWaypoint) return;
        const uint32_t at = epoch();
        while (nextWaypointAt_ <= distance_ + 1e-6) {
            const int index = reached_ + 1;
            reach(index);
            if (fire([&] { set->onWaypoint(index); }, "tween onWaypoint", at)) return;
        }
    }
    void rewind() override {
        apply(0.0f);
        reach(-1);
        lastLoopTime_ = 0;
    }

private:
    // The object's position, then `points`.
    static std::vector<glm::vec3> startingAt(const GameObject& object, std::vector<glm::vec3> points) {
        points.insert(points.begin(), object.transform().position());
        return points;
    }
    void timePath() {
        if (speed_ > 0) duration = path_.length() / speed_;
    }
    // Point `index` is the last reached (-1: none yet). The path is measured before any is reached.
    void reach(int index) {
        reached_ = index;
        const auto next = static_cast<size_t>(index + 1);
        nextWaypointAt_ = next < path_.pointCount() ? path_.distanceOf(next) : kNoWaypoint;
    }

    static constexpr double kNoWaypoint = std::numeric_limits<double>::infinity();
    // What a step reads lies in the lines after the state's, before the look target; the path's samples,
    // curves and points in its one block.
    MotionPath path_;
    double distance_ = 0;
    double lastLoopTime_ = 0;
    double nextWaypointAt_ = 0;  // how far along the point after the last reached lies (point 0: at 0)
    int reached_ = -1;
    glm::vec3 up_;
    PathFacing facing_;
    double speed_;
    ObjectHandle lookTarget_;
};

class ShakeTween final : public TweenKind<ShakeTween> {
public:
    ShakeTween(GameObject& target, double duration, glm::vec3 strength, int vibrato, bool fadeOut)
        : TweenKind(target, duration), strength_(strength), vibrato_(vibrato), fadeOut_(fadeOut) {}

protected:
    void prepare() override {
        Transform& transform = target->transform();
        base_ = transform.localPosition();
        const int keys = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
        RandomSource& random = target->engine().random();
        offsets_.assign(static_cast<size_t>(keys) + 1, glm::vec3(0.0f));
        for (int k = 1; k < keys; ++k) {
            const float fade = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(keys) : 1.0f;
            const glm::vec3 draw{random.rangeFloat(-1.0f, 1.0f), random.rangeFloat(-1.0f, 1.0f),
                                 random.rangeFloat(-1.0f, 1.0f)};
            offsets_[static_cast<size_t>(k)] = strength_ * draw * fade;
        }
    }
    void apply(float share) override {
        const size_t keys = offsets_.size() - 1;
        const float at = share * static_cast<float>(keys);
        const size_t key = std::min(static_cast<size_t>(at), keys - 1);
        target->transform().setLocalPosition(
            base_ + lerp(offsets_[key], offsets_[key + 1], at - static_cast<float>(key)));
    }

private:
    glm::vec3 strength_;
    int vibrato_;
    bool fadeOut_;
    glm::vec3 base_{0.0f};
    std::vector<glm::vec3> offsets_;  // one a key; the first and the last are zero
};

class TextTween final : public TweenKind<TextTween> {
public:
    TextTween(Text& text, std::string content, double duration)
        : TweenKind(text.gameObject(), duration), text_(text), content_(std::move(content)) {}

protected:
    void apply(float share) override {
        const size_t length = Text::visibleLength(content_, text_.richText);
        const auto shown = static_cast<size_t>(share * static_cast<float>(length));
        text_.text = Text::reveal(content_, shown, text_.richText);
    }

private:
    Text& text_;  // lives as long as its object, which the tween checks before each step
    std::string content_;
};

}  // namespace

TweenState* Tweens::find(TweenId id) const {
    return store_.find(id);
}

Tween Tweens::move(GameObject& target, glm::vec3 to, double duration, Space space) {
    return Tween(*this, add<MoveTween>(target, to, duration, space));
}

Tween Tweens::scale(GameObject& target, glm::vec3 to, double duration) {
    return Tween(*this, add<ScaleTween>(target, to, duration));
}

Tween Tweens::rotate(GameObject& target, glm::quat to, double duration) {
    return Tween(*this, add<RotateTween>(target, to, duration));
}

Tween Tweens::lookAt(GameObject& target, glm::vec3 point, double duration, glm::vec3 up) {
    return Tween(*this, add<RotateTween>(target, point, up, duration));
}

Tween Tweens::path(GameObject& target, std::vector<glm::vec3> points, const PathOptions& options) {
    return Tween(*this, add<PathTween>(target, std::move(points), options));
}

Tween Tweens::shake(GameObject& target, double duration, glm::vec3 strength, int vibrato, bool fadeOut) {
    return Tween(*this, add<ShakeTween>(target, duration, strength, vibrato, fadeOut));
}

Tween Tweens::typeText(Text& text, std::string content, double duration) {
    return Tween(*this, add<TextTween>(text, std::move(content), duration));
}

Sequence Tweens::sequence(GameObject& owner) {
    return Sequence(*this, add<SequenceState>(owner));
}

void Tweens::objectDestroyed(const GameObject& object) {
    store_.forget(object);
}

void Tweens::killTweensOf(const GameObject& object) {
    store_.forEachOf(object, [](TweenState& tween) { tween.kill(); });
}

size_t Tweens::count() const {
    return static_cast<size_t>(std::count_if(order_.begin(), order_.end(), [](const Listed& listed) {
        return listed.state && listed.state->isActive();
    }));
}

std::vector<Tweens::Run>& Tweens::runs() {
    static std::vector<Run> kinds{[](Tweens&, size_t at, size_t, size_t&, double) { return at + 1; }};
    return kinds;
}

uint32_t Tweens::addRun(Run run) {
    runs().push_back(run);
    return static_cast<uint32_t>(runs().size() - 1);
}

void Tweens::joinedSequence(TweenId id) {
    const TweenState* state = store_.find(id);
    if (!state) return;
    // Most often the tween was made just before: look from the end.
    const auto listed = std::find_if(order_.rbegin(), order_.rend(),
                                     [state](const Listed& listed) { return listed.state == state; });
    if (listed == order_.rend()) return;
    listed->state = nullptr;
    listed->run = 0;  // its sequence steps it
}

void Tweens::letGo(size_t at, const TweenState& tween) {
    Listed& listed = order_[at];  // the callbacks may have made tweens, moving the list
    listed.state = nullptr;
    // Else its sequence steps it and lets it go.
    if (!tween.inSequence()) store_.release(store_.idOf(listed.slot));
}

void Tweens::step(double deltaTime) {
    // Callbacks may make, kill or complete tweens and destroy objects: what is made meanwhile goes after
    // the tweens of this pass. The ones that end are let go at once and move behind the kept ones by swaps,
    // so the list stays whole for the callbacks; one killed by a later callback goes in the next pass.
    // Runs of tweens of one kind step in one call.
    const size_t count = order_.size();
    size_t kept = 0;
    const std::vector<Run>& kinds = runs();
    for (size_t at = 0; at < count;) at = kinds[order_[at].run](*this, at, count, kept, deltaTime);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept),
                 order_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace engine
