#include "numeric/BigNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

// The arithmetic runs on limbs of eight decimal digits (base 10^8): digits are packed into
// limbs, the limbs are added or multiplied with 64-bit accumulators, and the result is unpacked
// straight into the new number's digit array. Everything lives on the stack.
namespace {

using Limb = uint32_t;
constexpr Limb LIMB_BASE = 100000000;
constexpr int LIMB_DIGITS = 8;
constexpr int MAX_LIMBS = (BIGNUMBER_MAX_DIGITS + LIMB_DIGITS - 1) / LIMB_DIGITS;
// A product of two 99-digit numbers, with room for a last carry.
constexpr int PRODUCT_LIMBS = 2 * MAX_LIMBS + 1;
// A factor with more digits than this makes any non-zero result exceed 99 digits.
constexpr int MAX_FACTOR_DIGITS = BIGNUMBER_MAX_DIGITS + 2;

struct DigitPair {
    int low;
    int high;
};

constexpr auto makePairs() {
    struct Table {
        DigitPair pair[100];
    } table{};
    for (int i = 0; i < 100; ++i) table.pair[i] = {i % 10, i / 10};
    return table;
}
constexpr auto DIGIT_PAIRS = makePairs();

inline void writePair(int* out, Limb value) {
    const DigitPair& pair = DIGIT_PAIRS.pair[value];
    out[0] = pair.low;
    out[1] = pair.high;
}

// Eight digits, least significant first, into one limb; a tree keeps the dependency chain short.
inline Limb packLimb(const int* d) {
    const Limb a = Limb(d[0]) + 10u * Limb(d[1]);
    const Limb b = Limb(d[2]) + 10u * Limb(d[3]);
    const Limb c = Limb(d[4]) + 10u * Limb(d[5]);
    const Limb e = Limb(d[6]) + 10u * Limb(d[7]);
    return (a + 100u * b) + 10000u * (c + 100u * e);
}

inline void unpackLimb(int* out, Limb value) {
    const Limb high = value / 10000u;
    const Limb low = value % 10000u;
    writePair(out, low % 100u);
    writePair(out + 2, low / 100u);
    writePair(out + 4, high % 100u);
    writePair(out + 6, high / 100u);
}

// Decimal digits of a limb (1 for zero): the bit length gives the digit count or one more, and
// one comparison tells which; no chain of comparisons on every result.
inline int digitsOf(Limb value) {
    static constexpr Limb POWERS[] = {1u,      10u,      100u,      1000u,      10000u,
                                      100000u, 1000000u, 10000000u, 100000000u, 1000000000u};
    const int bits = 32 - __builtin_clz(value | 1u);
    const int guess = (bits * 1233) >> 12;  // floor(log10(2^bits))
    return guess == 0 ? 1 : guess + int(value >= POWERS[guess]);
}

// Every limb array holds at least SLOTS limbs, so a copy always moves all of them: a fixed-size
// copy is a few register moves, where a copy of the used count becomes a call to memmove.
constexpr int SLOTS = MAX_LIMBS;
inline void copyLimbs(Limb* to, const Limb* from) {
    std::memcpy(to, from, SLOTS * sizeof(Limb));
}
const Limb ZERO_LIMBS[SLOTS] = {};

// Packs the first nDigits slots; returns the limb count without leading zero limbs (at least 1).
int toLimbs(const int* digits, int nDigits, Limb* out) {
    const int full = nDigits / LIMB_DIGITS;
    for (int k = 0; k < full; ++k) out[k] = packLimb(digits + k * LIMB_DIGITS);
    int size = full;
    if (const int rest = nDigits % LIMB_DIGITS) {
        Limb value = 0;
        for (int j = rest - 1; j >= 0; --j) value = value * 10u + Limb(digits[full * LIMB_DIGITS + j]);
        out[size++] = value;
    }
    while (size > 1 && out[size - 1] == 0) --size;
    if (size == 0) out[size++] = 0;
    return size;
}

void saturate(int* out) {
    for (int i = 0; i < BIGNUMBER_MAX_DIGITS; ++i) out[i] = 9;
}

int compareLimbs(const Limb* a, int na, const Limb* b, int nb) {
    if (na != nb) return na > nb ? 1 : -1;
    for (int k = na - 1; k >= 0; --k) {
        if (a[k] != b[k]) return a[k] > b[k] ? 1 : -1;
    }
    return 0;
}

// a + b over N limbs into sum; returns the carry out of the top limb.
template <int N>
Limb addFixed(const Limb* a, const Limb* b, Limb* sum) {
    Limb carry = 0;
    for (int k = 0; k < N; ++k) {
        const Limb value = a[k] + b[k] + carry;
        carry = Limb(value >= LIMB_BASE);
        sum[k] = value - carry * LIMB_BASE;
    }
    return carry;
}

// a[0..na) * b[0..nb) into out[0..na+nb); returns na + nb.
// The same with sizes known at compile time, so the small products the game makes most are
// unrolled into straight code.
template <int NA, int NB>
int multiplyFixed(const Limb* a, const Limb* b, Limb* out) {
    uint64_t carry = 0;
    for (int k = 0; k < NA + NB - 1; ++k) {
        uint64_t column = carry;
        for (int i = 0; i < NA; ++i) {
            if (k - i >= 0 && k - i < NB) column += uint64_t(a[i]) * b[k - i];
        }
        carry = column / LIMB_BASE;
        out[k] = Limb(column - carry * LIMB_BASE);
    }
    out[NA + NB - 1] = Limb(carry);
    return NA + NB;
}

template <int NA>
int multiplyByFixed(const Limb* a, const Limb* b, int nb, Limb* out) {
    switch (nb) {
        case 1:
            return multiplyFixed<NA, 1>(a, b, out);
        case 2:
            return multiplyFixed<NA, 2>(a, b, out);
        case 3:
            return multiplyFixed<NA, 3>(a, b, out);
        case 4:
            return multiplyFixed<NA, 4>(a, b, out);
        default:
            return multiplyFixed<NA, 5>(a, b, out);
    }
}

int multiplyLimbs(const Limb* a, int na, const Limb* b, int nb, Limb* out) {
    if (na <= 5 && nb <= 5) {
        switch (na) {
            case 1:
                return multiplyByFixed<1>(a, b, nb, out);
            case 2:
                return multiplyByFixed<2>(a, b, nb, out);
            case 3:
                return multiplyByFixed<3>(a, b, nb, out);
            case 4:
                return multiplyByFixed<4>(a, b, nb, out);
            default:
                return multiplyByFixed<5>(a, b, nb, out);
        }
    }
    // Column by column: each column's products are summed in a register together with the carry
    // from the column below (13 products below 10^16 each and a carry below 2 * 10^9 fit 64 bits).
    const int n = na + nb;
    uint64_t carry = 0;
    for (int k = 0; k < n - 1; ++k) {
        uint64_t column = carry;
        const int first = k - nb + 1 > 0 ? k - nb + 1 : 0;
        const int last = k < na - 1 ? k : na - 1;
        for (int i = first; i <= last; ++i) column += uint64_t(a[i]) * b[k - i];
        carry = column / LIMB_BASE;
        out[k] = Limb(column - carry * LIMB_BASE);
    }
    out[n - 1] = Limb(carry);
    return n;
}

}  // namespace

