#include "engine/physics/CollisionShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/FloatLanes.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;
// Steps of the searches along a segment: each keeps two thirds (or half) of the interval, to well below
// a micrometre of a unit segment.
constexpr int kSearchSteps = 48;

glm::vec3 closestOnSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 < kTiny * kTiny) return a;
    return a + ab * std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f);
}

// A point in the first three lanes, 0 in the last: the segments' points, each operation on all three
// coordinates at once, with glm's bits.
FloatLanes lanes3(const glm::vec3& v) {
    return FloatLanes{v.x, v.y, v.z, 0.0f};
}
// The bits of glm::dot: the products summed x, y, then z.
float dot3(FloatLanes a, FloatLanes b) {
    const FloatLanes products = a * b;
    return products[0] + products[1] + products[2];
}
// The bits of glm::mix(a, b, t).
FloatLanes mix3(FloatLanes a, FloatLanes b, float t) {
    return a * (1.0f - t) + b * t;
}

// The fractions along [a0, a1] and [b0, b1] of the closest points of two segments.
[[gnu::always_inline]] inline std::pair<float, float> closestFractions(FloatLanes a0, FloatLanes a1,
                                                                       FloatLanes b0, FloatLanes b1) {
    const FloatLanes da = a1 - a0;
    const FloatLanes db = b1 - b0;
    const FloatLanes r = a0 - b0;
    const float aa = dot3(da, da);
    const float bb = dot3(db, db);
    const float f = dot3(db, r);
    if (aa <= kTiny && bb <= kTiny) return {0.0f, 0.0f};
    if (aa <= kTiny) return {0.0f, std::clamp(f / bb, 0.0f, 1.0f)};
    const float c = dot3(da, r);
    if (bb <= kTiny) return {std::clamp(-c / aa, 0.0f, 1.0f), 0.0f};
    const float ab = dot3(da, db);
    const float denominator = aa * bb - ab * ab;
    float s = denominator > kTiny ? std::clamp((ab * f - c * bb) / denominator, 0.0f, 1.0f) : 0.0f;
    float t = (ab * s + f) / bb;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / aa, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((ab - c) / aa, 0.0f, 1.0f);
    }
    return {s, t};
}

// The fraction in [0, 1] where a convex function of it is least.
template <class F>
float leastOnUnit(const F& f) {
    float low = 0.0f;
    float high = 1.0f;
    // A step that leaves the interval as it was would leave it so at every later step: the floats between
    // its ends are used up.
    for (int i = 0; i < kSearchSteps; ++i) {
        const float third = (high - low) / 3.0f;
        const float lower = low + third;
        const float upper = high - third;
        if (f(lower) < f(upper)) {
            if (upper == high) break;
            high = upper;
        } else {
            if (lower == low) break;
            low = lower;
        }
    }
    return (low + high) / 2.0f;
}

// A unit vector across `axis`, or up when the axis is nothing.
glm::vec3 across(const glm::vec3& axis) {
    if (glm::length(axis) < kTiny) return {0.0f, 1.0f, 0.0f};
    const glm::vec3 other =
        std::abs(axis.x) < 0.9f * glm::length(axis) ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(axis, other));
}

struct BoxPoint {
    glm::vec3 surface;  // the nearest point of the box's surface
    glm::vec3 outward;  // the box's outward normal there
    float distance;     // signed: negative inside
};

BoxPoint nearestOnBox(const CollisionShape& box, const glm::vec3& point) {
    const glm::vec3 local = glm::transpose(box.axes) * (point - box.center);
    const glm::vec3 clamped = glm::clamp(local, -box.halfSize, box.halfSize);
    const glm::vec3 outside = local - clamped;
    const float away = glm::length(outside);
    if (away > 0.0f) return {box.center + box.axes * clamped, box.axes * (outside / away), away};
    // Inside: the nearest face.
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (box.halfSize[i] - std::abs(local[i]) < box.halfSize[axis] - std::abs(local[axis])) axis = i;
    const float side = local[axis] < 0.0f ? -1.0f : 1.0f;
    glm::vec3 onFace = local;
    onFace[axis] = side * box.halfSize[axis];
    glm::vec3 normal(0.0f);
    normal[axis] = side;
    return {box.center + box.axes * onFace, box.axes * normal, -(box.halfSize[axis] - std::abs(local[axis]))};
}

float coreDistance(const CollisionShape& shape, const glm::vec3& point) {
    if (shape.core == CollisionShape::Core::Box) return nearestOnBox(shape, point).distance;
    return glm::length(point - closestOnSegment(point, shape.a, shape.b));
}

