#pragma once

#include <cstddef>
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

    // Moves the first point to `start` and measures the path again, in the memory it has.
    void setStart(glm::vec3 start);

    double length() const { return samples_.back().distance; }
    size_t pointCount() const { return points_.size(); }
    // How far along the path point `index` lies.
    double distanceOf(size_t index) const { return pointDistances_[index]; }
    // The point `distance` along the path, clamped to its ends; the ends are the first and last points.
    glm::vec3 pointAt(double distance) const;

private:
    struct Sample {
        size_t segment;
        float u;  // along the segment, 0 to 1
        double distance;
    };
    int resolution() const { return type_ == PathType::Linear ? 1 : kCurveResolution; }
    void measure();
    glm::vec3 segmentPoint(size_t segment, float u) const;

    std::vector<glm::vec3> points_;
    PathType type_;
    std::vector<Sample> samples_;
    std::vector<double> pointDistances_;
};

}  // namespace engine
