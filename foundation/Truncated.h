#pragma once

#include <cmath>
#include <limits>

// A number from the media made whole, toward zero. A plain cast of NaN, of an
// infinity or of a value past an int's range is undefined: NaN gives 0, and
// the others the nearest end of the range.
inline int Truncated(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
