#pragma once

#include <cassert>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Four floats, each operation on all four at once; every lane rounds as the float operation alone would,
// so a sum worked out lane by lane in glm's order has glm's bits.
typedef float FloatLanes __attribute__((vector_size(16)));

// A column of a matrix or a quaternion's x, y, z and w.
template <class Four>
FloatLanes lanesOf(const Four& four) {
    static_assert(sizeof(Four) == sizeof(FloatLanes));
    FloatLanes lanes;
    std::memcpy(&lanes, &four, sizeof lanes);
    return lanes;
}

// Writes the lanes into a column or a quaternion.
template <class Four>
void store(FloatLanes lanes, Four& four) {
    static_assert(sizeof(Four) == sizeof(FloatLanes));
    std::memcpy(&four, &lanes, sizeof lanes);
}

// A point of `holder` in the first three lanes, in one load: the last holds the field after it, which no
// result may read.
template <class Holder>
FloatLanes pointLanes([[maybe_unused]] const Holder& holder, const glm::vec3& point) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(&point);
    assert(bytes >= reinterpret_cast<const unsigned char*>(&holder) &&
           bytes + sizeof(FloatLanes) <= reinterpret_cast<const unsigned char*>(&holder + 1));
    FloatLanes lanes;
    std::memcpy(&lanes, bytes, sizeof lanes);
    return lanes;
}

// The point in the first three lanes.
inline glm::vec3 point3(FloatLanes lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

// The lanes of `from` in the order given.
template <int A, int B, int C, int D>
FloatLanes pick(FloatLanes from) {
    return __builtin_shufflevector(from, from, A, B, C, D);
}

}  // namespace engine
