#pragma once

#include <string>

#include "numeric/BigNumber.h"

namespace testenv {

// An autoreleased number read from its decimal text.
inline BigNumber* num(const char* digits) {
    BigNumber* n = BigNumber::create();
    n->initialize(digits);
    return n;
}
inline BigNumber* num(const std::string& digits) {
    return num(digits.c_str());
}

// The number's digits, or "<none>" for a missing number, for comparing in assertions.
inline std::string text(const BigNumber* n) {
    if (!n) return "<none>";
    char* digits = n->toString();
    std::string result = digits;
    delete[] digits;
    return result;
}

}  // namespace testenv
