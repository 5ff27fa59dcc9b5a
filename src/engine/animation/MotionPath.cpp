#include "engine/animation/MotionPath.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

// How far along its segment a sample `step` resolution-ths along lies.
constexpr float along(int step, int resolution) {
    return static_cast<float>(step) / static_cast<float>(resolution);
}

// along(step, kCurveResolution) for the steps 0 to kCurveResolution, worked out once.
constexpr auto kCurveSteps = [] {
    std::array<float, MotionPath::kCurveResolution + 1> steps{};
    for (int step = 0; step <= MotionPath::kCurveResolution; ++step)
        steps[static_cast<size_t>(step)] = along(step, MotionPath::kCurveResolution);
    return steps;
}();

}  // namespace

MotionPath::MotionPath(std::span<const glm::vec3> points, PathType type)
    : pointCount_(static_cast<uint32_t>(points.size())), curved_(type == PathType::CatmullRom) {
    const size_t size = curvesSize() + sampleCount() * sizeof(double) + pointCount_ * sizeof(glm::vec3);
    block_.reset(static_cast<std::byte*>(::operator new(size, kBlockAlignment)));
    std::uninitialized_copy(points.begin(), points.end(), this->points());
    measure();
}

void MotionPath::setStart(glm::vec3 start) {
    glm::vec3& first = points()[0];
    if (std::memcmp(&first, &start, sizeof start) == 0) return;  // measured from there already
    first = start;
    measure();
}

void MotionPath::measure() {
    double* distance = distances();
    const glm::vec3* point = points();
    distance[0] = 0.0;
    lastSample_ = 1;
    const int resolution = this->resolution();
    size_t sample = 0;
    for (size_t segment = 0; segment < segmentCount(); ++segment) {
        if (curved_) curves()[segment] = curveOf(segment);
        glm::vec3 previous = point[segment];
        for (int step = 1; step <= resolution; ++step) {
            const glm::vec3 next = segmentPoint(segment, along(step, resolution));
            distance[sample + 1] = distance[sample] + glm::length(next - previous);
            ++sample;
            previous = next;
        }
    }
    length_ = distance[sample];
}

MotionPath::Curve MotionPath::curveOf(size_t segment) const {
    const glm::vec3* point = points();
    const glm::vec3& a = point[segment];
    const glm::vec3& b = point[segment + 1];
    const glm::vec3& before = point[segment == 0 ? 0 : segment - 1];
    const glm::vec3& after = point[std::min<size_t>(segment + 2, pointCount_ - 1)];
    return {2.0f * a, b - before, 2.0f * before - 5.0f * a + 4.0f * b - after, 3.0f * a - before - 3.0f * b + after};
}

[[gnu::always_inline]] inline glm::vec3 MotionPath::segmentPoint(size_t segment, float u) const {
    if (u <= 0.0f) return points()[segment];
    if (u >= 1.0f) return points()[segment + 1];
    if (!curved_) return glm::mix(points()[segment], points()[segment + 1], u);
    const Curve& curve = curves()[segment];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (curve.twiceStart + curve.slope * u + curve.bend * u2 + curve.twist * u3);
}

size_t MotionPath::sampleReaching(double distance) const {
    // As a binary search for the first sample not short of `distance`: distances never fall, so step back
    // while the one before is not short, then on while short.
    const double* distances = this->distances();
    size_t at = lastSample_;
    while (at > 1 && !(distances[at - 1] < distance)) --at;
    return sampleReachingFrom(at, distance);
}

size_t MotionPath::sampleReachingFrom(size_t from, double distance) const {
    const double* distances = this->distances();
    size_t at = from;
    while (distances[at] < distance) ++at;
    lastSample_ = static_cast<uint32_t>(at);
    return at;
}

[[gnu::always_inline]] inline glm::vec3 MotionPath::pointNear(size_t at, double distance) const {
    const double* distances = this->distances();
    const double span = distances[at] - distances[at - 1];
    const float share = span > 0.0 ? static_cast<float>((distance - distances[at - 1]) / span) : 1.0f;
    if (!curved_) return segmentPoint(at - 1, glm::mix(0.0f, 1.0f, share));  // a sample a segment
    // Sample `at` lies step + 1 resolution-ths along its segment; at its first step the sample before ends
    // the segment before, or is the start, and it starts from 0 (the table's first step).
    const size_t segment = (at - 1) / kCurveResolution;
    const size_t step = (at - 1) % kCurveResolution;
    return segmentPoint(segment, glm::mix(kCurveSteps[step], kCurveSteps[step + 1], share));
}

glm::vec3 MotionPath::pointAt(double distance) const {
    if (distance <= 0.0 || pointCount_ == 1) return points()[0];
    if (distance >= length_) return points()[pointCount_ - 1];
    return pointNear(sampleReaching(distance), distance);
}

MotionPath::PointAndAhead MotionPath::pointsAt(double distance, double ahead) const {
    if (pointCount_ == 1) return {points()[0], points()[0]};
    // The ends are tested as pointAt tests them; the sample found for `distance` is not past the one for
    // the further distance.
    size_t at = 1;
    glm::vec3 point;
    if (distance <= 0.0) {
        point = points()[0];  // read only here: the points lie on lines of their own
    } else {
        if (distance >= length_) return {points()[pointCount_ - 1], points()[pointCount_ - 1]};
        at = sampleReaching(distance);
        point = pointNear(at, distance);
    }
    const double further = distance + ahead;
    if (further <= 0.0) return {point, points()[0]};
    if (further >= length_) return {point, points()[pointCount_ - 1]};
    return {point, pointNear(sampleReachingFrom(at, further), further)};
}

}  // namespace engine