// The contact of two rounded shapes, after the bounding balls' test, whose second ball (the bits of its
// middle() and boundingRadius()) shares its lanes with the closest points' search.
std::optional<ShapeContact> segmentsContact(const CollisionShape& first, const BoundingBall& firstBall,
                                            const CollisionShape& second, float slop) {
    const FloatLanes b0 = pointLanes(second, second.a);
    const FloatLanes b1 = pointLanes(second, second.b);
    const FloatLanes db = b1 - b0;
    const FloatLanes apart = (b0 + b1) * 0.5f - pointLanes(firstBall, firstBall.middle);
    if (std::sqrt(dot3(apart, apart)) >
        firstBall.radius + (std::sqrt(dot3(db, db)) * 0.5f + second.radius) + slop)
        return std::nullopt;
    const FloatLanes a0 = pointLanes(first, first.a);
    const FloatLanes a1 = pointLanes(first, first.b);
    const auto [s, t] = closestFractions(a0, a1, b0, b1);
    const FloatLanes p = mix3(a0, a1, s);
    const FloatLanes q = mix3(b0, b1, t);
    const float distance = std::sqrt(dot3(q - p, q - p));
    const float depth = first.radius + second.radius - distance;
    if (depth < -slop) return std::nullopt;
    FloatLanes normal;
    if (distance > kTiny) {
        normal = (q - p) / distance;
    } else {
        // The cores cross: any direction across both will do.
        const glm::vec3 both = glm::cross(first.b - first.a, second.b - second.a);
        normal = lanes3(
            glm::length(both) > kTiny
                ? glm::normalize(both)
                : across(glm::length(first.b - first.a) > kTiny ? first.b - first.a : second.b - second.a));
    }
    const FloatLanes point = (p + normal * first.radius + q - normal * second.radius) * 0.5f;
    return ShapeContact{point3(point), point3(normal), std::max(depth, 0.0f)};
}

// Out of line, as boxesContact: the segments' contact, the common one, keeps its registers.
[[gnu::noinline]] std::optional<ShapeContact> segmentBoxContact(const CollisionShape& rounded,
                                                                const CollisionShape& box, float slop) {
    const auto along = [&](float t) { return glm::mix(rounded.a, rounded.b, t); };
    const float t = leastOnUnit([&](float f) { return nearestOnBox(box, along(f)).distance; });
    const glm::vec3 p = along(t);
    const BoxPoint nearest = nearestOnBox(box, p);
    const float depth = rounded.radius - nearest.distance;
    if (depth < -slop) return std::nullopt;
    const glm::vec3 deepest = p - nearest.outward * rounded.radius;
    return ShapeContact{(deepest + nearest.surface) * 0.5f, -nearest.outward, std::max(depth, 0.0f)};
}

float projectedRadius(const CollisionShape& box, const glm::vec3& axis) {
    float r = 0.0f;
    for (int i = 0; i < 3; ++i) r += box.halfSize[i] * std::abs(glm::dot(box.axes[i], axis));
    return r;
}

glm::vec3 support(const CollisionShape& box, const glm::vec3& direction) {
    glm::vec3 point = box.center;
    for (int i = 0; i < 3; ++i)
        point += box.axes[i] * (glm::dot(box.axes[i], direction) < 0.0f ? -box.halfSize[i] : box.halfSize[i]);
    return point;
}

// Adds the corners of `box` that lie in `other` to `sum`.
int addCornersInside(const CollisionShape& box, const CollisionShape& other, float slop, glm::vec3& sum) {
    int count = 0;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 point = box.center;
        for (int i = 0; i < 3; ++i)
            point += box.axes[i] * ((corner >> i & 1) ? box.halfSize[i] : -box.halfSize[i]);
        if (nearestOnBox(other, point).distance <= slop) {
            sum += point;
            ++count;
        }
    }
    return count;
}

// Separating axes: the faces of both boxes and the crossings of their edges. The axis of least overlap is
// the contact normal.
[[gnu::noinline]] std::optional<ShapeContact> boxesContact(const CollisionShape& first,
                                                           const CollisionShape& second, float slop) {
    const glm::vec3 between = second.center - first.center;
    float least = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f, 1.0f, 0.0f);
    const auto overlaps = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-4f) return true;  // parallel edges: the face axes cover it
        axis /= length;
        const float along = glm::dot(between, axis);
        const float overlap = projectedRadius(first, axis) + projectedRadius(second, axis) - std::abs(along);
        if (overlap < -slop) return false;
        if (overlap < least) {
            least = overlap;
            normal = along < 0.0f ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!overlaps(first.axes[i])) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (!overlaps(second.axes[i])) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!overlaps(glm::cross(first.axes[i], second.axes[j]))) return std::nullopt;
    glm::vec3 sum(0.0f);
    const int count = addCornersInside(second, first, slop, sum) + addCornersInside(first, second, slop, sum);
    // Crossing edges leave no corner inside: midway between the two deepest points.
    const glm::vec3 point = count > 0 ? sum / static_cast<float>(count)
                                      : (support(first, normal) + support(second, -normal)) * 0.5f;
    return ShapeContact{point, normal, std::max(least, 0.0f)};
}

