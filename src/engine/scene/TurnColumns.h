#pragma once

#include "engine/scene/FloatLanes.h"

namespace engine {

// Column `axis` of glm::mat3_cast(q) in the first three lanes, with glm's bits, for `q`'s x, y, z and w in
// lanes. Each lane adds glm's two products (the subtracted one negated) and doubles the sum, taken from one
// on the diagonal. On the diagonal sum * -1 + 1 is 1 - sum, elsewhere sum * 1 + -0 is the sum, each to the
// bit, so no lanes need picking.
template <int axis>
FloatLanes turnColumn(FloatLanes q) {
    static_assert(axis >= 0 && axis < 3);
    FloatLanes u;
    FloatLanes v;
    if constexpr (axis == 0) {
        u = pick<1, 0, 0, 3>(q) * pick<1, 1, 2, 3>(q);
        v = pick<2, 3, 3, 3>(q) * FloatLanes{1, 1, -1, 1} * pick<2, 2, 1, 3>(q);
    } else if constexpr (axis == 1) {
        u = pick<0, 0, 1, 3>(q) * pick<1, 0, 2, 3>(q);
        v = pick<3, 2, 3, 3>(q) * FloatLanes{-1, 1, 1, 1} * pick<2, 2, 0, 3>(q);
    } else {
        u = pick<0, 1, 0, 3>(q) * pick<2, 2, 0, 3>(q);
        v = pick<3, 3, 1, 3>(q) * FloatLanes{1, -1, 1, 1} * pick<1, 0, 1, 3>(q);
    }
    const FloatLanes twice = (u + v) * 2.0f;
    const FloatLanes sign{axis == 0 ? -1.0f : 1.0f, axis == 1 ? -1.0f : 1.0f, axis == 2 ? -1.0f : 1.0f, 1.0f};
    const FloatLanes offset{axis == 0 ? 1.0f : -0.0f, axis == 1 ? 1.0f : -0.0f, axis == 2 ? 1.0f : -0.0f,
                            -0.0f};
    return twice * sign + offset;
}

}  // namespace engine
