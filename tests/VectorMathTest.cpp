/*
 * Checks the Vector3 helpers: add, subtract and scale act on each component alone, and
 * normalizeVector returns a unit vector, or the zero vector when the length is zero or a component
 * is NaN.
 */
#include "world/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sedrin::Vector3;

// EXPECT_FLOAT_EQ allows a few ULPs, needed because 0.6 and 0.8 are not exact in float.
void expectSameVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(VectorMath, ArithmeticIsComponentwise) {
    const Vector3 a{1.0f, -2.0f, 3.5f};
    const Vector3 b{0.5f, 4.0f, -1.0f};
    EXPECT_EQ(sedrin::addVectors(a, b), (Vector3{1.5f, 2.0f, 2.5f}));
    EXPECT_EQ(sedrin::subtractVectors(a, b), (Vector3{0.5f, -6.0f, 4.5f}));
    EXPECT_EQ(sedrin::scaleVector(a, 0.5f), (Vector3{0.5f, -1.0f, 1.75f}));
}

TEST(VectorMath, NormalizeGivesUnitVectorOrZero) {
    expectSameVector(sedrin::normalizeVector({3.0f, 0.0f, 4.0f}), {0.6f, 0.0f, 0.8f});
    EXPECT_EQ(sedrin::normalizeVector({0.0f, 0.0f, 0.0f}), (Vector3{}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(sedrin::normalizeVector({nan, 1.0f, 0.0f}), (Vector3{}));
    // Components too large to square in single precision still normalise.
    expectSameVector(sedrin::normalizeVector({3e30f, 0.0f, 4e30f}), {0.6f, 0.0f, 0.8f});
}

}  // namespace
