#pragma once

#include <string>

#include "numeric/BigNumber.h"

// A number's plain decimal digits, as the saves keep them; no number reads as "0".
inline std::string decimalText(const BigNumber* number) {
    if (!number) return "0";
    char* digits = number->toString();
    std::string text = digits;
    delete[] digits;
    return text;
}