BigNumber::BigNumber() : limbs_{}, number_(inline_) {}

BigNumber::~BigNumber() {
    if (number_ != inline_) delete[] number_;
}

namespace {
// A freed block's first bytes point at the next free block. One list per thread, capped so a
// burst of numbers does not keep its memory forever.
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeBlocks = nullptr;
thread_local int freeBlockCount = 0;
constexpr int MAX_FREE_BLOCKS = 4096;
}  // namespace

void* BigNumber::operator new(size_t size) {
    if (size == sizeof(BigNumber) && freeBlocks) {
        FreeBlock* block = freeBlocks;
        freeBlocks = block->next;
        --freeBlockCount;
        return block;
    }
    return ::operator new(size);
}

void* BigNumber::operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void BigNumber::operator delete(void* block, size_t size) {
    if (size == sizeof(BigNumber) && freeBlockCount < MAX_FREE_BLOCKS) {
        FreeBlock* free = static_cast<FreeBlock*>(block);
        free->next = freeBlocks;
        freeBlocks = free;
        ++freeBlockCount;
        return;
    }
    ::operator delete(block);
}

BigNumber* BigNumber::create() {
    return engine::createObject<BigNumber>();
}

bool BigNumber::init() {
    std::memset(inline_, 0, sizeof(inline_));
    nDigits_ = 1;
    limbsAreValue_ = false;
    return true;
}

