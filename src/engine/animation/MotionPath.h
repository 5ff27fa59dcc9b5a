#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class PathType { Linear, CatmullRom };

// A path through points, straight from point to point or a Catmull-Rom curve through them, walked by
// distance so that motion along it keeps an even pace.
class MotionPath {
public:
    // Samples per curved segment when measuring its length.
    static constexpr int kCurveResolution = 10;

    // At least one point.
    MotionPath(std::vector<glm::vec3> points, PathType type);

    // Moves the first point to `start` and measures the path again, in the memory it has (not at all when
    // the point is already there, bit for bit).
    void setStart(glm::vec3 start);

    double length() const { return samples_.back().distance; }
    size_t pointCount() const { return points_.size(); }
    // How far along the path point `index` lies.
    double distanceOf(size_t index) const { return index == 0 ? 0.0 : segments_[index - 1].endsAt; }
    // The point `distance` along the path, clamped to its ends; the ends are the first and last points.
    // The search starts from the sample the last call found, so a walk along the path takes a step or two.
    glm::vec3 pointAt(double distance) const;
    // pointAt of `distance` and of `distance + ahead` (ahead not below 0) in one search: a look along the path.
    struct PointAndAhead {
        glm::vec3 point;
        glm::vec3 ahead;
    };
    PointAndAhead pointsAt(double distance, double ahead) const;

private:
    struct Sample {
        uint32_t segment;
        float u;  // along the segment, 0 to 1
        double distance;
    };
    // A segment's curve: 0.5 * (twiceStart + slope u + bend u^2 + twist u^3), worked out once.
    struct Segment {
        glm::vec3 twiceStart{0.0f};
        glm::vec3 slope{0.0f};
        glm::vec3 bend{0.0f};
        glm::vec3 twist{0.0f};
        double endsAt = 0;  // how far along the path its end lies
    };
    int resolution() const { return type_ == PathType::Linear ? 1 : kCurveResolution; }
    void measure();
    // The Catmull-Rom terms of `segment`; the ends repeat their point as the outer control point.
    Segment curveOf(size_t segment) const;
    glm::vec3 segmentPoint(size_t segment, float u) const;
    // The first sample past the start at or beyond `distance`, which lies inside the path.
    size_t sampleReaching(double distance) const;
    // From sample `from` on, when that sample is not past the one sampleReaching would find.
    size_t sampleReachingFrom(size_t from, double distance) const;
    // The point `distance` along, inside the path, where `at` is the sample sampleReaching finds.
    glm::vec3 pointNear(size_t at, double distance) const;

    std::vector<glm::vec3> points_;
    PathType type_;
    std::vector<Sample> samples_;
    std::vector<Segment> segments_;
    mutable size_t lastSample_ = 1;  // where the last search ended: a sample past the start
};

}  // namespace engine
