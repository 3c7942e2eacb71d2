#pragma once

#include <cstdint>
#include <string_view>

namespace sim {

// The game's hash of a name: Jenkins' one-at-a-time hash over the lower-cased bytes
// ("WEAPON_UNARMED" gives 0xA2719263).
constexpr std::uint32_t gameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        hash += (byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte;
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

static_assert(gameHash("WEAPON_UNARMED") == 0xA2719263);

}  // namespace sim