int* BigNumber::digits() const {
    if (limbsAreValue_) {
        int k = 0;
        for (; k < nLimbs_; ++k) unpackLimb(inline_ + k * LIMB_DIGITS, limbs_[k]);
        std::memset(inline_ + k * LIMB_DIGITS, 0, (INLINE_SLOTS - k * LIMB_DIGITS) * sizeof(int));
        limbsAreValue_ = false;
        limbsCached_ = !digitsShared_;
    }
    return number_;
}

void BigNumber::saturateDigits() {
    limbsAreValue_ = false;
    limbsCached_ = false;
    saturate(inline_);
    std::memset(inline_ + BIGNUMBER_MAX_DIGITS, 0, (INLINE_SLOTS - BIGNUMBER_MAX_DIGITS) * sizeof(int));
    nDigits_ = BIGNUMBER_MAX_DIGITS;
}

BigNumber* BigNumber::makeResult() {
    BigNumber* result = new BigNumber();
    result->autorelease();
    return result;
}

int BigNumber::getNDigits() const {
    return nDigits_;
}

void BigNumber::setNDigits(int nDigits) {
    digits();
    limbsCached_ = false;
    if (nDigits < 1 || nDigits > BIGNUMBER_MAX_DIGITS) {
        engine::log("BigNumber: digit count %d out of range 1..%d", nDigits, BIGNUMBER_MAX_DIGITS);
        nDigits = nDigits < 1 ? 1 : BIGNUMBER_MAX_DIGITS;
    }
    nDigits_ = nDigits;
}

int* BigNumber::getNumber() const {
    digits();
    digitsShared_ = true;
    limbsCached_ = false;
    return number_;
}

void BigNumber::setNumber(int* number) {
    digits();
    digitsShared_ = true;
    limbsCached_ = false;
    if (number == number_) return;
    if (number_ != inline_) delete[] number_;
    if (number) {
        number_ = number;
    } else {
        number_ = inline_;
        std::memset(inline_, 0, sizeof(inline_));
        nDigits_ = 1;
    }
}

void BigNumber::useInline() {
    limbsAreValue_ = false;
    limbsCached_ = false;
    if (number_ != inline_) delete[] number_;
    number_ = inline_;
    std::memset(inline_, 0, sizeof(inline_));
}

void BigNumber::initialize(int value) {
    useInline();
    if (value < 0) {
        engine::log("BigNumber: negative value %d taken as zero", value);
        value = 0;
    }
    int n = 0;
    do {
        inline_[n++] = value % 10;
        value /= 10;
    } while (value > 0);
    nDigits_ = n;
}

