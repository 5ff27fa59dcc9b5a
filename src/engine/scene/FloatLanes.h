#pragma once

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

// The lanes of `from` in the order given.
template <int A, int B, int C, int D>
FloatLanes pick(FloatLanes from) {
    return __builtin_shufflevector(from, from, A, B, C, D);
}

}  // namespace engine
