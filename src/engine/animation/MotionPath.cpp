#include "engine/animation/MotionPath.h"

#include <algorithm>

namespace engine {

MotionPath::MotionPath(std::vector<glm::vec3> points, PathType type)
    : points_(std::move(points)), type_(type) {
    samples_.reserve(1 + (points_.size() - 1) * static_cast<size_t>(resolution()));
    pointDistances_.reserve(points_.size());
    measure();
}

void MotionPath::setStart(glm::vec3 start) {
    points_.front() = start;
    measure();
}

void MotionPath::measure() {
    samples_.clear();
    pointDistances_.clear();
    samples_.push_back({0, 0.0f, 0.0});
    pointDistances_.push_back(0.0);
    const int resolution = this->resolution();
    for (size_t segment = 0; segment + 1 < points_.size(); ++segment) {
        glm::vec3 previous = points_[segment];
        for (int step = 1; step <= resolution; ++step) {
            const float u = static_cast<float>(step) / static_cast<float>(resolution);
            const glm::vec3 point = segmentPoint(segment, u);
            samples_.push_back({segment, u, samples_.back().distance + glm::length(point - previous)});
            previous = point;
        }
        pointDistances_.push_back(samples_.back().distance);
    }
}

glm::vec3 MotionPath::segmentPoint(size_t segment, float u) const {
    const glm::vec3& a = points_[segment];
    const glm::vec3& b = points_[segment + 1];
    if (u <= 0.0f) return a;
    if (u >= 1.0f) return b;
    if (type_ == PathType::Linear) return glm::mix(a, b, u);
    // The ends repeat their point as the outer control point.
    const glm::vec3& before = points_[segment == 0 ? 0 : segment - 1];
    const glm::vec3& after = points_[std::min(segment + 2, points_.size() - 1)];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * a + (b - before) * u + (2.0f * before - 5.0f * a + 4.0f * b - after) * u2 +
                   (3.0f * a - before - 3.0f * b + after) * u3);
}

glm::vec3 MotionPath::pointAt(double distance) const {
    if (distance <= 0.0 || samples_.size() == 1) return points_.front();
    if (distance >= length()) return points_.back();
    const auto next = std::lower_bound(samples_.begin() + 1, samples_.end(), distance,
                                       [](const Sample& s, double d) { return s.distance < d; });
    const Sample& previous = *(next - 1);
    const double span = next->distance - previous.distance;
    const float share = span > 0.0 ? static_cast<float>((distance - previous.distance) / span) : 1.0f;
    // The previous sample may end the segment before; it is then this segment's start.
    const float fromU = previous.segment == next->segment ? previous.u : 0.0f;
    return segmentPoint(next->segment, glm::mix(fromU, next->u, share));
}

}  // namespace engine
