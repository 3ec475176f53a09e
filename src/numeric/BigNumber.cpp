#include "numeric/BigNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

// Under the address sanitizer numbers take plain heap blocks, so that it sees every use after a
// release and every number left unreleased at exit.
#if defined(__SANITIZE_ADDRESS__)
#define BIGNUMBER_PLAIN_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BIGNUMBER_PLAIN_BLOCKS 1
#endif
#endif

// The value lives in limbs of eighteen decimal digits (base 10^18) inside the number itself, and
// the arithmetic runs on them with 128-bit products. The digit array the interface speaks of is
// made only when a caller asks for it; texts are written straight from the limbs.
namespace {

using Limb = uint64_t;
using Wide = unsigned __int128;
constexpr Limb BASE = 1000000000000000000ull;
constexpr int LIMB_DIGITS = 18;
constexpr int LIMBS = BigNumber::LIMBS;
// The top limb of a 99-digit value holds its nine highest digits.
constexpr Limb TOP_LIMB_END = 1000000000ull;
// A product of two trimmed values of na and nb limbs is at least 10^(18 * (na + nb - 2)), which
// is past 99 digits from na + nb = 8 on: those are saturated without being worked out.
constexpr int MAX_PRODUCT_LIMBS = LIMBS + 1;
// A rational factor with more digits than this makes any non-zero result exceed 99 digits.
constexpr int MAX_FACTOR_DIGITS = BIGNUMBER_MAX_DIGITS + 2;

static_assert(LIMBS * LIMB_DIGITS >= BIGNUMBER_MAX_DIGITS &&
              (LIMBS - 1) * LIMB_DIGITS < BIGNUMBER_MAX_DIGITS);

struct Split {
    Limb high;  // s / 10^18
    Limb low;   // s % 10^18
};

// Division by 10^18 of a column sum s, through a multiplication by the reciprocal: a 128-bit
// division would be a library call. Every s here is below 3.1 * 10^36 (at most three products
// below 10^36 and a carry below 3 * 10^18). The top 64 bits of s times floor(2^122 / 10^18), over
// 2^64, fall short of s / 10^18 by less than s / 2^122 + 2^58 / 10^18 < 0.87, so they give the
// quotient or one less; the remainder, below 2 * 10^18, fits 64 bits and tells which.
constexpr Limb RECIPROCAL = Limb((Wide(1) << 122) / BASE);
inline Split split(Wide s) {
    Limb q = Limb((Wide(Limb(s >> 58)) * RECIPROCAL) >> 64);
    Limb r = Limb(s) - q * BASE;
    const Limb over = Limb(r >= BASE);
    return {q + over, r - (over ? BASE : 0)};
}

// Decimal digits of a limb (1 for zero): the bit length gives the digit count or one more, and
// one comparison tells which.
inline int digitsOf(Limb value) {
    static constexpr Limb POWERS[] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};
    const int bits = 64 - __builtin_clzll(value | 1u);
    const int guess = (bits * 1233) >> 12;  // floor(log10(2^bits))
    return guess == 0 ? 1 : guess + int(value >= POWERS[guess]);
}

// "00" to "99", two characters each.
constexpr auto makePairs() {
    struct Table {
        char text[200];
    } table{};
    for (int i = 0; i < 100; ++i) {
        table.text[2 * i] = char('0' + i / 10);
        table.text[2 * i + 1] = char('0' + i % 10);
    }
    return table;
}
constexpr auto DIGIT_PAIRS = makePairs();

inline void writePair(char* out, uint32_t value) {
    std::memcpy(out, DIGIT_PAIRS.text + 2 * value, 2);
}

// Exactly nine characters for value < 10^9.
inline void writeNine(char* out, uint32_t value) {
    out[0] = char('0' + value / 100000000u);
    value %= 100000000u;
    const uint32_t high = value / 10000u;
    const uint32_t low = value % 10000u;
    writePair(out + 1, high / 100u);
    writePair(out + 3, high % 100u);
    writePair(out + 5, low / 100u);
    writePair(out + 7, low % 100u);
}

inline void writeLimb(char* out, Limb value) {
    writeNine(out, uint32_t(value / 1000000000u));
    writeNine(out + 9, uint32_t(value % 1000000000u));
}

// The lowest `width` (1..9) digits of value, most significant first.
inline void writeShort(char* out, uint32_t value, int width) {
    for (; width >= 2; width -= 2) {
        writePair(out + width - 2, value % 100u);
        value /= 100u;
    }
    if (width == 1) out[0] = char('0' + value % 10u);
}

