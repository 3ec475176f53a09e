#pragma once

#include "numeric/BigNumber.h"

// A fresh number holding a count; money never goes below zero, so a negative count reads as zero.
inline BigNumber* numberFromInt(int value) {
    BigNumber* number = BigNumber::create();
    number->initialize(value < 0 ? 0 : value);
    return number;
}
