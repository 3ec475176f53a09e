// BigNumber's text on any bytes: reading never runs past its 99 digits, both texts fit their
// buffers, and a plain digit text reads back as itself.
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

    // Arithmetic on whatever was read stays within the digit array.
    BigNumber* sum = number->add(number)->complexMultiply(number)->multiplyRationalNumber(1.5);
    delete[] sum->toString();
    delete[] plain;
    delete[] shown;
    return 0;
}
