#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <new>
#include <span>

namespace engine {

enum class PathType : uint8_t { Linear, CatmullRom };

// A path through points, straight from point to point or a Catmull-Rom curve through them, walked by
// distance so that motion along it keeps an even pace.
class MotionPath {
public:
    // Samples per curved segment when measuring its length.
    static constexpr int kCurveResolution = 10;

    // At least one point.
    MotionPath(std::span<const glm::vec3> points, PathType type);

    // Moves the first point to `start` and measures the path again, in the memory it has (not at all when
    // the point is already there, bit for bit).
    void setStart(glm::vec3 start);

    double length() const { return length_; }
    size_t pointCount() const { return pointCount_; }
    // How far along the path point `index` lies.
    double distanceOf(size_t index) const { return distances()[index * static_cast<size_t>(resolution())]; }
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
    // A segment's curve: 0.5 * (twiceStart + slope u + bend u^2 + twist u^3), worked out once; a line each,
    // so that a step reads one.
    struct alignas(64) Curve {
        glm::vec3 twiceStart;
        glm::vec3 slope;
        glm::vec3 bend;
        glm::vec3 twist;
    };
    // The path lies in one block: a curved path's curves, then how far along each sample lies, then the
    // points. Sample 0 is the start; sample 1 + s * resolution + k lies (k + 1) / resolution along
    // segment s.
    static constexpr std::align_val_t kBlockAlignment{alignof(Curve)};
    struct FreeBlock {
        void operator()(std::byte* block) const { ::operator delete(block, kBlockAlignment); }
    };

    int resolution() const { return curved_ ? kCurveResolution : 1; }
    size_t segmentCount() const { return pointCount_ - 1; }
    size_t sampleCount() const { return 1 + segmentCount() * static_cast<size_t>(resolution()); }
    size_t curvesSize() const { return curved_ ? segmentCount() * sizeof(Curve) : 0; }
    Curve* curves() const { return reinterpret_cast<Curve*>(block_.get()); }
    double* distances() const { return reinterpret_cast<double*>(block_.get() + curvesSize()); }
    glm::vec3* points() const { return reinterpret_cast<glm::vec3*>(distances() + sampleCount()); }
    void measure();
    // The Catmull-Rom terms of `segment`; the ends repeat their point as the outer control point.
    Curve curveOf(size_t segment) const;
    glm::vec3 segmentPoint(size_t segment, float u) const;
    // The first sample past the start at or beyond `distance`, which lies inside the path.
    size_t sampleReaching(double distance) const;
    // From sample `from` on, when that sample is not past the one sampleReaching would find.
    size_t sampleReachingFrom(size_t from, double distance) const;
    // The point `distance` along, inside the path, where `at` is the sample sampleReaching finds.
    glm::vec3 pointNear(size_t at, double distance) const;

    std::unique_ptr<std::byte[], FreeBlock> block_;
    double length_ = 0;
    mutable uint32_t lastSample_ = 1;  // where the last search ended: a sample past the start
    // In one word with the count, so that a path tween's fields fit its piece of the store.
    uint32_t pointCount_ : 31;
    uint32_t curved_ : 1;
};

}  // namespace engine
