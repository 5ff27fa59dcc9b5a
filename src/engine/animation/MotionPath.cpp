#include "engine/animation/MotionPath.h"

#include <algorithm>
#include <cstring>

namespace engine {

MotionPath::MotionPath(std::vector<glm::vec3> points, PathType type)
    : points_(std::move(points)), type_(type) {
    samples_.reserve(1 + (points_.size() - 1) * static_cast<size_t>(resolution()));
    segments_.reserve(points_.size() - 1);
    measure();
}

void MotionPath::setStart(glm::vec3 start) {
    if (std::memcmp(&points_.front(), &start, sizeof start) == 0) return;  // measured from there already
    points_.front() = start;
    measure();
}

void MotionPath::measure() {
    samples_.clear();
    segments_.clear();
    samples_.push_back({0, 0.0f, 0.0});
    lastSample_ = 1;
    const int resolution = this->resolution();
    for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
        segments_.push_back(type_ == PathType::CatmullRom ? curveOf(segment) : Segment{});
        glm::vec3 previous = points_[segment];
        for (int step = 1; step <= resolution; ++step) {
            const float u = static_cast<float>(step) / static_cast<float>(resolution);
            const glm::vec3 point = segmentPoint(segment, u);
            samples_.push_back({static_cast<uint32_t>(segment), u,
                                samples_.back().distance + glm::length(point - previous)});
            previous = point;
        }
        segments_.back().endsAt = samples_.back().distance;
    }
}

MotionPath::Segment MotionPath::curveOf(size_t segment) const {
    const glm::vec3& a = points_[segment];
    const glm::vec3& b = points_[segment + 1];
    const glm::vec3& before = points_[segment == 0 ? 0 : segment - 1];
    const glm::vec3& after = points_[std::min(segment + 2, points_.size() - 1)];
    return {2.0f * a, b - before, 2.0f * before - 5.0f * a + 4.0f * b - after, 3.0f * a - before - 3.0f * b + after};
}

[[gnu::always_inline]] inline glm::vec3 MotionPath::segmentPoint(size_t segment, float u) const {
    if (u <= 0.0f) return points_[segment];
    if (u >= 1.0f) return points_[segment + 1];
    if (type_ == PathType::Linear) return glm::mix(points_[segment], points_[segment + 1], u);
    const Segment& curve = segments_[segment];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (curve.twiceStart + curve.slope * u + curve.bend * u2 + curve.twist * u3);
}

size_t MotionPath::sampleReaching(double distance) const {
    // As a binary search for the first sample not short of `distance`: distances never fall, so step back
    // while the one before is not short, then on while short.
    size_t at = lastSample_;
    while (at > 1 && !(samples_[at - 1].distance < distance)) --at;
    return sampleReachingFrom(at, distance);
}

size_t MotionPath::sampleReachingFrom(size_t from, double distance) const {
    size_t at = from;
    while (samples_[at].distance < distance) ++at;
    lastSample_ = at;
    return at;
}

[[gnu::always_inline]] inline glm::vec3 MotionPath::pointNear(size_t at, double distance) const {
    const Sample& next = samples_[at];
    const Sample& previous = samples_[at - 1];
    const double span = next.distance - previous.distance;
    const float share = span > 0.0 ? static_cast<float>((distance - previous.distance) / span) : 1.0f;
    // The previous sample may end the segment before; it is then this segment's start.
    const float fromU = previous.segment == next.segment ? previous.u : 0.0f;
    return segmentPoint(next.segment, glm::mix(fromU, next.u, share));
}

glm::vec3 MotionPath::pointAt(double distance) const {
    if (distance <= 0.0 || samples_.size() == 1) return points_.front();
    if (distance >= length()) return points_.back();
    return pointNear(sampleReaching(distance), distance);
}

MotionPath::PointAndAhead MotionPath::pointsAt(double distance, double ahead) const {
    if (samples_.size() == 1) return {points_.front(), points_.front()};
    // The ends are tested as pointAt tests them; the sample found for `distance` is not past the one for
    // the further distance.
    size_t at = 1;
    glm::vec3 point = points_.front();
    if (!(distance <= 0.0)) {
        if (distance >= length()) return {points_.back(), points_.back()};
        at = sampleReaching(distance);
        point = pointNear(at, distance);
    }
    const double further = distance + ahead;
    if (further <= 0.0) return {point, points_.front()};
    if (further >= length()) return {point, points_.back()};
    return {point, pointNear(sampleReachingFrom(at, further), further)};
}

}  // namespace engine
