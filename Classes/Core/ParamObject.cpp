/*
 * Creates, copies and zeroes the fixed value and flag arrays; a copy builds a fresh Ref base
 * instead of copying the other's.
 */
#include "Core/ParamObject.h"

#include <algorithm>

ParamObject* ParamObject::create()
{
    return engine::createAutoreleased<ParamObject>();
}

ParamObject::ParamObject(const ParamObject& other) : engine::Ref()
{
    std::copy(other._values, other._values + SIZE, _values);
    std::copy(other._flags, other._flags + SIZE, _flags);
}

void ParamObject::resetParam()
{
    std::fill(_values, _values + SIZE, 0.0f);
    std::fill(_flags, _flags + SIZE, false);
}
