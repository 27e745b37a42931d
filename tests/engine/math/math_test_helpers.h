/*
 * Gives the math tests assertions that accept small rounding errors and, on failure, print both
 * values along with the tolerance or the angle between them.
 */
#pragma once
// Tolerant comparisons for math tests with readable failure output.
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine::test {

// The tolerance limits the straight-line distance, not each component. A NaN component makes the
// comparison false, so it is reported as a failure.
inline testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected,
                                           float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation (either sign), within tolerance degrees.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float toleranceDeg = 0.01f) {
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << actual << " differs from " << expected << " by " << angle << " degrees";
}

}  // namespace engine::test