// The lowest `width` (1..18) digits of a limb, most significant first.
inline void writeLimbPart(char* out, Limb value, int width) {
    if (width == LIMB_DIGITS) {
        writeLimb(out, value);
    } else if (width > 9) {
        writeShort(out, uint32_t(value / 1000000000u), width - 9);
        writeNine(out + width - 9, uint32_t(value % 1000000000u));
    } else {
        writeShort(out, uint32_t(value % 1000000000u), width);
    }
}

// The limb count of limbs[0..size) without leading zero limbs (at least 1).
inline int trimmedSize(const Limb* limbs, int size) {
    while (size > 1 && limbs[size - 1] == 0) --size;
    return size < 1 ? 1 : size;
}

// A slot a caller wrote reads as a digit.
inline Limb digitAt(int value) {
    return value < 0 ? 0 : value > 9 ? 9 : Limb(value);
}

// Packs the first nDigits slots into out[0..LIMBS); returns the limb count without leading zero
// limbs (at least 1).
int toLimbs(const int* digits, int nDigits, Limb* out) {
    for (int k = 0; k < LIMBS; ++k) out[k] = 0;
    for (int i = nDigits - 1; i >= 0; --i)
        out[i / LIMB_DIGITS] = out[i / LIMB_DIGITS] * 10 + digitAt(digits[i]);
    return trimmedSize(out, (nDigits + LIMB_DIGITS - 1) / LIMB_DIGITS);
}

// The decimal digits of the limbs into a 100-slot array, least significant first.
void toDigits(const Limb* limbs, int* out) {
    int i = 0;
    for (int k = 0; k < LIMBS; ++k) {
        Limb value = limbs[k];
        for (int j = 0; j < LIMB_DIGITS && i < BIGNUMBER_SLOTS; ++j, ++i) {
            out[i] = int(value % 10);
            value /= 10;
        }
    }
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
        carry = Limb(value >= BASE);
        sum[k] = value - (carry ? BASE : 0);
    }
    return carry;
}

// The top column with the carry into it makes the product's last one or two limbs. It is most
// often below 10^18 (the top limbs of money are short), and then needs no division.
inline void finishProduct(Wide column, Limb* out) {
    if ((column >> 64) == 0 && Limb(column) < BASE) {
        out[0] = Limb(column);
        out[1] = 0;
        return;
    }
    const Split s = split(column);
    out[0] = s.low;
    out[1] = s.high;
}

// a[0..na) * b[0..nb) into out[0..na+nb) for na + nb <= MAX_PRODUCT_LIMBS, column by column:
// each column's products are summed in 128 bits with the carry from the column below.
template <int NA, int NB>
void multiplyFixed(const Limb* a, const Limb* b, Limb* out) {
    constexpr int TOP = NA + NB - 2;
    Limb carry = 0;
    for (int k = 0; k < TOP; ++k) {
        Wide column = carry;
        for (int i = 0; i < NA; ++i) {
            if (k - i >= 0 && k - i < NB) column += Wide(a[i]) * b[k - i];
        }
        const Split s = split(column);
        out[k] = s.low;
        carry = s.high;
    }
    finishProduct(Wide(a[NA - 1]) * b[NB - 1] + carry, out + TOP);
}

void multiplyAny(const Limb* a, int na, const Limb* b, int nb, Limb* out) {
    const int top = na + nb - 2;
    Limb carry = 0;
    for (int k = 0; k < top; ++k) {
        Wide column = carry;
        const int first = k - nb + 1 > 0 ? k - nb + 1 : 0;
        const int last = k < na - 1 ? k : na - 1;
        for (int i = first; i <= last; ++i) column += Wide(a[i]) * b[k - i];
        const Split s = split(column);
        out[k] = s.low;
        carry = s.high;
    }
    finishProduct(Wide(a[na - 1]) * b[nb - 1] + carry, out + top);
}

template <int NA>
void multiplyByFixed(const Limb* a, const Limb* b, int nb, Limb* out) {
    switch (nb) {
        case 1:
            return multiplyFixed<NA, 1>(a, b, out);
        case 2:
            return multiplyFixed<NA, 2>(a, b, out);
        default:
            return multiplyFixed<NA, 3>(a, b, out);
    }
}

