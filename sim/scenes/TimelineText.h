#pragma once

// Figures and places as a scene's timeline writes them.

#include <cstdio>
#include <string>

#include "sim/World.h"

namespace sim {

// `value` through a printf format of one float: figure("%.2f m", 0.6f) is "0.60 m".
inline std::string figure(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// A place of the world: "(100.00, 200.00, 1.00)".
inline std::string place(Vector3 at) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    return text;
}

}  // namespace sim
