#pragma once

// The one way the game turns a float or double into an int: NaN gives 0 and
// values beyond the int range (infinities included) give the nearest bound.
class IntConversion {
public:
    // Toward zero.
    static int truncate(double value);
    // Half away from zero.
    static int round(double value);
};