// na + nb <= MAX_PRODUCT_LIMBS; writes na + nb limbs. The sizes money has most of the time
// (up to 54 digits) are unrolled into straight code.
void multiplyLimbs(const Limb* a, int na, const Limb* b, int nb, Limb* out) {
    if (na <= 3 && nb <= 3) {
        switch (na) {
            case 1:
                return multiplyByFixed<1>(a, b, nb, out);
            case 2:
                return multiplyByFixed<2>(a, b, nb, out);
            default:
                return multiplyByFixed<3>(a, b, nb, out);
        }
    }
    multiplyAny(a, na, b, nb, out);
}

}  // namespace

BigNumber::BigNumber() : limbs_{} {}

BigNumber::~BigNumber() {
    if (digitsAreValue_) delete[] number_;
}

#ifndef BIGNUMBER_PLAIN_BLOCKS
namespace {
// Blocks for numbers come from slabs of line-aligned blocks, so the numbers made in a frame lie
// side by side in the cache; a freed block's first bytes point at the next free block. One free
// list per thread. Slabs are kept for the run: a frame's numbers come back every frame.
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeBlocks = nullptr;
constexpr size_t BLOCK_SIZE = 64;
constexpr size_t BLOCKS_PER_SLAB = 256;
static_assert(sizeof(BigNumber) <= BLOCK_SIZE, "a number fits one cache line");

void addSlab() {
    static std::mutex mutex;
    static auto* slabs = new std::vector<void*>();  // lives for the run, so the slabs stay reachable
    void* slab = ::operator new(BLOCK_SIZE* BLOCKS_PER_SLAB, std::align_val_t(BLOCK_SIZE));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        slabs->push_back(slab);
    }
    char* bytes = static_cast<char*>(slab);
    for (size_t i = BLOCKS_PER_SLAB; i-- > 0;) {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(bytes + i * BLOCK_SIZE);
        block->next = freeBlocks;
        freeBlocks = block;
    }
}
}  // namespace
#endif

void* BigNumber::operator new(size_t size) {
#ifdef BIGNUMBER_PLAIN_BLOCKS
    return ::operator new(size);
#else
    if (size != sizeof(BigNumber)) return ::operator new(size);
    if (!freeBlocks) addSlab();
    FreeBlock* block = freeBlocks;
    freeBlocks = block->next;
    return block;
#endif
}

void* BigNumber::operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void BigNumber::operator delete(void* block, size_t size) {
#ifdef BIGNUMBER_PLAIN_BLOCKS
    (void)size;
    ::operator delete(block);
#else
    if (size != sizeof(BigNumber)) {
        ::operator delete(block);
        return;
    }
    FreeBlock* free = static_cast<FreeBlock*>(block);
    free->next = freeBlocks;
    freeBlocks = free;
#endif
}

BigNumber* BigNumber::create() {
    return engine::createObject<BigNumber>();
}

bool BigNumber::init() {
    initialize(0);
    return true;
}

inline BigNumber* BigNumber::makeResult() {
    BigNumber* result = new BigNumber();
    result->autorelease();
    return result;
}

inline int BigNumber::limbDigits() const {
    return (nLimbs_ - 1) * LIMB_DIGITS + digitsOf(limbs_[nLimbs_ - 1]);
}

void BigNumber::useDigitArray() const {
    if (digitsAreValue_) return;
    int* digits = new int[BIGNUMBER_SLOTS];
    toDigits(limbs_, digits);
    number_ = digits;
    digitsAreValue_ = true;
}

inline const uint64_t* BigNumber::valueLimbs(uint64_t* scratch, int& size) const {
    if (!digitsAreValue_) {
        size = nLimbs_;
        return limbs_;
    }
    size = toLimbs(number_, nDigits_, scratch);
    return scratch;
}

void BigNumber::saturate() {
    for (int k = 0; k < LIMBS - 1; ++k) limbs_[k] = BASE - 1;
    limbs_[LIMBS - 1] = TOP_LIMB_END - 1;
    nLimbs_ = LIMBS;
    nDigits_ = BIGNUMBER_MAX_DIGITS;
}

inline void BigNumber::finishLimbs(int size) {
    size = trimmedSize(limbs_, size);
    nLimbs_ = uint8_t(size);
    if (size == LIMBS && limbs_[LIMBS - 1] >= TOP_LIMB_END) {
        saturate();
        return;
    }
    nDigits_ = uint8_t(limbDigits());
}

void BigNumber::storeLimbs(const uint64_t* limbs, int size) {
    size = trimmedSize(limbs, size);
    if (size > LIMBS) {
        saturate();
        return;
    }
    for (int k = 0; k < size; ++k) limbs_[k] = limbs[k];
    finishLimbs(size);
}

