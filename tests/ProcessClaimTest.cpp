#include "plugin/ProcessClaim.h"

#include <gtest/gtest.h>

namespace {

// Two copies of the plug-in in one game: the first to start holds the claim until it is unloaded.
TEST(ProcessClaim, OneHolderAtATimeUntilItGivesTheClaimBack) {
    sedrin::ProcessClaim first;
    sedrin::ProcessClaim second;

    EXPECT_TRUE(first.take());
    EXPECT_TRUE(first.take()) << "the holder keeps it";
    EXPECT_FALSE(second.take());

    second.release();  // a copy that never held the claim gives nothing back
    EXPECT_FALSE(second.take());

    first.release();
    EXPECT_TRUE(second.take());
    second.release();
}

}  // namespace
