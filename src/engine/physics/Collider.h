#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <xmmintrin.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/ShapeSize.h"
#include "engine/scene/FloatLanes.h"
#include "engine/scene/Transform.h"

namespace engine {

class Rigidbody;

// The base of the colliders. A collider takes part in contacts and queries while it is enabled and its
// object is active in the hierarchy; `isTrigger` may change at any time. Its object's layer decides
// whom it meets (CollisionLayers.h). Laid out by cache line: the component's fields, `center` and the
// kept bounding radius on the first; then what a move of its object reads and writes (the stamps, the
// version, the centre's columns, the sizes, a segment's ends as turned and the shape, whose segment fields
// end the third line); the box's fields and the body's lookup after them, then its own kind's sizes.
class alignas(64) Collider : public Component {
public:
    // Local to the object, scaled with it.
    ShapeSize<glm::vec3> center{glm::vec3(0.0f)};
    // A trigger reports touches (onTriggerEnter/Exit) and stops nothing.
    bool isTrigger = false;

    // The body that moves it: the object's own, else the nearest parent's; nullptr for a fixed collider.
    // Looked up again only after an object changed parent or a body joined on its object or a parent.
    Rigidbody* attachedRigidbody() const {
        // A body on the collider's own object stays its body: components are only added after it, and no
        // parent comes between.
        return cache_.bodyOnObject ? cache_.body : lookUpBody();
    }
    // Whether the body attachedRigidbody() last gave is on the collider's own object, which it then stays.
    bool bodyStays() const { return cache_.bodyOnObject; }
    // A body joined on `object`: its colliders and those below it look their bodies up again.
    static void bodyJoined(const GameObject& object);
    // Where it is now, from the current transforms; worked out again only when the object's world matrix
    // or the collider's sizes have changed.
    const CollisionShape& worldShape() const {
        const Transform::World& world = gameObject().transform().world();
        if (cache_.worldStamp == world.stamp && sizesKept()) return cache_.shape;
        return workOutShape(world);
    }
    // worldShape() after the object moved or turned within a physics step, where no game code runs, so the
    // sizes and centre are those it was last worked out with: only the transforms are looked at.
    const CollisionShape& movedShape() const;
    // worldShape() turned and sized but not placed: only its sizes (innerRadius) hold until movedShape() or
    // worldShape() places it, so a step that moves the object next reads its reach without placing it twice.
    const CollisionShape& turnedWorldShape() const;
    // Changes each time worldShape() is worked out again.
    uint64_t shapeVersion() const { return cache_.version; }
    // The shape's boundingRadius() as its last turn gave it, at the origin: the same but for the rounding of
    // where the shape lies, far below a broad phase's margin.
    float turnedBoundingRadius() const { return boundingRadius_; }

    void created() override;

protected:
    // The sizes its shape is made from, besides `center`.
    using Sizes = std::array<float, 3>;
    virtual Sizes sizes() const = 0;
    // Sets the fields of its kind of shape in `shape` (the shape it last turned; the other fields keep their
    // defaults) to its shape in the world the object's transform gives, at the origin: what follows the
    // world matrix's turn and scale. `now` is sizes(), kept with the shape, so that a turn reads no line
    // of its own fields. worldShape() moves it to the world centre, so a new position alone works out only
    // that. A point at the origin is kOrigin, to which adding the centre gives the centre's own bits.
    virtual void turnedShape(const Transform::World& world, const Sizes& now,
                             CollisionShape& shape) const = 0;
    static constexpr glm::vec3 kOrigin{-0.0f};
    // The object's scale in the world along each of its axes: the lengths of the turn and scale columns
    // side by side, each lane summing its column's squares in glm::length's order.
    static glm::vec3 worldScale(const glm::mat4& toWorld) {
        const FloatLanes a = lanesOf(toWorld[0]) * lanesOf(toWorld[0]);
        const FloatLanes b = lanesOf(toWorld[1]) * lanesOf(toWorld[1]);
        const FloatLanes c = lanesOf(toWorld[2]) * lanesOf(toWorld[2]);
        // Lane n of x, y and z: column n's squares.
        const FloatLanes xy = __builtin_shufflevector(a, b, 0, 4, 1, 5);  // a.x b.x a.y b.y
        const FloatLanes x = __builtin_shufflevector(xy, c, 0, 1, 4, 4);
        const FloatLanes y = __builtin_shufflevector(xy, c, 2, 3, 5, 5);
        const FloatLanes z = __builtin_shufflevector(a, b, 2, 6, 2, 6);
        const FloatLanes lengths = _mm_sqrt_ps((x + y) + __builtin_shufflevector(z, c, 0, 1, 6, 6));
        return {lengths[0], lengths[1], lengths[2]};
    }
    // The axes of the object's world rotation (unit and square even under a parent's uneven scale).
    static glm::mat3 worldAxes(const Transform::World& world) { return glm::mat3_cast(world.rotation); }

private:
    // attachedRigidbody(), from the body last found while it may have changed.
    Rigidbody* lookUpBody() const;
    // Whether `center` and the sizes are those the shape was last worked out with. They are compared only
    // after some collider's were set (ShapeSizeVersion moved) since they last were found the same; the kept
    // sizes are then those bits.
    bool sizesKept() const { return cache_.sizesSeen == ShapeSizeVersion::current() || sizesSame(); }
    bool sizesSame() const;
    // Works the shape out again for `world`.
    const CollisionShape& workOutShape(const Transform::World& world) const;
    // turn(), unless the last one was for `world`'s turn and scale and the current sizes and `center`;
    // whether it turned.
    bool keepTurned(const Transform::World& world) const;
    // Works out what follows the world matrix's turn and scale, with the sizes last kept.
    void turn(const Transform::World& world) const;
    // Moves the turned shape to where `world` puts the centre.
    const CollisionShape& follow(const Transform::World& world) const;

    // The last turn's shape's boundingRadius(), in the first line's last bytes. Read only once a shape has
    // been worked out, so a copy, which starts without one, may keep it.
    mutable float boundingRadius_ = 0.0f;
    // What was last worked out. A copy starts without: its object is another.
    struct Cache {
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) { return *this = Cache(); }
        Cache& operator=(Cache&&) = default;

        uint64_t worldStamp = 0;  // 0: no shape yet
        uint64_t turnStamp = 0;   // 0: no turned shape yet
        uint64_t version = 0;
        uint64_t sizesSeen = 0;  // ShapeSizeVersion when `center` and `sizes` were last found the same
        // What the turn and scale columns give of `center`'s world point, summed as the matrix product sums
        // them: columns 0 and 1 together (in the first three lanes), and column 2, to which the translation
        // is added. That and the turned points are each read in one 16-byte load, whose last lane (the next
        // field) is left out.
        FloatLanes centerByColumns01{};
        glm::vec3 centerByColumn2{0.0f};
        Sizes sizes{};  // across the second and third lines, both read by every turn
        // Its points at the origin, as the last turn gave them: the ends and the box's centre.
        glm::vec3 turnedA{0.0f};
        glm::vec3 turnedB{0.0f};
        CollisionShape shape;
        glm::vec3 turnedCenter{0.0f};
        glm::vec3 center{0.0f};   // read only after ShapeSizeVersion moved
        uint64_t bodyLookup = 0;  // StructureVersion::current() of the body's lookup; 0: none (again)
        Rigidbody* body = nullptr;
        bool bodyOnObject = false;  // `body` is on the collider's object
    };
    mutable Cache cache_;
};

}  // namespace engine