int BigNumber::getNDigits() const {
    return nDigits_;
}

void BigNumber::setNDigits(int nDigits) {
    if (nDigits < 1 || nDigits > BIGNUMBER_MAX_DIGITS) {
        engine::log("BigNumber: digit count %d out of range 1..%d", nDigits, BIGNUMBER_MAX_DIGITS);
        nDigits = nDigits < 1 ? 1 : BIGNUMBER_MAX_DIGITS;
    }
    // Fewer digits than the value has hide the higher ones, which the array still holds.
    if (!digitsAreValue_ && nDigits < limbDigits()) useDigitArray();
    nDigits_ = uint8_t(nDigits);
}

int* BigNumber::getNumber() const {
    useDigitArray();
    return number_;
}

void BigNumber::setNumber(int* number) {
    if (digitsAreValue_) {
        if (number == number_) return;
        delete[] number_;
    }
    if (number) {
        number_ = number;
        digitsAreValue_ = true;
    } else {
        digitsAreValue_ = false;
        for (Limb& limb : limbs_) limb = 0;
        nLimbs_ = 1;
        nDigits_ = 1;
    }
}

void BigNumber::initialize(int value) {
    if (value < 0) {
        engine::log("BigNumber: negative value %d taken as zero", value);
        value = 0;
    }
    if (digitsAreValue_) {
        std::memset(number_, 0, BIGNUMBER_SLOTS * sizeof(int));
        int n = 0;
        do {
            number_[n++] = value % 10;
            value /= 10;
        } while (value > 0);
        nDigits_ = uint8_t(n);
        return;
    }
    for (Limb& limb : limbs_) limb = 0;
    limbs_[0] = Limb(value);
    nLimbs_ = 1;
    nDigits_ = uint8_t(digitsOf(Limb(value)));
}

void BigNumber::initialize(const char* text) {
    if (digitsAreValue_) {
        std::memset(number_, 0, BIGNUMBER_SLOTS * sizeof(int));
    } else {
        for (Limb& limb : limbs_) limb = 0;
        nLimbs_ = 1;
    }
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
                if (digitsAreValue_) {
                    for (int k = 0; k < BIGNUMBER_MAX_DIGITS; ++k) number_[k] = 9;
                    nDigits_ = BIGNUMBER_MAX_DIGITS;
                } else {
                    saturate();
                }
                return;
            }
        }
        text += excess;
        length = BIGNUMBER_MAX_DIGITS;
    }
    // An empty text is zero, held like every zero with one digit.
    if (length == 0) return;
    nDigits_ = uint8_t(length);
    if (digitsAreValue_) {
        for (size_t i = 0; i < length; ++i) {
            const char c = text[length - 1 - i];
            number_[i] = (c >= '0' && c <= '9') ? c - '0' : 0;
        }
        return;
    }
    // Every character that is not a decimal digit is a zero digit.
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const size_t weight = length - 1 - i;
        Limb& limb = limbs_[weight / LIMB_DIGITS];
        limb = limb * 10 + ((c >= '0' && c <= '9') ? Limb(c - '0') : 0);
    }
    nLimbs_ = uint8_t(trimmedSize(limbs_, int((length + LIMB_DIGITS - 1) / LIMB_DIGITS)));
}

