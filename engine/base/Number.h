/*
 * Wraps plain values in counted objects, so they can be stored where a Ref is expected, such as in
 * a Dictionary. The constructors are not public: create() makes the object on the heap and hands
 * it to the autorelease pool, so a caller who keeps it must retain it.
 */
#pragma once
// Counted number and flag values: Integer, Float, Double, Bool.
#include "base/Ref.h"

namespace engine {

template <class T>
class ValueBox : public Ref {
public:
    T getValue() const { return _value; }
    // Changes the value for every holder of this object; copy() in the derived types gives a
    // separate one.
    void setValue(T value) { _value = value; }

protected:
    explicit ValueBox(T value) : _value(value) {}

private:
    T _value;
};

class Integer : public ValueBox<int> {
public:
    static Integer* create(int value) { return static_cast<Integer*>((new Integer(value))->autorelease()); }
    Integer* copy() const { return create(getValue()); }
private:
    explicit Integer(int value) : ValueBox(value) {}
};

class Float : public ValueBox<float> {
public:
    static Float* create(float value) { return static_cast<Float*>((new Float(value))->autorelease()); }
    Float* copy() const { return create(getValue()); }
private:
    explicit Float(float value) : ValueBox(value) {}
};

class Double : public ValueBox<double> {
public:
    static Double* create(double value) { return static_cast<Double*>((new Double(value))->autorelease()); }
    Double* copy() const { return create(getValue()); }
private:
    explicit Double(double value) : ValueBox(value) {}
};

class Bool : public ValueBox<bool> {
public:
    static Bool* create(bool value) { return static_cast<Bool*>((new Bool(value))->autorelease()); }
    Bool* copy() const { return create(getValue()); }
private:
    explicit Bool(bool value) : ValueBox(value) {}
};

}  // namespace engine
