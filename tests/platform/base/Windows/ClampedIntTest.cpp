/*
 * Checks ClampedSum, ClampedDifference and ClampedProduct against a table of int pairs. A result
 * that fits is returned exactly, one above INT_MAX comes back as INT_MAX, and one below INT_MIN
 * comes back as INT_MIN. Apply picks the function by the row's eOperation, and the single test
 * names any failing row by its name.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/base/Windows/ClampedInt.h"

namespace
{
enum class eOperation
{
    SUM,
    DIFFERENCE,
    PRODUCT
};

struct stCase
{
    const char* name;
    eOperation operation;
    int a;
    int b;
    int expected;
};

// The edge rows trace the true result: INT_MIN - INT_MAX is about -2^32 and clamps to INT_MIN,
// while 0 - INT_MIN and INT_MIN times -1 are both 2^31, one past INT_MAX. INT_MIN + INT_MAX is
// exactly -1 and stays unchanged.
const stCase CASES[] = {
    {"a sum inside the range", eOperation::SUM, 2, 3, 5},
    {"the top plus one", eOperation::SUM, INT_MAX, 1, INT_MAX},
    {"the top plus the top", eOperation::SUM, INT_MAX, INT_MAX, INT_MAX},
    {"the bottom plus minus one", eOperation::SUM, INT_MIN, -1, INT_MIN},
    {"the bottom plus the top", eOperation::SUM, INT_MIN, INT_MAX, -1},
    {"a sum that just reaches the top", eOperation::SUM, INT_MAX - 800, 800, INT_MAX},
    {"a difference inside the range", eOperation::DIFFERENCE, 2, 3, -1},
    {"the bottom minus one", eOperation::DIFFERENCE, INT_MIN, 1, INT_MIN},
    {"the bottom minus the top", eOperation::DIFFERENCE, INT_MIN, INT_MAX, INT_MIN},
    {"the top minus minus one", eOperation::DIFFERENCE, INT_MAX, -1, INT_MAX},
    {"zero minus the bottom", eOperation::DIFFERENCE, 0, INT_MIN, INT_MAX},
    {"minus one minus the bottom", eOperation::DIFFERENCE, -1, INT_MIN, INT_MAX},
    {"the top minus the top", eOperation::DIFFERENCE, INT_MAX, INT_MAX, 0},
    {"a product inside the range", eOperation::PRODUCT, -4, 5, -20},
    {"the top times two", eOperation::PRODUCT, INT_MAX, 2, INT_MAX},
    {"the top times minus two", eOperation::PRODUCT, INT_MAX, -2, INT_MIN},
    {"the bottom times minus one", eOperation::PRODUCT, INT_MIN, -1, INT_MAX},
    {"the bottom times the bottom", eOperation::PRODUCT, INT_MIN, INT_MIN, INT_MAX},
    {"the bottom times one", eOperation::PRODUCT, INT_MIN, 1, INT_MIN},
    {"the bottom times zero", eOperation::PRODUCT, INT_MIN, 0, 0},
};

int Apply(const stCase& c)
{
    switch (c.operation)
    {
    case eOperation::SUM:
        return ClampedSum(c.a, c.b);
    case eOperation::DIFFERENCE:
        return ClampedDifference(c.a, c.b);
    case eOperation::PRODUCT:
        return ClampedProduct(c.a, c.b);
    }
    // Reached only by an eOperation value outside the three named ones.
    return 0;
}

TEST(ClampedIntTest, EveryResultIsTheExactOneOrTheNearestEndOfTheRange)
{
    for (const stCase& c : CASES)
        EXPECT_EQ(Apply(c), c.expected) << c.name;
}
}