BigNumber* BigNumber::add(const BigNumber* other) const {
    // Straight from both operands' limbs into the result's: no copies, no clearing.
    Limb scratchA[LIMBS], scratchB[LIMBS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    const int n = na > nb ? na : nb;
    BigNumber* result = makeResult();
    Limb* sum = result->limbs_;
    Limb carry = 0;
    switch (n) {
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
        default:
            carry = addFixed<6>(a, b, sum);
            break;
    }
    if (n < LIMBS) {
        sum[n] = carry;
        result->finishLimbs(n + int(carry));
    } else if (carry) {
        result->saturate();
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
    Limb scratch[LIMBS];
    int na = 0;
    const Limb* a = valueLimbs(scratch, na);
    BigNumber* result = makeResult();
    Limb* sum = result->limbs_;
    Limb carry = Limb(value);
    for (int k = 0; k < na; ++k) {
        const Limb v = a[k] + carry;
        carry = Limb(v >= BASE);
        sum[k] = v - (carry ? BASE : 0);
    }
    if (carry && na == LIMBS) {
        result->saturate();
    } else {
        if (na < LIMBS) sum[na] = carry;
        result->finishLimbs(na + int(carry != 0));
    }
    return result;
}

BigNumber* BigNumber::minus(const BigNumber* other) const {
    Limb scratchA[LIMBS], scratchB[LIMBS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    BigNumber* result = makeResult();
    // Compared by value: a text with leading zeros has a longer digit count than its value.
    if (compareLimbs(a, na, b, nb) <= 0) return result;
    Limb* difference = result->limbs_;
    Limb borrow = 0;
    for (int k = 0; k < na; ++k) {
        const Limb subtrahend = b[k] + borrow;
        borrow = Limb(a[k] < subtrahend);
        difference[k] = a[k] + (borrow ? BASE : 0) - subtrahend;
    }
    result->finishLimbs(na);
    return result;
}

BigNumber* BigNumber::multiplyAnElement(int k) const {
    if (k < 0) {
        engine::log("BigNumber: negative factor %d taken as zero", k);
        k = 0;
    }
    Limb scratch[LIMBS];
    int na = 0;
    const Limb* a = valueLimbs(scratch, na);
    Limb product[LIMBS + 1];
    Limb carry = 0;
    for (int i = 0; i < na; ++i) {
        const Split s = split(Wide(a[i]) * Limb(k) + carry);
        product[i] = s.low;
        carry = s.high;
    }
    product[na] = carry;
    BigNumber* result = makeResult();
    result->storeLimbs(product, na + 1);
    return result;
}

BigNumber* BigNumber::complexMultiply(const BigNumber* other) const {
    Limb scratchA[LIMBS], scratchB[LIMBS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    BigNumber* result = makeResult();
    // Trimmed operands are zero only with one limb, so the longer products are never zero.
    if (na + nb > MAX_PRODUCT_LIMBS) {
        result->saturate();
        return result;
    }
    if (na + nb <= LIMBS) {
        // The product fits the result's own limbs: written there directly.
        multiplyLimbs(a, na, b, nb, result->limbs_);
        result->finishLimbs(na + nb);
        return result;
    }
    Limb product[MAX_PRODUCT_LIMBS];
    multiplyLimbs(a, na, b, nb, product);
    result->storeLimbs(product, na + nb);
    return result;
}

BigNumber* BigNumber::multiplyRationalNumber(double r) const {
    BigNumber* result = makeResult();
    if (std::isnan(r) || r < 0) {
        engine::log("BigNumber: factor %g taken as zero", r);
        return result;
    }
    Limb scratch[LIMBS];
    int na = 0;
    const Limb* a = valueLimbs(scratch, na);
    const bool isZero = na == 1 && a[0] == 0;

    // R is r * 100 rounded as "%.0lf" rounds it. Below 2^64 nearbyint gives that same integer
    // (nearest, ties to even, under the same rounding mode); larger doubles are whole already.
    const double scaled = r * 100.0;
    Limb factor[LIMBS];
    int nf = 0;
    if (scaled < 18446744073709551616.0) {
        const uint64_t whole = uint64_t(std::nearbyint(scaled));
        factor[0] = whole % BASE;
        factor[1] = whole / BASE;
        nf = factor[1] ? 2 : 1;
    } else {
        char text[400];
        const int length =
            std::isinf(scaled) ? MAX_FACTOR_DIGITS + 1 : std::snprintf(text, sizeof(text), "%.0lf", scaled);
        if (length > MAX_FACTOR_DIGITS) {
            if (!isZero) result->saturate();
            return result;
        }
        int digits[LIMBS * LIMB_DIGITS] = {};
        for (int i = 0; i < length; ++i) digits[i] = text[length - 1 - i] - '0';
        nf = toLimbs(digits, length, factor);
    }
    if (na + nf > MAX_PRODUCT_LIMBS) {
        // At least 10^108 before the division by 100.
        if (!isZero) result->saturate();
        return result;
    }

    Limb product[MAX_PRODUCT_LIMBS];
    const int n = na + nf;
    multiplyLimbs(a, na, factor, nf, product);
    // Dividing by 100 moves two digits of every limb down into the one below.
    for (int k = 0; k < n; ++k) {
        const Limb above = k + 1 < n ? product[k + 1] % 100u : 0;
        product[k] = product[k] / 100u + above * (BASE / 100u);
    }
    result->storeLimbs(product, n);
    return result;
}

int BigNumber::compare(const BigNumber* other) const {
    if (nDigits_ != other->nDigits_) return nDigits_ > other->nDigits_ ? 1 : -1;
    // With equal digit counts the values decide, highest digit first.
    if (!digitsAreValue_ && !other->digitsAreValue_)
        return compareLimbs(limbs_, nLimbs_, other->limbs_, other->nLimbs_);
    Limb scratchA[LIMBS], scratchB[LIMBS];
    int na = 0, nb = 0;
    const Limb* a = valueLimbs(scratchA, na);
    const Limb* b = other->valueLimbs(scratchB, nb);
    return compareLimbs(a, na, b, nb);
}

bool BigNumber::isDivisible2000() const {
    if (!digitsAreValue_) return limbs_[0] % 2000u == 0;
    return number_[0] == 0 && number_[1] == 0 && number_[2] == 0 && number_[3] % 2 == 0;
}

bool BigNumber::equalToZero() const {
    if (!digitsAreValue_) return nLimbs_ == 1 && limbs_[0] == 0;
    for (int i = 0; i < nDigits_; ++i) {
        if (number_[i] != 0) return false;
    }
    return true;
}

BigNumber* BigNumber::checkNDigits() {
    if (!digitsAreValue_) {
        // The array would hold the value's digits and zeros above them.
        nDigits_ = uint8_t(limbDigits());
        return this;
    }
    int top = BIGNUMBER_SLOTS - 1;
    while (top > 0 && number_[top] == 0) --top;
    if (top >= BIGNUMBER_MAX_DIGITS) {
        // A digit written into the last slot makes a value beyond 99 digits.
        number_[top] = 0;
        for (int i = 0; i < BIGNUMBER_MAX_DIGITS; ++i) number_[i] = 9;
        top = BIGNUMBER_MAX_DIGITS - 1;
    }
    nDigits_ = uint8_t(top + 1);
    return this;
}

void BigNumber::toZero() {
    if (digitsAreValue_) {
        std::memset(number_, 0, BIGNUMBER_SLOTS * sizeof(int));
        return;
    }
    for (Limb& limb : limbs_) limb = 0;
    nLimbs_ = 1;
}

void BigNumber::writeText(char* text) const {
    const int n = nDigits_;
    if (digitsAreValue_) {
        for (int i = 0; i < n; ++i) text[i] = char('0' + number_[n - 1 - i]);
        return;
    }
    // The top limb gives what is left over the whole limbs below it, leading zeros included
    // (a text's digit count may pass its value's).
    const int top = (n - 1) / LIMB_DIGITS;
    writeLimbPart(text, limbs_[top], n - top * LIMB_DIGITS);
    for (int k = top - 1; k >= 0; --k) writeLimb(text + n - LIMB_DIGITS * (k + 1), limbs_[k]);
}

char* BigNumber::toString() const {
    char* text = new char[BIGNUMBER_TEXT_SIZE];
    writeText(text);
    text[nDigits_] = '\0';
    return text;
}

char* BigNumber::display() const {
    struct Word {
        constexpr Word(const char* text_) : text(text_), length(std::char_traits<char>::length(text_)) {}
        const char* text;
        size_t length;
    };
    static constexpr Word WORDS[] = {" Thousands",    " Millions",     " Billions",    " Trillions",
                                     " Quadrillions", " Quintillions", " Sextillions", " Septillion"};
    const int n = nDigits_;
    // Each scale word covers three digit counts; from 27 digits on the last word takes it all.
    int scale = n <= 5 ? 0 : (n - 3) / 3;
    if (scale > 8) scale = 8;
    const int shown = n - 3 * scale;

    char digits[BIGNUMBER_TEXT_SIZE];
    writeText(digits);
    char* text = new char[BIGNUMBER_DISPLAY_SIZE];
    char* out = text;
    // A first group of one to three digits, then a comma before every three.
    const int lead = shown % 3 == 0 ? 3 : shown % 3;
    std::memcpy(out, digits, size_t(lead));
    out += lead;
    for (int i = lead; i < shown; i += 3) {
        out[0] = ',';
        std::memcpy(out + 1, digits + i, 3);
        out += 4;
    }
    if (scale > 0) {
        std::memcpy(out, WORDS[scale - 1].text, WORDS[scale - 1].length);
        out += WORDS[scale - 1].length;
    }
    *out = '\0';
    return text;
}

void BigNumber::print() const {
    int slots[BIGNUMBER_SLOTS];
    const int* digits = number_;
    if (!digitsAreValue_) {
        toDigits(limbs_, slots);
        digits = slots;
    }
    for (int i = BIGNUMBER_SLOTS - 1; i >= 0; --i) std::printf("%d", digits[i]);
    std::printf("\n");
}
