#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/StructureVersion.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::lookUpBody() const {
    if (cache_.bodyLookup != StructureVersion::current()) {
        cache_.bodyLookup = StructureVersion::current();
        cache_.body = nullptr;
        for (const GameObject* object = &gameObject(); object && !cache_.body; object = object->parent())
            cache_.body = object->getComponent<Rigidbody>();
        cache_.bodyOnObject = cache_.body && &cache_.body->gameObject() == &gameObject();
    }
    return cache_.body;
}

void Collider::bodyJoined(const GameObject& object) {
    for (const auto& component : object.components())
        if (const auto* collider = dynamic_cast<const Collider*>(component.get()))
            collider->cache_.bodyLookup = 0;
    for (const GameObject* child : object.children()) bodyJoined(*child);
}

bool Collider::sizesSame() const {
    const Sizes now = sizes();
    if (cache_.center != center.value() || cache_.sizes != now) return false;
    // The same but maybe for the sign of a zero, which a turn must see.
    cache_.sizes = now;
    cache_.sizesSeen = ShapeSizeVersion::current();
    return true;
}

const CollisionShape& Collider::workOutShape(const Transform::World& world) const {
    keepTurned(world);
    return follow(world);
}

const CollisionShape& Collider::movedShape() const {
    const Transform::World& world = gameObject().transform().world();
    if (cache_.worldStamp == world.stamp) return cache_.shape;
    if (cache_.turnStamp != world.turnStamp) turn(world);
    return follow(world);
}

const CollisionShape& Collider::turnedWorldShape() const {
    // A new turn's points lie at the origin: placed again whatever the world's stamp.
    if (keepTurned(gameObject().transform().world())) cache_.worldStamp = 0;
    return cache_.shape;
}

bool Collider::keepTurned(const Transform::World& world) const {
    const bool kept = sizesKept();
    if (kept && cache_.turnStamp == world.turnStamp) return false;
    if (!kept) {
        cache_.center = center.value();
        cache_.sizes = sizes();
    }
    turn(world);
    return true;
}

void Collider::turn(const Transform::World& world) const {
    CollisionShape& shape = cache_.shape;
    cache_.turnStamp = world.turnStamp;
    turnedShape(world, cache_.sizes, shape);
    // Only the points its kind of core has, as follow() reads them: the box's lie on a line of their own.
    if (shape.core == CollisionShape::Core::Box) {
        cache_.turnedCenter = shape.center;
    } else {
        cache_.turnedA = shape.a;
        cache_.turnedB = shape.b;
    }
    boundingRadius_ = shape.boundingRadius();
    const glm::vec3& local = center.value();
    cache_.centerByColumns01 = lanesOf(world.matrix[0]) * local.x + lanesOf(world.matrix[1]) * local.y;
    cache_.centerByColumn2 = point3(lanesOf(world.matrix[2]) * local.z);
}

const CollisionShape& Collider::follow(const Transform::World& world) const {
    CollisionShape& shape = cache_.shape;
    cache_.worldStamp = world.stamp;
    // The bits of world.matrix * glm::vec4(center, 1.0f).
    const FloatLanes middle =
        cache_.centerByColumns01 + (pointLanes(cache_, cache_.centerByColumn2) + lanesOf(world.matrix[3]));
    // Only the points its kind of core has: a segment's ends or a box's centre.
    if (shape.core == CollisionShape::Core::Box) {
        shape.center = point3(pointLanes(cache_, cache_.turnedCenter) + middle);
    } else {
        shape.a = point3(pointLanes(cache_, cache_.turnedA) + middle);
        shape.b = point3(pointLanes(cache_, cache_.turnedB) + middle);
    }
    ++cache_.version;
    return cache_.shape;
}

void Collider::created() {
    engine().physics().add(*this);
}

}  // namespace engine
