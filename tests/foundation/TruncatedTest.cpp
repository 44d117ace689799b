/*
 * Checks that Truncated turns any double into an int: fractions drop toward zero, values beyond
 * the int range clamp to the nearer end, and NaN gives zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "foundation/Truncated.h"

namespace
{
struct stCase
{
    const char* name;
    double value;
    int expected;
};

const double INF = std::numeric_limits<double>::infinity();

// Both edges are probed from each side. 2147483647.0 is INT_MAX exactly and 2147483648.0 is one
// past it. A float's 1e20 widens to a different double than 1e20 but still clamps.
const stCase CASES[] = {
    {"NaN", std::nan(""), 0},
    {"plus infinity", INF, INT_MAX},
    {"minus infinity", -INF, INT_MIN},
    {"1e20", 1e20, INT_MAX},
    {"-1e20", -1e20, INT_MIN},
    {"just past the top", 2147483648.0, INT_MAX},
    {"the top itself", 2147483647.0, INT_MAX},
    {"just past the bottom", -2147483649.0, INT_MIN},
    {"a fraction toward zero", 7.9, 7},
    {"a negative fraction toward zero", -7.9, -7},
    {"a float's 1e20", static_cast<double>(1e20f), INT_MAX},
    {"zero", 0.0, 0},
};

TEST(TruncatedTest, EveryNumberBecomesAWholeNumberInsideAnIntsRange)
{
    for (const stCase& c : CASES)
        EXPECT_EQ(Truncated(c.value), c.expected) << c.name;
}
}
