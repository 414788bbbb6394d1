#pragma once
#include "base/Ref.h"

// The parameters a skill or effect passes around the battle: ten values
// (whole numbers stored as floats) and ten flags, all zero when new.
class ParamObject : public engine::Ref {
public:
    static constexpr int SIZE = 10;

    static ParamObject* create();
    ParamObject() = default;
    bool init() { return true; }
    // A new object with its own count and the same values and flags.
    ParamObject(const ParamObject& other);

    void resetParam();

    float _values[SIZE] = {};
    bool _flags[SIZE] = {};
};
