/*
 * Clamps before casting, since casting NaN or an out-of-range double to int is undefined; rounding
 * goes through the same clamp.
 */
#include "Core/IntConversion.h"

#include <climits>
#include <cmath>

int IntConversion::truncate(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int IntConversion::round(double value)
{
    return truncate(std::round(value));
}
