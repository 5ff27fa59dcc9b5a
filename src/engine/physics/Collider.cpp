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

const CollisionShape& Collider::workOutShape(const Transform::World& world, const Sizes& now) const {
    keepTurned(world, now);
    return follow(world);
}

const CollisionShape& Collider::movedShape() const {
    const Transform::World& world = gameObject().transform().world();
    if (cache_.worldStamp == world.stamp) return cache_.shape;
    if (cache_.turnStamp != world.turnStamp) turn(world, cache_.sizes);
    return follow(world);
}

const CollisionShape& Collider::turnedWorldShape() const {
    // A new turn's points lie at the origin: placed again whatever the world's stamp.
    if (keepTurned(gameObject().transform().world(), sizes())) cache_.worldStamp = 0;
    return cache_.shape;
}

bool Collider::keepTurned(const Transform::World& world, const Sizes& now) const {
    if (cache_.turnStamp == world.turnStamp && cache_.sizes == now && cache_.center == center.value())
        return false;
    turn(world, now);
    return true;
}

void Collider::turn(const Transform::World& world, const Sizes& now) const {
    CollisionShape& shape = cache_.shape;
    cache_.turnStamp = world.turnStamp;
    cache_.sizes = now;
    cache_.center = center.value();
    turnedShape(world, shape);
    cache_.turnedA = shape.a;
    cache_.turnedB = shape.b;
    cache_.turnedCenter = shape.center;
    boundingRadius_ = shape.boundingRadius();
    cache_.centerByColumns01 =
        glm::vec3(world.matrix[0] * center.value().x + world.matrix[1] * center.value().y);
    cache_.centerByColumn2 = glm::vec3(world.matrix[2] * center.value().z);
}

const CollisionShape& Collider::follow(const Transform::World& world) const {
    CollisionShape& shape = cache_.shape;
    cache_.worldStamp = world.stamp;
    // The bits of world.matrix * glm::vec4(center, 1.0f).
    const glm::vec3 middle = cache_.centerByColumns01 + (cache_.centerByColumn2 + glm::vec3(world.matrix[3]));
    // Only the points its kind of core has: a segment's ends or a box's centre.
    if (shape.core == CollisionShape::Core::Box) {
        shape.center = cache_.turnedCenter + middle;
    } else {
        shape.a = cache_.turnedA + middle;
        shape.b = cache_.turnedB + middle;
    }
    ++cache_.version;
    return cache_.shape;
}

void Collider::created() {
    engine().physics().add(*this);
}

}  // namespace engine
