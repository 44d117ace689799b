#pragma once

#include <climits>

// Sums, differences and products of whole numbers read from the media, which
// may hold anything an int holds: past the int range the plain operators are
// undefined, so these give the nearest end of the range instead (as
// Truncated does for reals). A caller then refuses the far-off result the way
// it refuses any other number out of its range. Kept on the lowest floor
// that does such sums, the window's, so that every floor shares them.

inline int ClampedSum(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

inline int ClampedDifference(int a, int b)
{
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? INT_MAX : INT_MIN;
    return difference;
}

inline int ClampedProduct(int a, int b)
{
    int product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? INT_MAX : INT_MIN;
    return product;
}
