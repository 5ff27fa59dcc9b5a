/*
 * Moves bodies, finds which colliders touch and tells components about pairs that began or parted.
 * A step first takes a snapshot of the colliders as parts; the sweep, the contact search and the
 * resolving all refer to these by index and refresh their shapes whenever a body moves. Both the
 * sweep and the contact search add to one list of meetings. The report compares that list with
 * touching_, kept from the step before, and calls hooks only once all movement is done.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"

namespace engine {
namespace {

// A layer outside 0 to 31 has no bit in the mask and so matches nothing.
bool onMaskedLayer(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & layerBit(layer)) != 0;
}

bool bodyMoves(const Rigidbody& body) {
    return body.enabled() && !body.gameObject().isDestroyed() && body.gameObject().activeInHierarchy();
}

using PairKey = std::tuple<const Collider*, const Collider*, bool>;

}  // namespace

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    const float length = glm::length(ray.direction);
    if (length <= 0.0f) return std::nullopt;
    // With a unit direction the hit distances are world lengths: (0, 0, 2) becomes (0, 0, 1), and
    // maxDistance means the same for both.
    const glm::vec3 direction = ray.direction / length;
    std::optional<RaycastHit> nearest;
    colliders_.forEach([&](Collider& collider) {
        if (!collider.takesPart() || !onMaskedLayer(layerMask, collider.gameObject().layer)) return;
        const auto hit = raycastShape(collider.worldShape(), ray.origin, direction);
        // On equal distances the collider visited first is kept.
        if (!hit || hit->distance > maxDistance || (nearest && hit->distance >= nearest->distance)) return;
        nearest = RaycastHit{&collider, &collider.gameObject(), ray.origin + direction * hit->distance,
                             hit->normal, hit->distance};
    });
    return nearest;
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask) const {
    std::vector<Collider*> found;
    const CollisionShape ball = CollisionShape::sphere(center, radius);
    colliders_.forEach([&](Collider& collider) {
        if (!collider.takesPart() || !onMaskedLayer(layerMask, collider.gameObject().layer)) return;
        if (shapeContact(ball, collider.worldShape(), 0.0f)) found.push_back(&collider);
    });
    return found;
}

// Null bodies compare equal, so one test rules out both a body's own colliders and a pair of fixed
// ones. Any pair that passes has at least one body, which resolve() relies on for its division.
bool Physics::meet(const Part& a, const Part& b) {
    if (a.body == b.body) return false;  // one body's own colliders, or two fixed ones
    return layersCollide(a.layer, b.layer);
}

std::vector<Physics::Part> Physics::gatherParts() const {
    std::vector<Part> parts;
    for (auto& collider : colliders_.live()) {
        if (!collider->takesPart()) continue;
        Rigidbody* body = collider->attachedRigidbody();
        // A body that is disabled, destroyed or inactive counts as none, so its colliders act as
        // fixed obstacles for this step.
        if (body && !bodyMoves(*body)) body = nullptr;
        const int layer = collider->gameObject().layer;
        const CollisionShape shape = collider->worldShape();
        parts.push_back({std::move(collider), body, layer, shape});
    }
    return parts;
}

// The parts are gathered once and the list neither grows nor shrinks afterwards, so indices into
// it hold for the whole step. Their shared pointers also keep the colliders alive while hooks run
// in report().
void Physics::step(float deltaTime) {
    colliders_.forgetDestroyed();
    bodies_.forgetDestroyed();
    std::vector<Part> parts = gatherParts();
    std::vector<Meeting> meetings;
    for (const auto& body : bodies_.live()) {
        if (!bodyMoves(*body)) continue;
        const glm::vec3 move = body->integrate(deltaTime);
        reshape(*body, parts);  // it may have turned
        // Bodies move one after another, so each is swept against the places that earlier bodies
        // have already reached.
        sweep(*body, move, parts, meetings);
    }
    findContacts(parts, meetings);
    report(parts, meetings);
}

// Sweeps a ball from inside each of the body's colliders along the whole move, shortens the move
// to the earliest solid crossing, then records the crossings the body really got to. Everything is
// measured from the start shapes, so the body is moved only after all crossings are known.
void Physics::sweep(Rigidbody& body, const glm::vec3& move, std::vector<Part>& parts,
                    std::vector<Meeting>& meetings) {
    struct Crossing {
        size_t own;
        size_t other;
        float at;  // fraction of the move
        bool solid;
    };
    std::vector<Crossing> crossings;
    const float length = glm::length(move);
    for (size_t own = 0; own < parts.size(); ++own) {
        const CollisionShape& start = parts[own].shape;
        // A move within the collider's own reach passes nothing that the contact test at its end misses.
        if (parts[own].body != &body || length <= start.innerRadius()) continue;
        // A ball a little smaller than the collider's core, so that sliding along a surface it rests on
        // does not count; what it touches at the start is the contact test's.
        const float ball = start.innerRadius() - kContactSlop;
        for (size_t other = 0; other < parts.size(); ++other) {
            if (!meet(parts[own], parts[other])) continue;
            const auto at = sweepBall(start.middle(), start.middle() + move, ball, parts[other].shape);
            if (at && *at > 0.0f)
                crossings.push_back(
                    {own, other, *at, !parts[own].collider->isTrigger && !parts[other].collider->isTrigger});
        }
    }
    float reach = 1.0f;
    // Triggers do not stop the body. With solid crossings at 0.4 and 0.7 and triggers at 0.2 and
    // 0.5, reach becomes 0.4, and the loop below drops the crossings at 0.5 and 0.7.
    for (const Crossing& crossing : crossings)
        if (crossing.solid) reach = std::min(reach, crossing.at);
    moveBody(body, move * reach, parts);
    for (const Crossing& crossing : crossings) {
        if (crossing.at > reach) continue;
        // The part's shape already stands at `reach`, so it is shifted back to where the crossing
        // happened: for 0.2 with a reach of 0.4, by -0.2 of the move.
        const CollisionShape there = parts[crossing.own].shape.moved(move * (crossing.at - reach));
        auto contact = shapeContact(there, parts[crossing.other].shape, kContactSlop);
        if (!contact) continue;
        const bool ownFirst = crossing.own < crossing.other;
        // A meeting's normal points from the lower index to the higher, so it is turned round when
        // the moving collider has the higher one.
        if (!ownFirst) contact->normal = -contact->normal;
        meetings.push_back({std::min(crossing.own, crossing.other), std::max(crossing.own, crossing.other),
                            !crossing.solid, *contact});
    }
}

void Physics::moveBody(Rigidbody& body, const glm::vec3& offset, std::vector<Part>& parts) {
    // Without an offset the transform is left untouched and the shapes are still right.
    if (offset == glm::vec3(0.0f)) return;
    Transform& transform = body.gameObject().transform();
    transform.setPosition(transform.position() + offset);
    reshape(body, parts);
}

void Physics::reshape(const Rigidbody& body, std::vector<Part>& parts) {
    for (Part& part : parts)
        if (part.body == &body) part.shape = part.collider->worldShape();
}

// Solid contacts are resolved as soon as they are found, so later pairs are tested against shapes
// already pushed apart. The stored contact still describes the pair before its own push.
void Physics::findContacts(std::vector<Part>& parts, std::vector<Meeting>& meetings) {
    for (size_t first = 0; first < parts.size(); ++first) {
        for (size_t second = first + 1; second < parts.size(); ++second) {
            if (!meet(parts[first], parts[second])) continue;
            const auto contact = shapeContact(parts[first].shape, parts[second].shape, kContactSlop);
            if (!contact) continue;
            const Meeting meeting{first, second,
                                  parts[first].collider->isTrigger || parts[second].collider->isTrigger,
                                  *contact};
            if (!meeting.trigger) resolve(meeting, parts);
            meetings.push_back(meeting);
        }
    }
}

// Splits the correction by inverse mass; a side without a body weighs 0 and stays put. With
// weights 1 and 3 and a depth of 0.4, the total is 4, so a is pushed back 0.1 and b forward 0.3,
// before allowedMove has its say on each.
void Physics::resolve(const Meeting& meeting, std::vector<Part>& parts) {
    Rigidbody* a = parts[meeting.first].body;
    Rigidbody* b = parts[meeting.second].body;
    const float weightA = a ? a->inverseMass() : 0.0f;
    const float weightB = b ? b->inverseMass() : 0.0f;
    const float total = weightA + weightB;
    const glm::vec3 normal = meeting.contact.normal;
    const glm::vec3 push = normal * (meeting.contact.depth / total);
    if (a) moveBody(*a, a->allowedMove(-push * weightA), parts);
    if (b) moveBody(*b, b->allowedMove(push * weightB), parts);
    const glm::vec3 velocityA = a ? a->velocity : glm::vec3(0.0f);
    const glm::vec3 velocityB = b ? b->velocity : glm::vec3(0.0f);
    // Negative when the two approach each other along the normal; a pair at rest or already
    // separating keeps its velocities.
    const float closing = glm::dot(velocityB - velocityA, normal);
    if (closing >= 0.0f) return;
    // Just enough to stop the approach, with no bounce: at a closing speed of -2 and weights 1 and
    // 3, the impulse is 0.5, a changes by 0.5 and b by 1.5, which makes up the 2.
    const float impulse = -closing / total;
    if (a) a->velocity = a->allowedMove(a->velocity - normal * (impulse * weightA));
    if (b) b->velocity = b->allowedMove(b->velocity + normal * (impulse * weightB));
}

// Sorts this step's pairs into those that began, go on or parted by comparing them with touching_,
// and then calls the hooks. The trigger flag is part of the key, so a touching pair whose flag
// changes parts as one kind and begins as the other.
void Physics::report(const std::vector<Part>& parts, const std::vector<Meeting>& meetings) {
    // A pair met on a body's way and again at the end, or on the ways of both its bodies, counts once.
    std::set<PairKey> now;
    std::vector<const Meeting*> found;
    for (const Meeting& meeting : meetings)
        if (now.emplace(parts[meeting.first].collider.get(), parts[meeting.second].collider.get(),
                        meeting.trigger)
                .second)
            found.push_back(&meeting);

    // Pairs that go on touching keep their place; those whose colliders stopped taking part drop out.
    struct Parted {
        // Strong pointers keep both colliders alive until their exit hooks have run.
        std::shared_ptr<Collider> first;
        std::shared_ptr<Collider> second;
        bool trigger;
    };
    std::vector<Parted> parted;
    std::vector<Touch> touching;
    std::set<PairKey> before;
    for (const Touch& touch : touching_) {
        auto first = touch.first.lock();
        auto second = touch.second.lock();
        // Such a pair is left out of `before` too, so if its colliders meet again later it counts
        // as new.
        if (!first || !second || !first->takesPart() || !second->takesPart()) continue;
        const PairKey key{first.get(), second.get(), touch.trigger};
        before.insert(key);
        if (now.contains(key))
            touching.push_back(touch);
        else
            parted.push_back({std::move(first), std::move(second), touch.trigger});
    }
    std::vector<const Meeting*> began;
    for (const Meeting* meeting : found) {
        const auto& first = parts[meeting->first].collider;
        const auto& second = parts[meeting->second].collider;
        if (before.contains({first.get(), second.get(), meeting->trigger})) continue;
        began.push_back(meeting);
        touching.push_back({first, second, meeting->trigger});
    }
    // The record is complete before the first hook is called, so nothing a hook does can disturb
    // the comparison above.
    touching_ = std::move(touching);

    const auto collision = [](Collider& other, std::vector<ContactPoint> contacts) {
        return Collision{&other, &other.gameObject(), other.attachedRigidbody(), std::move(contacts)};
    };
    for (const Meeting* meeting : began) {
        Collider& first = *parts[meeting->first].collider;
        Collider& second = *parts[meeting->second].collider;
        if (meeting->trigger) {
            notify(first, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(second); });
            notify(second, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(first); });
            continue;
        }
        const ShapeContact& contact = meeting->contact;
        // Each side gets the normal pointing towards itself, hence the minus for the first. The
        // depth is passed on negated: an overlap of 0.02 becomes -0.02.
        const Collision toFirst = collision(second, {{contact.point, -contact.normal, -contact.depth}});
        const Collision toSecond = collision(first, {{contact.point, contact.normal, -contact.depth}});
        notify(first, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toFirst); });
        notify(second, "onCollisionEnter", [&](Component& c) { c.onCollisionEnter(toSecond); });
    }
    for (const Parted& pair : parted) {
        if (pair.trigger) {
            notify(*pair.first, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*pair.second); });
            notify(*pair.second, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*pair.first); });
            continue;
        }
        // A parted pair has no contact left to describe, so the list of points is empty.
        const Collision toFirst = collision(*pair.second, {});
        const Collision toSecond = collision(*pair.first, {});
        notify(*pair.first, "onCollisionExit", [&](Component& c) { c.onCollisionExit(toFirst); });
        notify(*pair.second, "onCollisionExit", [&](Component& c) { c.onCollisionExit(toSecond); });
    }
}

void Physics::notify(Collider& collider, std::string_view hook, const std::function<void(Component&)>& call) {
    std::vector<GameObject*> listeners{&collider.gameObject()};
    // A body on the collider's own object adds no second listener, or its components would hear
    // the hook twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != &collider.gameObject())
        listeners.push_back(&body->gameObject());
    for (GameObject* object : listeners) {
        const auto components = object->components();
        for (const auto& component : components) {
            // An active object's components have all been created.
            if (!component->enabled() || object->isDestroyed() || !object->activeInHierarchy()) continue;
            engine_.guarded(component.get(), hook, [&] { call(*component); });
        }
    }
}

}  // namespace engine