std::optional<float> raySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                               float radius) {
    const glm::vec3 offset = origin - center;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) return std::nullopt;
    return t;
}

std::optional<ShapeHit> rayRounded(const CollisionShape& shape, const glm::vec3& origin,
                                   const glm::vec3& direction) {
    std::optional<float> best;
    const auto keep = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    keep(raySphere(origin, direction, shape.a, shape.radius));
    keep(raySphere(origin, direction, shape.b, shape.radius));
    const glm::vec3 axis = shape.b - shape.a;
    const float length = glm::length(axis);
    if (length > kTiny) {
        // The side: a cylinder around the axis, between the ends.
        const glm::vec3 unit = axis / length;
        const glm::vec3 offset = origin - shape.a;
        const glm::vec3 directionAcross = direction - unit * glm::dot(direction, unit);
        const glm::vec3 offsetAcross = offset - unit * glm::dot(offset, unit);
        const float a = glm::dot(directionAcross, directionAcross);
        const float b = glm::dot(offsetAcross, directionAcross);
        const float c = glm::dot(offsetAcross, offsetAcross) - shape.radius * shape.radius;
        const float discriminant = b * b - a * c;
        if (a > kTiny && discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float height = glm::dot(offset + direction * t, unit);
            if (t >= 0.0f && height >= 0.0f && height <= length) keep(t);
        }
    }
    if (!best) return std::nullopt;
    const glm::vec3 point = origin + direction * *best;
    const glm::vec3 outward = point - closestOnSegment(point, shape.a, shape.b);
    return ShapeHit{*best, glm::length(outward) > kTiny ? glm::normalize(outward) : -direction};
}

std::optional<ShapeHit> rayBox(const CollisionShape& box, const glm::vec3& origin,
                               const glm::vec3& direction) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (origin - box.center);
    const glm::vec3 d = toLocal * direction;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kTiny) {
            if (std::abs(o[i]) > box.halfSize[i]) return std::nullopt;
            continue;
        }
        const float towardFar = d[i] > 0.0f ? 1.0f : -1.0f;
        const float nearT = (-towardFar * box.halfSize[i] - o[i]) / d[i];
        const float farT = (towardFar * box.halfSize[i] - o[i]) / d[i];
        if (nearT > enter) {
            enter = nearT;
            normal = glm::vec3(0.0f);
            normal[i] = -towardFar;
        }
        leave = std::min(leave, farT);
    }
    if (enter < 0.0f || enter > leave) return std::nullopt;
    return ShapeHit{enter, box.axes * normal};
}

}  // namespace

float CollisionShape::distanceTo(const glm::vec3& point) const {
    return coreDistance(*this, point) - radius;
}

std::optional<ShapeContact> shapeContact(const CollisionShape& first, const BoundingBall& firstBall,
                                         const CollisionShape& second, float slop) {
    const bool firstBox = first.core == CollisionShape::Core::Box;
    const bool secondBox = second.core == CollisionShape::Core::Box;
    if (!firstBox && !secondBox) return segmentsContact(first, firstBall, second, slop);
    if (glm::length(second.middle() - firstBall.middle) > firstBall.radius + second.boundingRadius() + slop)
        return std::nullopt;
    if (firstBox && secondBox) return boxesContact(first, second, slop);
    if (secondBox) return segmentBoxContact(first, second, slop);
    auto contact = segmentBoxContact(second, first, slop);
    if (contact) contact->normal = -contact->normal;
    return contact;
}

std::optional<ShapeHit> raycastShape(const CollisionShape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction) {
    if (shape.distanceTo(origin) < 0.0f) return std::nullopt;
    return shape.core == CollisionShape::Core::Box ? rayBox(shape, origin, direction)
                                                   : rayRounded(shape, origin, direction);
}

std::optional<float> sweepBall(const glm::vec3& from, const glm::vec3& to, float radius,
                               const CollisionShape& shape) {
    // The gap is convex along the move: it falls to its least and rises again.
    const auto gap = [&](float t) { return shape.distanceTo(glm::mix(from, to, t)) - radius; };
    if (gap(0.0f) <= 0.0f) return 0.0f;
    const float closest =
        shape.core == CollisionShape::Core::Box
            ? leastOnUnit(gap)
            : closestFractions(lanes3(from), lanes3(to), lanes3(shape.a), lanes3(shape.b)).first;
    if (gap(closest) > 0.0f) return std::nullopt;
    float clear = 0.0f;
    float touching = closest;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float middle = (clear + touching) / 2.0f;
        // No float between the two: every later step would leave `touching` as it is.
        if (middle == clear || middle == touching) break;
        if (gap(middle) <= 0.0f)
            touching = middle;
        else
            clear = middle;
    }
    return touching;
}

}  // namespace engine