void BigNumber::initialize(const char* text) {
    useInline();
    nDigits_ = 1;
    if (!text) {
        engine::log("BigNumber: null text taken as zero");
        return;
    }
    size_t length = std::strlen(text);
    if (length > size_t(BIGNUMBER_MAX_DIGITS)) {
        // Only zero digits may be dropped; anything else would change the value.
        const size_t excess = length - BIGNUMBER_MAX_DIGITS;
        for (size_t i = 0; i < excess; ++i) {
            if (text[i] >= '1' && text[i] <= '9') {
                engine::log("BigNumber: text of %zu characters saturates at 99 digits", length);
                saturateDigits();
                return;
            }
        }
        text += excess;
        length = BIGNUMBER_MAX_DIGITS;
    }
    for (size_t i = 0; i < length; ++i) {
        const char c = text[length - 1 - i];
        inline_[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
    }
    // An empty text is zero, held like every zero with one digit.
    if (length > 0) nDigits_ = int(length);
}

int BigNumber::storeLimbs(const uint32_t* limbs, int size) {
    static_assert(LIMB_SLOTS == SLOTS, "a number's limbs are copied whole");
    while (size > 1 && limbs[size - 1] == 0) --size;
    const int n = (size - 1) * LIMB_DIGITS + digitsOf(limbs[size - 1]);
    if (n > BIGNUMBER_MAX_DIGITS) {
        saturateDigits();
        return nDigits_;
    }
    copyLimbs(limbs_, limbs);
    // The limbs past the value stay zero: every whole-array copy hands them on to arithmetic that
    // reads an operand up to the longer one's length.
    for (int k = size; k < SLOTS; ++k) limbs_[k] = 0;
    nLimbs_ = size;
    nDigits_ = n;
    limbsAreValue_ = true;
    return n;
}

int BigNumber::loadLimbs(uint32_t* limbs) const {
    if (limbsAreValue_ || limbsCached_) {
        copyLimbs(limbs, limbs_);
        return nLimbs_;
    }
    const int n = toLimbs(number_, nDigits_, limbs);
    if (!digitsShared_) {
        copyLimbs(limbs_, limbs);
        for (int k = n; k < SLOTS; ++k) limbs_[k] = 0;
        nLimbs_ = n;
        limbsCached_ = true;
    }
    return n;
}

const uint32_t* BigNumber::valueLimbs(uint32_t* scratch, int& size) const {
    if (!limbsAreValue_ && !limbsCached_) {
        // The digits are the value: pack them (and keep the limbs when nobody else may write
        // the digits). A packed copy in scratch is zero past its size, like a number's own limbs.
        for (int k = 0; k < SLOTS; ++k) scratch[k] = 0;
        size = loadLimbs(scratch);
        return limbsCached_ ? limbs_ : scratch;
    }
    size = nLimbs_;
    return limbs_;
}

int BigNumber::finishLimbs(int size) {
    // A fresh result's limbs are zero past what the operation wrote.
    while (size > 1 && limbs_[size - 1] == 0) --size;
    const int n = (size - 1) * LIMB_DIGITS + digitsOf(limbs_[size - 1]);
    if (n > BIGNUMBER_MAX_DIGITS) {
        for (int k = 0; k < SLOTS; ++k) limbs_[k] = 0;
        saturateDigits();
        return nDigits_;
    }
    nLimbs_ = size;
    nDigits_ = n;
    limbsAreValue_ = true;
    return n;
}

BigNumber* BigNumber::add(const BigNumber* other) const {
    // Straight from both operands' limbs into the result's: no copies, no clearing.
    Limb scratchA[SLOTS], scratchB[SLOTS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    const int n = na > nb ? na : nb;
    BigNumber* result = makeResult();
    Limb* sum = result->limbs_;
    Limb carry = 0;
    switch (n) {
        // The sizes money has most of the time, unrolled.
        case 1:
            carry = addFixed<1>(a, b, sum);
            break;
        case 2:
            carry = addFixed<2>(a, b, sum);
            break;
        case 3:
            carry = addFixed<3>(a, b, sum);
            break;
        case 4:
            carry = addFixed<4>(a, b, sum);
            break;
        case 5:
            carry = addFixed<5>(a, b, sum);
            break;
        case 6:
            carry = addFixed<6>(a, b, sum);
            break;
        default:
            for (int k = 0; k < n; ++k) {
                const Limb value = a[k] + b[k] + carry;
                carry = Limb(value >= LIMB_BASE);
                sum[k] = value - carry * LIMB_BASE;
            }
    }
    if (n < SLOTS) {
        sum[n] = carry;
        result->finishLimbs(n + 1);
    } else if (carry) {
        result->saturateDigits();
    } else {
        result->finishLimbs(n);
    }
    return result;
}

BigNumber* BigNumber::add(int value) const {
    if (value < 0) {
        engine::log("BigNumber: negative addend %d taken as zero", value);
        value = 0;
    }
    Limb a[MAX_LIMBS + 2] = {};
    const int na = loadLimbs(a);
    Limb carry = 0;
    Limb sum[MAX_LIMBS + 2];
    const Limb b[2] = {Limb(value) % LIMB_BASE, Limb(value) / LIMB_BASE};
    const int n = na > 2 ? na : 2;
    for (int k = 0; k < n; ++k) {
        const Limb v = a[k] + (k < 2 ? b[k] : 0) + carry;
        carry = v >= LIMB_BASE;
        sum[k] = v - (carry ? LIMB_BASE : 0);
    }
    sum[n] = carry;
    BigNumber* result = makeResult();
    result->storeLimbs(sum, n + 1);
    return result;
}

BigNumber* BigNumber::minus(const BigNumber* other) const {
    Limb a[MAX_LIMBS + 1] = {}, b[MAX_LIMBS + 1] = {};
    const int na = loadLimbs(a);
    const int nb = other->loadLimbs(b);
    BigNumber* result = makeResult();
    // Compared by value: a text with leading zeros has a longer digit count than its value.
    if (compareLimbs(a, na, b, nb) <= 0) {
        result->storeLimbs(ZERO_LIMBS, 1);
        return result;
    }
    Limb difference[MAX_LIMBS + 1];
    Limb borrow = 0;
    for (int k = 0; k < na; ++k) {
        const Limb subtrahend = b[k] + borrow;
        borrow = a[k] < subtrahend;
        difference[k] = a[k] + (borrow ? LIMB_BASE : 0) - subtrahend;
    }
    result->storeLimbs(difference, na);
    return result;
}

BigNumber* BigNumber::multiplyAnElement(int k) const {
    if (k < 0) {
        engine::log("BigNumber: negative factor %d taken as zero", k);
        k = 0;
    }
    Limb a[MAX_LIMBS + 1];
    const int na = loadLimbs(a);
    Limb product[MAX_LIMBS + 3];
    uint64_t carry = 0;
    int n = 0;
    for (; n < na; ++n) {
        const uint64_t value = uint64_t(a[n]) * uint64_t(k) + carry;
        carry = value / LIMB_BASE;
        product[n] = Limb(value - carry * LIMB_BASE);
    }
    while (carry > 0) {
        product[n++] = Limb(carry % LIMB_BASE);
        carry /= LIMB_BASE;
    }
    BigNumber* result = makeResult();
    result->storeLimbs(product, n);
    return result;
}

BigNumber* BigNumber::complexMultiply(const BigNumber* other) const {
    Limb scratchA[SLOTS], scratchB[SLOTS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    BigNumber* result = makeResult();
    if (na + nb <= SLOTS) {
        // The product fits the result's own limbs: written there directly.
        result->finishLimbs(multiplyLimbs(a, na, b, nb, result->limbs_));
        return result;
    }
    Limb product[PRODUCT_LIMBS];
    const int n = multiplyLimbs(a, na, b, nb, product);
    result->storeLimbs(product, n);
    return result;
}

BigNumber* BigNumber::multiplyRationalNumber(double r) const {
    BigNumber* result = makeResult();
    if (std::isnan(r) || r < 0) {
        engine::log("BigNumber: factor %g taken as zero", r);
        result->storeLimbs(ZERO_LIMBS, 1);
        return result;
    }
    Limb a[MAX_LIMBS + 1];
    const int na = loadLimbs(a);
    const bool isZero = na == 1 && a[0] == 0;

    // R is r * 100 rounded as "%.0lf" rounds it. Below 2^64 nearbyint gives that same integer
    // (nearest, ties to even, under the same rounding mode); larger doubles are whole already.
    const double scaled = r * 100.0;
    Limb factor[MAX_LIMBS + 1];
    int nf = 0;
    if (scaled < 18446744073709551616.0) {
        uint64_t whole = uint64_t(std::nearbyint(scaled));
        do {
            factor[nf++] = Limb(whole % LIMB_BASE);
            whole /= LIMB_BASE;
        } while (whole > 0);
    } else {
        char text[400];
        const int length =
            std::isinf(scaled) ? MAX_FACTOR_DIGITS + 1 : std::snprintf(text, sizeof(text), "%.0lf", scaled);
        if (length > MAX_FACTOR_DIGITS) {
            if (isZero) {
                result->storeLimbs(ZERO_LIMBS, 1);
            } else {
                result->saturateDigits();
            }
            return result;
        }
        int digits[MAX_LIMBS * LIMB_DIGITS] = {};
        for (int i = 0; i < length; ++i) digits[i] = text[length - 1 - i] - '0';
        nf = toLimbs(digits, length, factor);
    }

    Limb product[PRODUCT_LIMBS + 1];
    const int n = multiplyLimbs(a, na, factor, nf, product);
    // Dividing by 100 moves two digits of every limb down into the one below.
    for (int k = 0; k < n; ++k) {
        const Limb above = k + 1 < n ? product[k + 1] % 100u : 0;
        product[k] = product[k] / 100u + above * (LIMB_BASE / 100u);
    }
    result->storeLimbs(product, n);
    return result;
}

int BigNumber::compare(const BigNumber* other) const {
    if (nDigits_ != other->nDigits_) return nDigits_ > other->nDigits_ ? 1 : -1;
    // Equal digit counts without leading zeros give equal limb counts.
    if (limbsAreValue_ && other->limbsAreValue_)
        return compareLimbs(limbs_, nLimbs_, other->limbs_, other->nLimbs_);
    const int* a = limbsAreValue_ ? digits() : number_;
    const int* b = other->limbsAreValue_ ? other->digits() : other->number_;
    for (int i = nDigits_ - 1; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

bool BigNumber::isDivisible2000() const {
    if (limbsAreValue_) return limbs_[0] % 2000u == 0;
    return number_[0] == 0 && number_[1] == 0 && number_[2] == 0 && number_[3] % 2 == 0;
}

bool BigNumber::equalToZero() const {
    if (limbsAreValue_) return nLimbs_ == 1 && limbs_[0] == 0;
    for (int i = 0; i < nDigits_; ++i) {
        if (number_[i] != 0) return false;
    }
    return true;
}

BigNumber* BigNumber::checkNDigits() {
    digits();
    limbsCached_ = false;
    int top = BIGNUMBER_SLOTS - 1;
    while (top > 0 && number_[top] == 0) --top;
    if (top >= BIGNUMBER_MAX_DIGITS) {
        // A digit written into the last slot makes a value beyond 99 digits.
        number_[top] = 0;
        saturate(number_);
        top = BIGNUMBER_MAX_DIGITS - 1;
    }
    nDigits_ = top + 1;
    return this;
}

void BigNumber::toZero() {
    digits();
    limbsCached_ = false;
    std::memset(number_, 0, BIGNUMBER_SLOTS * sizeof(int));
}

char* BigNumber::toString() const {
    char* text = new char[BIGNUMBER_TEXT_SIZE];
    const int* number = digits();
    const int n = nDigits_;
    for (int i = 0; i < n; ++i) text[i] = char('0' + number[n - 1 - i]);
    text[n] = '\0';
    return text;
}

char* BigNumber::display() const {
    static const char* const WORDS[] = {"Thousands",    "Millions",     "Billions",    "Trillions",
                                        "Quadrillions", "Quintillions", "Sextillions", "Septillion"};
    const int n = nDigits_;
    // Each scale word covers three digit counts; from 27 digits on the last word takes it all.
    int scale = n <= 5 ? 0 : (n - 3) / 3;
    if (scale > 8) scale = 8;
    const int shown = n - 3 * scale;

    const int* number = digits();
    char* text = new char[BIGNUMBER_DISPLAY_SIZE];
    char* out = text;
    for (int i = 0; i < shown; ++i) {
        if (i > 0 && (shown - i) % 3 == 0) *out++ = ',';
        *out++ = char('0' + number[n - 1 - i]);
    }
    if (scale > 0) {
        *out++ = ' ';
        const size_t length = std::strlen(WORDS[scale - 1]);
        std::memcpy(out, WORDS[scale - 1], length);
        out += length;
    }
    *out = '\0';
    return text;
}

void BigNumber::print() const {
    digits();
    for (int i = BIGNUMBER_SLOTS - 1; i >= 0; --i) std::printf("%d", number_[i]);
    std::printf("\n");
}
