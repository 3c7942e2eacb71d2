#include "support/SortByModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

struct Line {
    std::uint32_t model;
    int number;  // where it stood in the file

    friend bool operator==(const Line&, const Line&) = default;
};

// Models drawn from every bit of the hash, many of them more than once: the sort agrees with
// std::stable_sort, lines of one model staying in file order.
TEST(SortByModel, SortsLikeAStableSort) {
    std::mt19937 random(7);
    for (const std::size_t size : {0, 1, 2, 100, 5000}) {
        std::vector<Line> lines;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint32_t model = random() % 3 == 0 && !lines.empty()
                                            ? lines[random() % lines.size()].model
                                            : static_cast<std::uint32_t>(random());
            lines.push_back({model, static_cast<int>(i)});
        }
        std::vector<Line> expected = lines;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Line& a, const Line& b) { return a.model < b.model; });

        sedrin::stableSortByModel(lines, [](const Line& line) { return line.model; });
        EXPECT_EQ(lines, expected) << size << " lines";
    }
}

}  // namespace
