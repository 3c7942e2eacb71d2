#include "seating/SeatBox.h"

#include <cmath>

namespace sedrin {
namespace {

// A prop's box narrower or wider than this is not believed, in metres.
constexpr float narrowestBox = 0.01f;
constexpr float widestBox = 20.0f;
// A box lower or taller than this is not believed, in metres.
constexpr float lowestBox = 0.01f;
constexpr float tallestBox = 10.0f;

}  // namespace

SeatBox checkedBox(const ModelBox& box) {
    const Vector3& lo = box.minimum;
    const Vector3& hi = box.maximum;
    const float width = hi.x - lo.x;
    const float height = hi.z - lo.z;
    const bool ordered = !(lo.x > hi.x || lo.y > hi.y || lo.z > hi.z);
    SeatBox checked{box};
    checked.widthMakesSense =
        ordered && std::isfinite(width) && width >= narrowestBox && width <= widestBox;
    checked.heightMakesSense = std::isfinite(height) && height >= lowestBox && height <= tallestBox;
    return checked;
}

}  // namespace sedrin
