// BigNumber's text on any bytes: reading never runs past its 99 digits, both texts fit their
// buffers, a plain digit text reads back as itself, and arithmetic sees the value the text shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "numeric/BigNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    engine::ScopedAutoreleasePool pool;
    BigNumber* number = BigNumber::create();
    number->initialize(text.c_str());
    char* plain = number->toString();
    char* shown = number->display();
    if (std::strlen(plain) >= size_t(BIGNUMBER_TEXT_SIZE) ||
        std::strlen(shown) >= size_t(BIGNUMBER_DISPLAY_SIZE))
        std::abort();

    const std::string cut = text.substr(0, text.find('\0'));
    const bool digitsOnly = !cut.empty() && cut.size() <= size_t(BIGNUMBER_MAX_DIGITS) &&
                            cut.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly && cut != plain) std::abort();

    // The value read back through arithmetic is the text without its leading zeros.
    const std::string digits(plain);
    const size_t first = digits.find_first_not_of('0');
    const std::string value = first == std::string::npos ? "0" : digits.substr(first);
    char* same = number->add(0)->toString();
    if (value != same) std::abort();
    delete[] same;

    // Arithmetic on whatever was read stays within the digit array.
    BigNumber* sum = number->add(number)->complexMultiply(number)->multiplyRationalNumber(1.5);
    delete[] sum->toString();

    // The digit array holds the same digits, zeros above them, and is the value from then on.
    const int* slots = number->getNumber();
    const int n = number->getNDigits();
    for (int i = 0; i < BIGNUMBER_SLOTS; ++i) {
        if (slots[i] != (i < n ? plain[n - 1 - i] - '0' : 0)) std::abort();
    }
    char* again = number->add(0)->toString();
    if (value != again) std::abort();
    delete[] again;
    delete[] plain;
    delete[] shown;
    return 0;
}
