#pragma once

#include "engine/Ref.h"

namespace engine {

// Boxed numbers, so plain values can travel in arrays, dictionaries and event arguments.
class Integer : public Ref {
public:
    static Integer* create(int value) { return createObject<Integer>(value); }
    bool init(int value) {
        value_ = value;
        return true;
    }
    int getValue() const { return value_; }

private:
    int value_ = 0;
};

class Float : public Ref {
public:
    static Float* create(float value) { return createObject<Float>(value); }
    bool init(float value) {
        value_ = value;
        return true;
    }
    float getValue() const { return value_; }
    // For a holder that counts a value down in place, instead of boxing each new one.
    void setValue(float value) { value_ = value; }

private:
    float value_ = 0;
};

class Double : public Ref {
public:
    static Double* create(double value) { return createObject<Double>(value); }
    bool init(double value) {
        value_ = value;
        return true;
    }
    double getValue() const { return value_; }

private:
    double value_ = 0;
};

}  // namespace engine
