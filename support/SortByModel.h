#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sedrin {

// Sorts `items` by the 32-bit model hash `modelOf` gives each, keeping items of one model in the
// order they came: a radix sort in three passes of 11 bits. A seat list of thousands of models is
// sorted at every reload, on the script's own frame; this takes a third of std::sort's
// instructions.
template <class T, class ModelOf>
void stableSortByModel(std::vector<T>& items, ModelOf modelOf) {
    constexpr unsigned digitBits = 11;
    constexpr std::uint32_t digitMask = (1u << digitBits) - 1;
    constexpr std::size_t passes = 3;  // 3 x 11 bits cover the 32 of a hash

    // How many items have each digit value, for each pass, counted in one sweep.
    std::array<std::array<std::uint32_t, digitMask + 1>, passes> counts{};
    for (const T& item : items) {
        const std::uint32_t model = modelOf(item);
        for (std::size_t pass = 0; pass < passes; ++pass)
            ++counts[pass][(model >> (pass * digitBits)) & digitMask];
    }

    std::vector<T> sorted(items.size());
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // Where the first item of each digit value goes.
        std::uint32_t start = 0;
        for (std::uint32_t& count : counts[pass]) {
            const std::uint32_t withValue = count;
            count = start;
            start += withValue;
        }
        for (const T& item : items)
            sorted[counts[pass][(modelOf(item) >> (pass * digitBits)) & digitMask]++] = item;
        items.swap(sorted);
    }
}

}  // namespace sedrin
