#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

// A ball that holds a shape: its middle() and boundingRadius().
struct BoundingBall {
    glm::vec3 middle{0.0f};
    float radius = 0.0f;
};

// A collider's shape in world space: a core grown by a radius. A sphere is a point core (a segment with
// equal ends) with a radius, a capsule a segment with a radius, a box a box core with none.
struct CollisionShape {
    enum class Core { Segment, Box };

    Core core = Core::Segment;
    // Segment ends; equal for a sphere.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    // Box: centre, unit axes as columns, half the size along each axis.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfSize{0.0f};

    static CollisionShape sphere(const glm::vec3& center, float radius) { return capsule(center, center, radius); }
    static CollisionShape capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
        CollisionShape shape;
        shape.a = a;
        shape.b = b;
        shape.radius = radius;
        return shape;
    }
    static CollisionShape box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfSize) {
        CollisionShape shape;
        shape.core = Core::Box;
        shape.center = center;
        shape.axes = axes;
        shape.halfSize = halfSize;
        return shape;
    }

    glm::vec3 middle() const { return core == Core::Box ? center : (a + b) * 0.5f; }
    // A ball around middle() that holds the whole shape.
    float boundingRadius() const {
        return core == Core::Box ? glm::length(halfSize) : glm::length(b - a) * 0.5f + radius;
    }
    BoundingBall boundingBall() const { return {middle(), boundingRadius()}; }
    // The radius of the ball around the core's middle that the shape always holds: a ball of this radius
    // swept along a move stays inside the shape swept along it.
    float innerRadius() const {
        return core == Core::Box ? std::min({halfSize.x, halfSize.y, halfSize.z}) : radius;
    }
    CollisionShape moved(const glm::vec3& offset) const {
        CollisionShape shape = *this;
        shape.a += offset;
        shape.b += offset;
        shape.center += offset;
        return shape;
    }
    // Signed distance from the shape's surface: negative inside.
    float distanceTo(const glm::vec3& point) const;
};

// Where two touching shapes meet: `normal` points from the first shape into the second, `depth` is how far
// they overlap (0 when they just touch), `point` lies midway between the two surfaces.
struct ShapeContact {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

// The contact of two shapes, when they overlap or lie within `slop` of each other; `firstBall` is the first
// shape's bounding ball, worked out once for its contacts with many.
std::optional<ShapeContact> shapeContact(const CollisionShape& first, const BoundingBall& firstBall,
                                         const CollisionShape& second, float slop);
inline std::optional<ShapeContact> shapeContact(const CollisionShape& first, const CollisionShape& second,
                                                float slop) {
    return shapeContact(first, first.boundingBall(), second, slop);
}

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// Where a ray from `origin` along the unit `direction` enters the shape; nothing when it misses. A ray that
// starts inside the shape gives nothing.
std::optional<ShapeHit> raycastShape(const CollisionShape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction);

// The first fraction of the move from `from` to `to` at which a ball of `radius` touches the shape (0
// when it touches at the start); nothing when it never does.
std::optional<float> sweepBall(const glm::vec3& from, const glm::vec3& to, float radius,
                               const CollisionShape& shape);

}  // namespace engine
