#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FlagsVersion.h"
#include "engine/core/ObjectLayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCandidates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeSize.h"

namespace engine {
namespace {

bool onMaskedLayer(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & layerBit(layer)) != 0;
}

// The broad phase's groups are the layers; a collider on a layer outside the matrix is in none, so every
// query meets it, and it asks for all.
uint32_t groupOf(int layer) {
    return layer >= 0 && layer < 32 ? layerBit(layer) : 0;
}
uint32_t groupsMetBy(int layer) {
    return layer >= 0 && layer < 32 ? layer_rules::kMatrix[layer] : kAllLayers;
}
// The broad phase's groups as bits of 64, with bit 32 for none: the boxes a query of `groups` may find are
// those of waitingGroups(groups).
constexpr uint64_t kNoGroup = uint64_t{1} << 32;
uint64_t waitingGroupOf(int layer) {
    return layer >= 0 && layer < 32 ? uint64_t{layerBit(layer)} : kNoGroup;
}
uint64_t waitingGroups(uint32_t groups) {
    return uint64_t{groups} | kNoGroup;
}

// How many objects the engine has let go, ever.
uint64_t objectsGone(const Engine& engine) {
    return engine.objectsCreated() - engine.objectCount();
}

bool bodyMoves(const Rigidbody& body) {
    return body.enabled() && !body.gameObject().isDestroyed() && body.gameObject().activeInHierarchy();
}

// Whether the body's last integration turned it: by a length above 0, the square's root.
bool turned(const Rigidbody& body) {
    return glm::dot(body.angularVelocity, body.angularVelocity) > 0.0f;
}

// Whether moving the body may move another body's colliders: it has a child with components or children.
bool mayCarryOthers(const Rigidbody& body) {
    for (const GameObject* child : body.gameObject().children())
        if (!child->components().empty() || !child->children().empty()) return true;
    return false;
}

// Whether a body above the body's object may move it. The transform tells a root, on the line the body's
// move reads anyway.
bool belowABody(const Rigidbody& body) {
    if (!body.gameObject().transform().parent()) return false;
    for (const GameObject* above = body.gameObject().parent(); above; above = above->parent())
        if (above->getComponent<Rigidbody>()) return true;
    return false;
}

// Takes the shape of a part whose gathering left it (null) to when the step first needs it: in its body's
// turn, or before its box's placing.
template <class Part>
void takeShape(Part& part) {
    if (!part.shape) part.shape = &part.collider->worldShape();
}

// Whether a ray from `origin` along the unit `direction` may enter the shape's bounding ball within
// `limit`; a little generous, so that rounding never leaves out a hit.
bool mayEnter(const CollisionShape& shape, const glm::vec3& origin, const glm::vec3& direction, float limit) {
    const glm::vec3 toward = shape.middle() - origin;
    const float radius = shape.boundingRadius();
    const float along = glm::dot(toward, direction);
    const float reach = radius + 1e-3f * (1.0f + glm::length(toward) + radius);
    if (!std::isfinite(reach) || !std::isfinite(along)) return true;
    if (along + reach < 0.0f || along - reach > limit) return false;
    const glm::vec3 across = toward - direction * along;
    return glm::dot(across, across) <= reach * reach;
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    const float length = glm::length(ray.direction);
    if (length <= 0.0f) return std::nullopt;
    const glm::vec3 direction = ray.direction / length;
    std::optional<RaycastHit> nearest;
    // Of two hits as near, the one of the collider joined first (`order`) stays, as when the colliders are
    // tried in that order. A hit at a distance not a number (`unordered`) ranks only in that order, so they
    // are then tried in it.
    uint64_t nearestOrder = 0;
    bool unordered = false;
    const auto reach = [&] { return nearest ? std::min(nearest->distance, maxDistance) : maxDistance; };
    const auto tryCollider = [&](Collider& collider, uint64_t order) {
        const CollisionShape& shape = collider.worldShape();
        if (!everyPair_ && !mayEnter(shape, ray.origin, direction, reach())) return;
        const auto hit = raycastShape(shape, ray.origin, direction);
        if (!hit || hit->distance > maxDistance) return;
        if (nearest && hit->distance >= nearest->distance &&
            !(hit->distance == nearest->distance && order < nearestOrder))
            return;
        unordered = unordered || std::isnan(hit->distance);
        nearest = RaycastHit{&collider, &collider.gameObject(), ray.origin + direction * hit->distance,
                             hit->normal, hit->distance};
        nearestOrder = order;
    };
    if (boxesUpToDate()) {
        // The colliders with no box, then those whose boxes lie along the ray, cells nearest first, until
        // the nearest hit lies before the cells left.
        const bool layersKept = LayerVersion::current() == layersGathered_;
        const auto trySlots = [&] {
            for (const uint32_t slot : near_)
                if (Collider* collider = onMask(slot, layerMask, layersKept))
                    tryCollider(*collider, joined_[slot].order);
        };
        near_.clear();
        addUnboxed(near_);
        trySlots();
        broadPhase_.beginRay(ray.origin, direction, maxDistance, layersKept ? layerMask : kAllLayers);
        float passed = -kUnlimited;
        for (bool more = true; more && !(nearest && nearest->distance < passed);) {
            near_.clear();
            more = broadPhase_.alongRay(reach(), near_, passed);
            trySlots();
        }
        if (!unordered) return nearest;
        nearest.reset();
    }
    forEachColliderOn(layerMask, [&](Collider& collider) { tryCollider(collider, 0); });
    return nearest;
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    std::vector<Collider*> found;
    const CollisionShape ball = CollisionShape::sphere(center, radius);
    const BoundingBall bounds = ball.boundingBall();
    const auto test = [&](Collider& collider) {
        if (shapeContact(ball, bounds, collider.worldShape(), 0.0f)) found.push_back(&collider);
    };
    // A ball of no size or less touches what the box around it leaves out.
    if (radius >= 0.0f)
        forEachColliderNear(Bounds::around(center, radius), layerMask, test);
    else
        forEachColliderOn(layerMask, test);
    return found;
}

Physics::Physics(Engine& engine)
    : engine_(engine),
      componentSlots_(engine.componentSlots()),
      runStates_(engine.runStates()),
      bodies_(componentSlots_),
      watcher_(Transform::takeWatcher(moved_)),
      contactCandidates_(std::make_unique<ContactCandidates>()) {}

Physics::~Physics() {
    if (watcher_ != 0) Transform::releaseWatcher(watcher_);
}

template <class F>
void Physics::forEachPartOf(const Rigidbody& body, const F& visit) const {
    if (body.partsStep_ != steps_) return;
    for (uint32_t index = body.firstPart_; index != kNoPart; index = parts_[index].nextOfBody) visit(index);
}

void Physics::add(Collider& collider) {
    uint32_t slot = static_cast<uint32_t>(slots_.size());
    if (freeSlots_.empty()) {
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    colliders_.push_back({&collider, &collider.gameObject(), slot, collider.liveTicket()});
    if (joined_.size() < slots_.size()) joined_.resize(slots_.size());
    Joined& joined = joined_[slot];
    joined = {&collider, &collider.gameObject(), collider.liveTicket(), joins_++};
    if (watcher_ == 0) return;
    // An object's colliders go with it, so the first one's slot stays its transform's.
    Transform& transform = collider.gameObject().transform();
    if (transform.watched(Transform::kPhysicsWatch)) {
        Joined& first = joined_[transform.watchedAs(Transform::kPhysicsWatch)];
        joined.nextOnObject = first.nextOnObject;
        first.nextOnObject = slot;
    } else {
        transform.watch(Transform::kPhysicsWatch, watcher_, slot);
    }
}

void Physics::add(Rigidbody& body) {
    bodies_.add(body);
}

bool Physics::collidersMayHaveGone() const {
    return objectsGone(engine_) != objectsGoneAtForget_;
}

template <class F>
void Physics::forEachColliderOn(uint32_t layerMask, const F& visit) const {
    const RunStates& states = runStates_;
    // One loop for each answer to whether some may have gone, so that a walk where none has (as in a
    // step's report) does not ask at each collider.
    const auto walk = [&](auto mayHaveGone) {
        for (const Member& member : colliders_) {
            if (mayHaveGone && !componentSlots_.live(member.ticket)) continue;
            // The layer first: most colliders are on other layers. Whether it takes part from its run
            // state, which reads neither the collider nor its object.
            if (onMaskedLayer(layerMask, member.object->layer) && states.enabledAndShown(member.ticket.slot))
                visit(*member.collider);
        }
    };
    if (collidersMayHaveGone())
        walk(std::true_type{});
    else
        walk(std::false_type{});
}

void Physics::forgetDestroyedColliders() {
    if (!collidersMayHaveGone()) return;
    objectsGoneAtForget_ = objectsGone(engine_);
    std::erase_if(colliders_, [&](const Member& member) {
        if (componentSlots_.live(member.ticket)) return false;
        broadPhase_.remove(member.slot);
        slots_[member.slot] = Slot{};
        joined_[member.slot] = Joined{};
        freeSlots_.push_back(member.slot);
        return true;
    });
}

bool Physics::boxesUpToDate() {
    // The boxes answer for the colliders placed at the last step, once those moved since are placed again,
    // when no shape's sizes changed. Placing costs more than passing over a collider: past a share of them
    // moved (or once the list is full and may have missed some), every collider is tested; so they are
    // when a collider may have been turned on since and the step kept no list of those it left out.
    asked_ = true;
    const auto movedCount = static_cast<size_t>(moved_.next - movedRoom_.data());
    const bool turnedOn = FlagsVersion::current() != flagsGathered_;
    if (everyPair_ || ShapeSizeVersion::current() != sizesGathered_ || moved_.next == moved_.end ||
        8 * movedCount > colliders_.size() || objectsGone(engine_) != objectsGoneAtMoved_ ||
        (turnedOn && !leftOutKept_))
        return false;
    placeMoved();
    return true;
}

void Physics::addUnboxed(std::vector<uint32_t>& slots) const {
    // None left out takes part while no component or object was turned on or off. Every one left out is
    // still there: no object has been let go since the gathering while the boxes are up to date.
    if (FlagsVersion::current() != flagsGathered_) {
        for (const LeftOut& out : leftOut_)
            if (runStates_.enabledAndShown(out.state)) slots.push_back(out.slot);
    }
    for (size_t index = membersGathered_; index < colliders_.size(); ++index)
        slots.push_back(colliders_[index].slot);
}

Collider* Physics::onMask(uint32_t slot, uint32_t layerMask, bool layersKept) const {
    const Joined& joined = joined_[slot];
    if (!componentSlots_.live(joined.ticket)) return nullptr;
    const int layer = layersKept && slots_[slot].placed ? slots_[slot].layer : joined.object->layer;
    return onMaskedLayer(layerMask, layer) && runStates_.enabledAndShown(joined.ticket.slot) ? joined.collider
                                                                                             : nullptr;
}

template <class F>
void Physics::forEachColliderNear(const Bounds& region, uint32_t layerMask, const F& visit) {
    if (!boxesUpToDate()) {
        forEachColliderOn(layerMask, visit);
        return;
    }
    near_.clear();
    // The groups of the mask while no layer changed since, in which each box's collider is on its slot's
    // layer; else every group.
    const bool layersKept = LayerVersion::current() == layersGathered_;
    broadPhase_.query(region, layersKept ? layerMask : kAllLayers, near_);
    addUnboxed(near_);
    std::sort(near_.begin(), near_.end(),
              [&](uint32_t a, uint32_t b) { return joined_[a].order < joined_[b].order; });
    for (const uint32_t slot : near_)
        if (Collider* collider = onMask(slot, layerMask, layersKept)) visit(*collider);
}

void Physics::placeMoved() {
    for (const uint32_t* at = movedRoom_.data(); at != moved_.next; ++at) {
        const uint32_t moved = *at;
        if (moved >= joined_.size() || !componentSlots_.live(joined_[moved].ticket)) continue;
        for (uint32_t slot = moved; slot != kNoSlot; slot = joined_[slot].nextOnObject) {
            Slot& placed = slots_[slot];
            if (!placed.placed) continue;
            const Collider& collider = *joined_[slot].collider;
            const CollisionShape& shape = collider.worldShape();
            if (collider.shapeVersion() == placed.shapeVersion) continue;
            placed.shapeVersion = collider.shapeVersion();
            broadPhase_.place(slot, Bounds::around(shape.middle(), collider.turnedBoundingRadius()),
                              groupOf(placed.layer));
        }
    }
    moved_.next = movedRoom_.data();
}

void Physics::gatherParts() {
    ++steps_;
    parts_.clear();
    // The step reads every part's transform again, so the transforms that change after it are listed
    // afresh, in room for a share of the colliders.
    if (movedRoom_.size() < colliders_.size() / 8 + 8) movedRoom_.resize(colliders_.size() / 8 + 8);
    moved_ = {movedRoom_.data(), movedRoom_.data() + movedRoom_.size()};
    objectsGoneAtMoved_ = objectsGone(engine_);
    // Those it leaves out are listed for the queries when some asked since the last step.
    leftOut_.clear();
    leftOutKept_ = asked_;
    asked_ = false;
    membersGathered_ = colliders_.size();
    sizesGathered_ = ShapeSizeVersion::current();
    flagsGathered_ = FlagsVersion::current();
    layersGathered_ = LayerVersion::current();
    const auto wait = [&](uint32_t index, int layer) {
        gathered_.push_back(index);
        gatheredGroups_ |= waitingGroupOf(layer);
    };
    // Right after forgetDestroyedColliders: every collider is there.
    for (Member& member : colliders_) {
        Collider& collider = *member.collider;
        Slot& slot = slots_[member.slot];
        if (!runStates_.enabledAndShown(member.ticket.slot)) {
            if (leftOutKept_) leftOut_.push_back({member.slot, member.ticket.slot});
            if (slot.placed) broadPhase_.remove(member.slot);
            // A slot with no box and no part has been cleared already, and stays so.
            if (slot.placed || slot.part != kNoPart) slot = Slot{};
            continue;
        }
        Rigidbody* body = slot.body;
        if (body) {
            if (!runStates_.enabledAndShown(member.bodyState)) body = nullptr;
        } else {
            body = collider.attachedRigidbody();
            if (body && collider.bodyStays()) {
                slot.body = body;
                member.bodyState = body->liveTicket().slot;
            }
            if (body && !bodyMoves(*body)) body = nullptr;
        }
        const auto index = static_cast<uint32_t>(parts_.size());
        if (body) {
            if (body->partsStep_ != steps_) {
                body->partsStep_ = steps_;
                body->firstPart_ = index;
            } else {
                parts_[body->lastPart_].nextOfBody = index;
            }
            body->lastPart_ = index;
        }
        // The shape of a body's collider on the body's own object is taken in the body's turn (takeShape),
        // with the body's other lines, instead of in this pass too, when nothing in the step moves it
        // before: at the root, or while no body that may carry others moved in the last step (should one
        // move, the shapes left are taken before). Its box waits with it.
        if (body && slot.placed && slot.body && (!carrierMoved_ || !member.object->transform().parent())) {
            const int layer = member.object->layer;
            if (slot.layer == layer) {
                parts_.push_back({&collider, body, nullptr, layer, member.slot, kNoPart});
                slot.part = index;
                wait(index, layer);
                continue;
            }
        }
        const CollisionShape& shape = collider.worldShape();
        const int layer = member.object->layer;
        parts_.push_back({&collider, body, &shape, layer, member.slot, kNoPart});
        slot.part = index;
        // A box that has not changed stays where it is in the grid. A moving body's box is likely placed by
        // its move before a query asks for its group: it waits.
        if (slot.placed && slot.layer == layer) {
            if (slot.shapeVersion == collider.shapeVersion()) continue;
            if (body) {
                wait(index, layer);
                continue;
            }
        }
        broadPhase_.place(member.slot, Bounds::around(shape.middle(), collider.turnedBoundingRadius()),
                          groupOf(layer));
        slot.placed = true;
        slot.layer = layer;
        slot.shapeVersion = collider.shapeVersion();
    }
    broadPhase_.tidy();
}

void Physics::step(float deltaTime) {
    forgetDestroyedColliders();
    gatherParts();
    meetings_.clear();
    bool carrierMoved = false;  // a body that may carry others has had its turn, or is having it
    // The bodies gone are let go in the same pass, which reads each body once.
    bodies_.forgetDestroyedAndForEach([&](Rigidbody& body, uint32_t runSlot) {
        // Whether it moves, told without reading it (a body with parts in the step passed the same test when
        // they were gathered, and no game code has run since).
        if (!runStates_.enabledAndShown(runSlot)) return;
        if (!carrierMoved && mayCarryOthers(body)) {
            // The shapes left to their bodies' turns are taken before the first body that may carry them
            // moves.
            if (!carrierMoved_)
                for (const uint32_t index : gathered_) takeShape(parts_[index]);
            carrierMoved = true;
        }
        const glm::vec3 move = body.integrate(deltaTime);
        // Its colliders are where they were gathered unless it turned or a body above it has moved. A shape
        // taken after the turn is the same as one taken before and turned.
        if (turned(body) || (carrierMoved && belowABody(body))) {
            forEachPartOf(body, [&](uint32_t index) { takeShape(parts_[index]); });
            reshape(body);
        }
        sweep(body, move);
    });
    carrierMoved_ = carrierMoved;
    findContacts();
    report();
    parts_.clear();
}

void Physics::sweep(Rigidbody& body, const glm::vec3& move) {
    crossings_.clear();
    const float length = glm::length(move);
    forEachPartOf(body, [&](uint32_t own) {
        // A move within the collider's own reach passes nothing that the contact test at its end misses.
        // A shape not taken yet that the move likely stays within (by its last turn's reach) is only turned
        // for that: the move places it.
        Part& part = parts_[own];
        if (!part.shape && length <= part.collider->turnedBoundingRadius() &&
            length <= part.collider->turnedWorldShape().innerRadius())
            return;
        takeShape(part);
        const CollisionShape& start = *part.shape;
        if (length <= start.innerRadius()) return;
        // A ball a little smaller than the collider's core, so that sliding along a surface it rests on
        // does not count; what it touches at the start is the contact test's.
        const float ball = start.innerRadius() - kContactSlop;
        const glm::vec3 from = start.middle();
        const glm::vec3 to = from + move;
        partsNear(Bounds::alongPath(from, to, std::max(ball, 0.0f)), parts_[own].layer);
        std::erase_if(candidates_, [&](uint32_t other) { return !meet(parts_[own], parts_[other]); });
        std::sort(candidates_.begin(), candidates_.end());
        for (const uint32_t other : candidates_) {
            const auto at = sweepBall(from, to, ball, *parts_[other].shape);
            if (at && *at > 0.0f)
                crossings_.push_back(
                    {own, other, *at,
                     !parts_[own].collider->isTrigger && !parts_[other].collider->isTrigger});
        }
    });
    // A body that does not move places the shapes, turned above, left to its move.
    const auto moveAll = [&](const glm::vec3& offset) {
        if (moveBody(body, offset)) return;
        forEachPartOf(body, [&](uint32_t own) {
            if (!parts_[own].shape) parts_[own].shape = &parts_[own].collider->movedShape();
        });
    };
    // Most moves cross nothing.
    if (crossings_.empty()) {
        moveAll(move);
        return;
    }
    float reach = 1.0f;
    for (const Crossing& crossing : crossings_)
        if (crossing.solid) reach = std::min(reach, crossing.at);
    moveAll(move * reach);
    for (const Crossing& crossing : crossings_) {
        if (crossing.at > reach) continue;
        const CollisionShape there = parts_[crossing.own].shape->moved(move * (crossing.at - reach));
        auto contact = shapeContact(there, *parts_[crossing.other].shape, kContactSlop);
        if (!contact) continue;
        const bool ownFirst = crossing.own < crossing.other;
        if (!ownFirst) contact->normal = -contact->normal;
        meetings_.push_back({std::min(crossing.own, crossing.other), std::max(crossing.own, crossing.other),
                             !crossing.solid, *contact});
    }
}

bool Physics::moveBody(Rigidbody& body, const glm::vec3& offset) {
    if (offset == glm::vec3(0.0f)) return false;
    Transform& transform = body.gameObject().transform();
    // Its parts' boxes are placed again at once.
    transform.setPositionSeen(transform.position() + offset);
    reshape(body);
    return true;
}

void Physics::reshape(const Rigidbody& body) {
    forEachPartOf(body, [&](uint32_t index) {
        Part& part = parts_[index];
        part.shape = &part.collider->movedShape();
        placeBox(part);
        part.boxPlaced = true;
    });
}

// Out of line, so that the grid's queries stay small; the placing inline, as most are skipped.
[[gnu::noinline, gnu::flatten]] void Physics::placeGathered(uint32_t groups) {
    const uint64_t placing = waitingGroups(groups);
    size_t waiting = 0;
    for (const uint32_t index : gathered_) {
        Part& part = parts_[index];
        if (waitingGroupOf(part.layer) & placing) {
            // Most waited for their bodies' moves, which placed them: neither the collider nor the slot is
            // read again for those.
            if (part.boxPlaced) continue;
            takeShape(part);
            placeBox(part);
        } else {
            gathered_[waiting++] = index;
        }
    }
    gathered_.resize(waiting);
    gatheredGroups_ &= ~placing;
}

void Physics::placeBox(const Part& part) {
    const Collider& collider = *part.collider;
    Slot& slot = slots_[part.slot];
    if (collider.shapeVersion() == slot.shapeVersion) return;
    slot.shapeVersion = collider.shapeVersion();
    broadPhase_.place(part.slot, Bounds::around(part.shape->middle(), collider.turnedBoundingRadius()),
                      groupOf(part.layer));
}

void Physics::findContacts() {
    placeGathered(kAllLayers);
    contactCandidates_->begin(*this);
    for (uint32_t first = 0; first < parts_.size(); ++first) {
        contactCandidates_->find(*this, first, first);
        if (candidates_.empty()) continue;
        // The part's ball for its tests with each candidate, until a push moves it.
        BoundingBall ball = parts_[first].shape->boundingBall();
        for (size_t next = 0; next < candidates_.size(); ++next) {
            const uint32_t second = candidates_[next];
            const auto contact =
                shapeContact(*parts_[first].shape, ball, *parts_[second].shape, kContactSlop);
            if (!contact) continue;
            const Meeting meeting{first, second,
                                  parts_[first].collider->isTrigger || parts_[second].collider->isTrigger,
                                  *contact};
            const Pushed pushed = meeting.trigger ? Pushed{} : resolve(meeting);
            meetings_.push_back(meeting);
            // The push may have brought others within reach: all of them when `first` moved, else the
            // other body's colliders.
            if (pushed.first || pushed.second) contactCandidates_->pushed();
            if (pushed.first) {
                contactCandidates_->find(*this, first, second);
                ball = parts_[first].shape->boundingBall();
                next = static_cast<size_t>(-1);
            } else if (pushed.second) {
                forEachPartOf(*parts_[second].body, [&](uint32_t other) {
                    contactCandidates_->addIfNear(*this, first, other, next);
                });
            }
        }
    }
    contactCandidates_->end(*this);
}

void Physics::partsNear(const Bounds& region, int layer) {
    const uint32_t groups = groupsMetBy(layer);
    if (gatheredGroups_ & waitingGroups(groups)) placeGathered(groups);
    candidates_.clear();
    broadPhase_.query(region, groups, candidates_);
    for (uint32_t& found : candidates_) found = slots_[found].part;
}

Physics::Pushed Physics::resolve(const Meeting& meeting) {
    Rigidbody* a = parts_[meeting.first].body;
    Rigidbody* b = parts_[meeting.second].body;
    const float weightA = a ? a->inverseMass() : 0.0f;
    const float weightB = b ? b->inverseMass() : 0.0f;
    const float total = weightA + weightB;
    const glm::vec3 normal = meeting.contact.normal;
    const glm::vec3 push = normal * (meeting.contact.depth / total);
    Pushed pushed;
    if (a) pushed.first = moveBody(*a, a->allowedMove(-push * weightA));
    if (b) pushed.second = moveBody(*b, b->allowedMove(push * weightB));
    const glm::vec3 velocityA = a ? a->velocity : glm::vec3(0.0f);
    const glm::vec3 velocityB = b ? b->velocity : glm::vec3(0.0f);
    const float closing = glm::dot(velocityB - velocityA, normal);
    if (closing >= 0.0f) return pushed;
    const float impulse = -closing / total;
    if (a) a->velocity = a->allowedMove(a->velocity - normal * (impulse * weightA));
    if (b) b->velocity = b->allowedMove(b->velocity + normal * (impulse * weightB));
    return pushed;
}

template <class Call>
void Physics::notify(Collider& collider, ComponentHook hook, std::string_view what, const Call& call) {
    GameObject& object = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    GameObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
    notifyObject(object, hook, what, call);
    if (bodyObject) notifyObject(*bodyObject, hook, what, call);
}

template <class Call>
void Physics::notifyObject(GameObject& object, ComponentHook hook, std::string_view what, const Call& call) {
    // Most objects have no component that hears contacts.
    if (!object.anyHears(hook)) return;
    // The components as they were when the call began; a hook may add some.
    const size_t from = listeners_.size();
    for (const auto& component : object.components())
        if (component->hears(hook)) listeners_.push_back(component.get());
    for (size_t i = from; i < listeners_.size(); ++i) {
        Component& component = *listeners_[i];
        // An active object's components have all been created.
        if (!component.enabled() || object.isDestroyed() || !object.activeInHierarchy()) continue;
        engine_.guarded(&component, what, [&] { call(component); });
    }
    listeners_.resize(from);
}

void Physics::report() {
    // The pairs touching before, less those whose colliders stopped taking part; each collider notes the one
    // it is in. Their components are all there while no object has been let go since the last report. No
    // game code runs in the step before the report, so a collider takes part just when its slot has a part.
    const uint64_t objectsGoneNow = objectsGone(engine_);
    const bool mayHaveGone = objectsGoneNow != objectsGoneAtReport_;
    objectsGoneAtReport_ = objectsGoneNow;
    uint32_t shared = 0;  // how many colliders are in more than one
    const auto noteTouch = [&](uint32_t slotIndex, uint32_t index) {
        Slot& slot = slots_[slotIndex];
        if (slot.touchStep == steps_) {
            shared += slot.touch != kManyTouches;
            slot.touch = kManyTouches;
            return;
        }
        slot.touchStep = steps_;
        slot.touch = index;
    };
    for (uint32_t index = 0; index < touching_.size(); ++index) {
        Touch& touch = touching_[index];
        touch.met = false;
        touch.gone = (mayHaveGone && (!componentSlots_.live(touch.firstTicket) ||
                                      !componentSlots_.live(touch.secondTicket))) ||
                     slots_[touch.firstSlot].part == kNoPart || slots_[touch.secondSlot].part == kNoPart;
        if (touch.gone) continue;
        noteTouch(touch.firstSlot, index);
        noteTouch(touch.secondSlot, index);
    }
    // A pair whose colliders are both in others (so two colliders are shared) is found by its key; so is a
    // pair that begins. A collider that takes part now took part in the whole step: its slot gives its part.
    pairs_.reset(touching_.size() + meetings_.size());
    if (shared > 1) {
        for (uint32_t index = 0; index < touching_.size(); ++index) {
            const Touch& touch = touching_[index];
            if (touch.gone || slots_[touch.firstSlot].touch != kManyTouches ||
                slots_[touch.secondSlot].touch != kManyTouches)
                continue;
            pairs_[{slots_[touch.firstSlot].part, slots_[touch.secondSlot].part, touch.trigger}]
                .touchedBefore = index;
        }
    }
    // The pair touching before that a collider alone is in, when it is the meeting's.
    const auto onlyTouchOf = [&](const Slot& slot, uint32_t firstSlot, uint32_t secondSlot,
                                 bool trigger) -> Touch* {
        Touch& touch = touching_[slot.touch];
        return touch.firstSlot == firstSlot && touch.secondSlot == secondSlot && touch.trigger == trigger
                   ? &touch
                   : nullptr;
    };
    // A pair met on a body's way and again at the end, or on the ways of both its bodies, counts once.
    began_.clear();
    size_t stillTouching = 0;  // of the pairs touching before, those met again
    for (uint32_t index = 0; index < meetings_.size(); ++index) {
        const Meeting& meeting = meetings_[index];
        const uint32_t firstSlot = parts_[meeting.first].slot;
        const uint32_t secondSlot = parts_[meeting.second].slot;
        const Slot& first = slots_[firstSlot];
        const Slot& second = slots_[secondSlot];
        if (first.touchStep == steps_ && second.touchStep == steps_ &&
            (first.touch != kManyTouches || second.touch != kManyTouches)) {
            Touch* const before = onlyTouchOf(first.touch != kManyTouches ? first : second, firstSlot,
                                              secondSlot, meeting.trigger);
            if (before) {
                stillTouching += !before->met;
                before->met = true;
                continue;
            }
        }
        PairTable::Entry& pair = pairs_[{meeting.first, meeting.second, meeting.trigger}];
        if (pair.firstMeeting != PairTable::kNone) continue;
        pair.firstMeeting = index;
        if (pair.touchedBefore == PairTable::kNone)
            began_.push_back(index);
        else
            stillTouching += !std::exchange(touching_[pair.touchedBefore].met, true);
    }
    // Pairs that go on touching keep their place, moved up over those that parted or ended; most steps all
    // go on.
    size_t kept = stillTouching == touching_.size() ? touching_.size() : 0;
    for (size_t index = kept; index < touching_.size(); ++index) {
        Touch& touch = touching_[index];
        if (touch.gone) continue;
        if (!touch.met) {
            parted_.push_back({touch.first, touch.second, touch.trigger});
            continue;
        }
        if (kept != index) touching_[kept] = std::move(touch);
        ++kept;
    }
    touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(kept), touching_.end());
    for (const uint32_t index : began_) {
        const Meeting& meeting = meetings_[index];
        const Part& first = parts_[meeting.first];
        const Part& second = parts_[meeting.second];
        touching_.push_back({first.collider->liveTicket(), second.collider->liveTicket(), first.collider,
                             second.collider, first.slot, second.slot, meeting.trigger});
    }

    const auto collision = [](Collider& other, ContactPoints contacts) {
        return Collision{&other, &other.gameObject(), other.attachedRigidbody(), contacts};
    };
    for (const uint32_t index : began_) {
        const Meeting& meeting = meetings_[index];
        Collider& first = *parts_[meeting.first].collider;
        Collider& second = *parts_[meeting.second].collider;
        if (meeting.trigger) {
            notify(first, ComponentHook::TriggerEnter, "onTriggerEnter",
                   [&](Component& c) { c.onTriggerEnter(second); });
            notify(second, ComponentHook::TriggerEnter, "onTriggerEnter",
                   [&](Component& c) { c.onTriggerEnter(first); });
            continue;
        }
        const ShapeContact& contact = meeting.contact;
        const Collision toFirst =
            collision(second, ContactPoints({contact.point, -contact.normal, -contact.depth}));
        const Collision toSecond =
            collision(first, ContactPoints({contact.point, contact.normal, -contact.depth}));
        notify(first, ComponentHook::CollisionEnter, "onCollisionEnter",
               [&](Component& c) { c.onCollisionEnter(toFirst); });
        notify(second, ComponentHook::CollisionEnter, "onCollisionEnter",
               [&](Component& c) { c.onCollisionEnter(toSecond); });
    }
    for (const Parted& pair : parted_) {
        if (pair.trigger) {
            notify(*pair.first, ComponentHook::TriggerExit, "onTriggerExit",
                   [&](Component& c) { c.onTriggerExit(*pair.second); });
            notify(*pair.second, ComponentHook::TriggerExit, "onTriggerExit",
                   [&](Component& c) { c.onTriggerExit(*pair.first); });
            continue;
        }
        const Collision toFirst = collision(*pair.second, {});
        const Collision toSecond = collision(*pair.first, {});
        notify(*pair.first, ComponentHook::CollisionExit, "onCollisionExit",
               [&](Component& c) { c.onCollisionExit(toFirst); });
        notify(*pair.second, ComponentHook::CollisionExit, "onCollisionExit",
               [&](Component& c) { c.onCollisionExit(toSecond); });
    }
    parted_.clear();
}

}  // namespace engine
