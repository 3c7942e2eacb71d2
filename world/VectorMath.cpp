/*
 * Scales a vector to unit length, using one double-precision length and three single-precision
 * products.
 */
#include "world/VectorMath.h"

#include <cmath>

namespace sedrin {

Vector3 normalizeVector(Vector3 v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    // The squares are summed in double before narrowing, so (3, 4, 0) gives a length of 5.
    const auto length = static_cast<float>(std::sqrt((x * x + y * y) + z * z));
    // Returning early avoids dividing by zero or spreading a NaN into every component.
    if (length == 0.0f || std::isnan(length)) return {};
    const float inverse = 1.0f / length;
    return {inverse * v.x, inverse * v.y, inverse * v.z};
}

}  // namespace sedrin
