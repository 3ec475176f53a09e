#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "engine/Ref.h"

// Slots in every digit array; slot i holds the decimal digit of weight 10^i.
constexpr int BIGNUMBER_SLOTS = 100;
// Largest digit count a number holds. A result that would need more digits saturates at the
// largest 99-digit value (99 nines) instead of running past the array.
constexpr int BIGNUMBER_MAX_DIGITS = 99;
// Size of the buffer toString() returns: up to 99 digits and the terminating zero.
constexpr int BIGNUMBER_TEXT_SIZE = 100;
// Size of the buffer display() returns: a 99-digit value shows 75 leading digits with 24 commas,
// a space and "Septillion", plus the terminating zero (111 bytes), rounded up.
constexpr int BIGNUMBER_DISPLAY_SIZE = 112;

// A non-negative whole number of up to 99 decimal digits: money, prices, damage, the tap counter.
// Numbers are values: every arithmetic operation returns a new autoreleased number and leaves its
// operands unchanged. A holder keeps a result by retaining it (engine::RefPtr does that).
class BigNumber : public engine::Ref {
public:
    // The value is kept in this many limbs of eighteen decimal digits each, least significant
    // first, inside the number itself: six hold 99 digits.
    static constexpr int LIMBS = 6;

    // A number to be set by one of the initialize() calls; until then it reads as zero.
    static BigNumber* create();

    ~BigNumber() override;

    // Significant digits, except after initialize(text) from a text with leading zeros or other
    // non-digits, which are counted too.
    virtual int getNDigits() const;
    // Clamped to 1..99 (logged when out of range) so the texts always fit their buffers.
    virtual void setNDigits(int nDigits);
    virtual bool init();

    // The 100-slot digit array, least significant first. Callers may write decimal digits (0..9)
    // into it; from then on the array is the value (arithmetic reads a slot below 0 as 0 and one
    // above 9 as 9).
    int* getNumber() const;
    // Takes ownership of an array made with new int[BIGNUMBER_SLOTS] and frees the previous one.
    void setNumber(int* number);

    // value >= 0; a negative value is logged and gives zero.
    void initialize(int value);
    // The last character becomes slot 0, the one before it slot 1, and so on; every character
    // that is not a decimal digit becomes a zero digit, and all characters count in the digit
    // count (so "007" has 3 digits). A text longer than 99 characters keeps its value when the
    // characters beyond the last 99 would all be zero digits, and saturates otherwise. Null is
    // logged and gives zero.
    void initialize(const char* text);

    BigNumber* add(const BigNumber* other) const;
    // value >= 0; a negative value is logged and adds nothing.
    BigNumber* add(int value) const;
    // this - other, or zero when other is equal or greater: never negative.
    BigNumber* minus(const BigNumber* other) const;
    // this * k; callers pass 0..10, any k >= 0 works, a negative k is logged and gives zero.
    BigNumber* multiplyAnElement(int k) const;
    BigNumber* complexMultiply(const BigNumber* other) const;
    // floor(this * R / 100), R being r * 100 rounded to a whole number as "%.0lf" rounds it
    // (an exact half goes to the even neighbour). A negative or NaN r is logged and gives zero.
    BigNumber* multiplyRationalNumber(double r) const;

    // 1 when this is greater, -1 when smaller, 0 when equal. A larger digit count is greater,
    // so "007" is greater than any two-digit number.
    int compare(const BigNumber* other) const;
    // A multiple of 2000 (zero included).
    bool isDivisible2000() const;
    // Every slot below the digit count is zero.
    bool equalToZero() const;
    // Recomputes the digit count from the array (highest non-zero slot + 1, or 1) and returns this.
    BigNumber* checkNDigits();
    // Clears all 100 slots; the digit count stays.
    void toZero();

    // The digits below the digit count, most significant first, in a new buffer of
    // BIGNUMBER_TEXT_SIZE bytes. The caller frees it with delete[].
    char* toString() const;
    // The screen text ("12,345", "1,234 Thousands", "100 Millions"...) in a new buffer of
    // BIGNUMBER_DISPLAY_SIZE bytes. The caller frees it with delete[].
    char* display() const;
    // All 100 slots, slot 99 first, then a newline, to standard output (diagnostics).
    void print() const;

    BigNumber(const BigNumber&) = delete;
    BigNumber& operator=(const BigNumber&) = delete;

protected:
    BigNumber();

private:
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

    // Makes an autoreleased result: zero, its limbs all clear for the operation to write.
    static BigNumber* makeResult();

    // Numbers are made and dropped by the hundred every frame; a free list of line-sized blocks
    // keeps that off malloc.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, size_t size);

    // This number's value as limbs, zero up to LIMBS past `size`: its own limbs, or the digit
    // array packed into scratch.
    const uint64_t* valueLimbs(uint64_t* scratch, int& size) const;
    // Makes limbs[0..size) the value of this fresh result (saturating past 99 digits).
    void storeLimbs(const uint64_t* limbs, int size);
    // Trims the limbs an operation wrote into this fresh result and counts the digits.
    void finishLimbs(int size);
    void saturate();
    // The exact digit count of the limbs' value.
    int limbDigits() const;
    // Hands the value over to a digit array of its own, which is the value from then on.
    void useDigitArray() const;
    // The value's digits below the digit count, most significant first, into text (no zero).
    void writeText(char* text) const;

    // Digit count: the value's own, or more after a text with leading zeros (never fewer, unless
    // the digit array is the value). A byte: numbers are made by the hundred every frame and one
    // cache line holds a whole number.
    uint8_t nDigits_ = 1;
    // Limbs in the value without leading zero limbs (at least 1).
    mutable uint8_t nLimbs_ = 1;
    // The digit array (number_) is the value; the limbs are gone. Once a caller has had the
    // array (getNumber, setNumber) it stays so, since the caller may write into it at any time;
    // so it does after setNDigits hides digits of the value, which the array keeps.
    mutable bool digitsAreValue_ = false;
    union {
        // The value while the digit array is not; zero past nLimbs_.
        mutable uint64_t limbs_[LIMBS];
        mutable int* number_;
    };
};
