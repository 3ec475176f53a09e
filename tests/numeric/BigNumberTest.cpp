/*
 * Exercises a non-negative decimal number of at most 99 digits, kept one digit per slot with the
 * lowest digit first. Tests build operands through create() and initialize(), run one operation,
 * and read the result back as text and as a digit count, because the two can go wrong separately.
 * Results too large for 99 digits become 99 nines, and differences below zero become 0. A log
 * capture shows which inputs are reported and which are accepted silently. Numbers are handled as
 * raw pointers without a release, so an autorelease pool has to exist while a test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "numeric/BigNumber.h"

namespace {

// The largest value a number can hold, and so the expected text of every saturated result.
const std::string NINES_99(99, '9');

class BigNumberTest : public ::testing::Test {
protected:
    // create() alone already gives a readable zero; initialize() then replaces that value. The
    // overloads matter: an int goes through the integer path, while text goes through the path
    // that keeps leading zeros.
    static BigNumber* make(const char* text) {
        BigNumber* number = BigNumber::create();
        number->initialize(text);
        return number;
    }
    static BigNumber* make(const std::string& text) { return make(text.c_str()); }
    static BigNumber* make(int value) {
        BigNumber* number = BigNumber::create();
        number->initialize(value);
        return number;
    }
    // toString() hands its caller a new[] buffer, so the text is copied before delete[] and the
    // tests never hold the raw buffer.
    static std::string text(const BigNumber* number) {
        char* buffer = number->toString();
        std::string result(buffer);
        delete[] buffer;
        return result;
    }
    // display() gives away its buffer under the same rule as toString(), but its text is grouped
    // and scaled, so it can't be used to check exact values of six digits or more.
    static std::string shown(const BigNumber* number) {
        char* buffer = number->display();
        std::string result(buffer);
        delete[] buffer;
        return result;
    }
    // The digit count is right and every slot holds a digit, zero from the count up.
    static void expectWellFormed(const BigNumber* number) {
        const int* slots = number->getNumber();
        // The search stops at slot 0, so a number with no non-zero slot is expected to have one
        // digit. Text with leading zeros fails this check: "007" reports three digits where the
        // search finds one. Use it on computed results or on text without leading zeros.
        int top = BIGNUMBER_SLOTS - 1;
        while (top > 0 && slots[top] == 0) --top;
        EXPECT_EQ(number->getNDigits(), top + 1);
        for (int i = 0; i < BIGNUMBER_SLOTS; ++i) EXPECT_TRUE(slots[i] >= 0 && slots[i] <= 9) << i;
    }

    // Lives as long as the fixture, so raw pointers made in a test body stay valid until the body
    // ends. One test also looks its results up in this pool.
    engine::ScopedAutoreleasePool pool_;
};

TEST_F(BigNumberTest, InitializeFromIntCountsDecimalDigits) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {1234567, "1234567"}, {2147483647, "2147483647"}};
    // The last row is the largest 32-bit int, ten digits long; the first checks that 0 still
    // counts as one digit.
    for (const Case& c : cases) {
        BigNumber* number = make(c.value);
        EXPECT_EQ(text(number), c.text);
        EXPECT_EQ(number->getNDigits(), int(std::strlen(c.text)));
        expectWellFormed(number);
    }
}

TEST_F(BigNumberTest, InitializeFromTextTurnsNonDigitsIntoZerosAndCountsEveryCharacter) {
    BigNumber* grouped = make("1,234");
    EXPECT_EQ(grouped->getNDigits(), 5);
    // Lowest digit first: the comma sits between 2 and 1 and takes slot 3 as a zero, so "1,234"
    // reads as 10234 and not as 1234.
    const int expected[] = {4, 3, 2, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(grouped->getNumber()[i], expected[i]) << i;
    EXPECT_EQ(text(grouped), "10234");

    BigNumber* padded = make("007");
    EXPECT_EQ(padded->getNDigits(), 3);
    EXPECT_EQ(text(padded), "007");
    // Digit counts are compared before values, so three-digit "007" ranks above two-digit 99
    // although it is worth less.
    EXPECT_EQ(padded->compare(make(99)), 1);
    EXPECT_EQ(make(99)->compare(padded), -1);
    EXPECT_FALSE(padded->equalToZero());
    // A minus sign is just another non-digit: it fills a slot with zero and does not make the
    // number negative.
    EXPECT_EQ(make("-x ")->getNDigits(), 3);
    EXPECT_TRUE(make("-x ")->equalToZero());
}

TEST_F(BigNumberTest, ArithmeticOnLeadingZeroTextsUsesTheValue) {
    BigNumber* padded = make("007");
    EXPECT_EQ(text(padded->add(make(1))), "8");
    // The result gets a fresh count from its value, so the operand's leading zeros are not carried
    // over into "008".
    EXPECT_EQ(padded->add(make(1))->getNDigits(), 1);
    EXPECT_EQ(text(padded->multiplyAnElement(3)), "21");
    // compare() ranks "007" above 99, but seven minus 99 is still nothing.
    EXPECT_EQ(text(padded->minus(make(99))), "0");
    // The operand claims four digits but is worth 100, so the difference is 1 with its zeros gone.
    EXPECT_EQ(text(make("0100")->minus(make(99))), "1");
}

TEST_F(BigNumberTest, EmptyOrNullTextIsZeroWithOneDigit) {
    engine::LogCapture log;
    for (BigNumber* number : {make(""), make(static_cast<const char*>(nullptr))}) {
        EXPECT_EQ(number->getNDigits(), 1);
        EXPECT_EQ(text(number), "0");
        expectWellFormed(number);
    }
    // Both inputs become zero, but only the null pointer is reported; the empty string passes
    // silently.
    EXPECT_EQ(log.count("null text"), 1u);
}

TEST_F(BigNumberTest, OverlongTextKeepsItsValueWhenOnlyZerosAreDroppedAndSaturatesOtherwise) {
    engine::LogCapture log;
    // Exactly 99 digits, the longest value that fits. Any character put in front makes the text
    // overlong without changing the value, as long as it reads as zero.
    const std::string value = "1" + std::string(98, '2');
    BigNumber* zeroPadded = make(std::string(30, '0') + value);
    EXPECT_EQ(text(zeroPadded), value);
    // The two commas read as zeros, so dropping them from the 101 characters loses nothing and no
    // message is logged.
    BigNumber* commaPadded = make(",," + value);
    EXPECT_EQ(text(commaPadded), value);
    EXPECT_TRUE(log.lines().empty());

    // Here the 150 characters start with a 1, so cutting the text would change the value. The
    // number becomes 99 nines and one message is logged.
    BigNumber* tooLong = make("1" + std::string(149, '0'));
    EXPECT_EQ(text(tooLong), NINES_99);
    EXPECT_EQ(tooLong->getNDigits(), 99);
    expectWellFormed(tooLong);
    EXPECT_EQ(log.count("saturates"), 1u);
}

TEST_F(BigNumberTest, CreateWithoutInitializeReadsAsZero) {
    BigNumber* number = BigNumber::create();
    ASSERT_NE(number->getNumber(), nullptr);
    EXPECT_TRUE(number->equalToZero());
    // An untouched number must also work as an operand, not just answer queries about itself.
    EXPECT_EQ(text(number->add(make(5))), "5");
}

TEST_F(BigNumberTest, SumsAndSaturatingDifferences) {
    // The rows around 99999999 and 100000000 push a carry or a borrow across the eight-digit limb
    // boundary. The row with 25 digits takes the borrow through several limbs: 10^24 minus 1
    // leaves 24 nines.
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    } cases[] = {
        {"0", "0", "0", "0"},
        {"999", "1", "1000", "998"},
        {"5", "7", "12", "0"},
        {"7", "7", "14", "0"},
        {"100000000", "1", "100000001", "99999999"},
        {"99999999", "99999999", "199999998", "0"},
        {"1000000000000000000000000", "1", "1000000000000000000000001", "999999999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        BigNumber* sum = make(c.a)->add(make(c.b));
        EXPECT_EQ(text(sum), c.sum);
        expectWellFormed(sum);
        BigNumber* difference = make(c.a)->minus(make(c.b));
        EXPECT_EQ(text(difference), c.difference);
        expectWellFormed(difference);
    }
    EXPECT_EQ(make(999)->add(1)->getNDigits(), 4);
    EXPECT_EQ(shown(make(999)->add(1)), "1,000");
    // The int addend has ten digits and so is wider than one eight-digit limb. 10^17 - 1 +
    // 2147483647 gives 100000002147483646.
    EXPECT_EQ(text(make("99999999999999999")->add(2147483647)), "100000002147483646");
}

// Results are counted from their top limb of eight digits: every power of ten, reached by a carry
// or left by a borrow, and every product landing on one, must give the right digit count.
TEST_F(BigNumberTest, DigitCountsAtEveryPowerOfTen) {
    engine::ScopedAutoreleasePool pool;
    // Stops at k = 98 because 10^98 has 99 digits; one step further the sum would saturate instead
    // of growing by a digit.
    for (int k = 1; k < 99; ++k) {
        const std::string nines(size_t(k), '9');
        const std::string power = "1" + std::string(size_t(k), '0');
        BigNumber* up = make(nines)->add(make(1));
        EXPECT_EQ(text(up), power) << k;
        EXPECT_EQ(up->getNDigits(), k + 1) << k;
        BigNumber* down = make(power)->minus(make(1));
        EXPECT_EQ(text(down), nines) << k;
        EXPECT_EQ(down->getNDigits(), k) << k;
        // 10^(k-1) times 10 is 10^k with k + 1 digits. For k = 9 the product is 1000000000, whose
        // top limb holds just 10.
        BigNumber* product = make("1" + std::string(size_t(k - 1), '0'))->complexMultiply(make(10));
        EXPECT_EQ(product->getNDigits(), k + 1) << k;
    }
    EXPECT_EQ(make(0)->add(make(0))->getNDigits(), 1);
    EXPECT_EQ(make(5)->complexMultiply(make(0))->getNDigits(), 1);
}

TEST_F(BigNumberTest, OperationsReturnNewAutoreleasedNumbersAndLeaveOperandsAlone) {
    BigNumber* a = make(1234);
    BigNumber* b = make(99);
    const BigNumber* results[] = {a->add(b),
                                  a->add(1),
                                  a->minus(b),
                                  a->multiplyAnElement(3),
                                  a->complexMultiply(b),
                                  a->multiplyRationalNumber(1.5)};
    for (const BigNumber* result : results) {
        EXPECT_NE(result, a);
        EXPECT_NE(result, b);
        // The single reference belongs to the pool. Code that needs a result after the pool drains
        // has to retain it.
        EXPECT_EQ(result->getReferenceCount(), 1u);
        EXPECT_TRUE(pool_.pool().contains(result));
    }
    EXPECT_EQ(text(a), "1234");
    EXPECT_EQ(text(b), "99");
}

TEST_F(BigNumberTest, ProductsByDigitAndByNumber) {
    EXPECT_EQ(text(make(0)->multiplyAnElement(7)), "0");
    EXPECT_EQ(text(make(12345)->multiplyAnElement(0)), "0");
    EXPECT_EQ(make(12345)->multiplyAnElement(0)->getNDigits(), 1);
    // The factor is not limited to one digit: 10 is accepted, and the product carries out of the
    // first limb.
    EXPECT_EQ(text(make(99999999)->multiplyAnElement(10)), "999999990");
    // A 30-digit by 20-digit product with 50 digits, so partial products from several limbs have
    // to be summed with their carries.
    EXPECT_EQ(text(make("123456789012345678901234567890")->complexMultiply(make("98765432109876543210"))),
              "12193263113702179522496570642237463801111263526900");
    EXPECT_EQ(text(make(0)->complexMultiply(make("123456789123456789"))), "0");
}

// The factor is turned into whole hundredths R, with ties going to the even number, and the result
// is value * R / 100 with the fraction cut. For 101 * 1.5, R is 150 and 15150 / 100 gives 151. For
// 0.006 the 0.6 hundredths round up to R = 1, so 1000000 becomes 10000.
TEST_F(BigNumberTest, RationalFactorsRoundToHundredthsAndCutTheRest) {
    struct Case {
        const char* value;
        double factor;
        const char* result;
    } cases[] = {
        {"1", 0.5, "0"},
        {"200", 0.5, "100"},
        {"7", 0.333, "2"},  // R = 33
        {"123456789", 0.1, "12345678"},
        {"101", 1.5, "151"},
        {"1000000", 0.004, "0"},  // below half a hundredth
        {"1000000", 0.005, "0"},  // 0.5 goes to the even 0
        {"1000000", 0.006, "10000"},
        {"100", 0.125, "12"},  // 12.5 goes to the even 12
        {"100", 0.375, "38"},  // 37.5 goes to the even 38
        {"999", 0, "0"},
        {"3", 1e20, "300000000000000000000"},  // past 2^64: the formatted double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " * " + std::to_string(c.factor));
        BigNumber* result = make(c.value)->multiplyRationalNumber(c.factor);
        EXPECT_EQ(text(result), c.result);
        expectWellFormed(result);
    }
}

TEST_F(BigNumberTest, ResultsPastNinetyNineDigitsSaturate) {
    BigNumber* nines = make(NINES_99);
    // Half of 10^99: doubling it gives the smallest value with 100 digits, so both half->add(half)
    // and half->multiplyAnElement(2) just cross the limit.
    BigNumber* half = make("5" + std::string(98, '0'));
    const BigNumber* results[] = {
        nines->add(make(1)),
        nines->add(1),
        half->add(half),
        nines->multiplyAnElement(10),
        half->multiplyAnElement(2),
        nines->complexMultiply(nines),
        make("1" + std::string(60, '0'))->complexMultiply(make("1" + std::string(39, '0'))),
        nines->multiplyRationalNumber(1.01),
        make(1)->multiplyRationalNumber(1e300),
        make(1)->multiplyRationalNumber(std::numeric_limits<double>::infinity()),
    };
    for (const BigNumber* result : results) {
        EXPECT_EQ(text(result), NINES_99);
        expectWellFormed(result);
    }
    // One short of the limit still fits exactly.
    EXPECT_EQ(text(make("1" + std::string(59, '0'))->complexMultiply(make("1" + std::string(39, '0')))),
              "1" + std::string(98, '0'));
    // A zero value wins over the size of the factor, even an infinite one, where plain
    // floating-point arithmetic would give NaN.
    EXPECT_EQ(text(make(0)->multiplyRationalNumber(1e300)), "0");
    EXPECT_EQ(text(make(0)->multiplyRationalNumber(std::numeric_limits<double>::infinity())), "0");
}

// Half of 99 nines is 4 followed by 98 nines and a remaining .5, which is cut. Saturating before
// the division by 100 would give a much smaller number.
TEST_F(BigNumberTest, RationalProductIsExactWhenOnlyTheIntermediateIsLarge) {
    // value * 100 * R has more than 99 digits here, the result does not.
    EXPECT_EQ(text(make(NINES_99)->multiplyRationalNumber(0.5)), std::string(1, '4') + std::string(98, '9'));
    EXPECT_EQ(text(make(NINES_99)->multiplyRationalNumber(1.0)), NINES_99);
}

TEST_F(BigNumberTest, InvalidArgumentsAreLoggedAndGiveZero) {
    engine::LogCapture log;
    EXPECT_EQ(text(make(-5)), "0");
    // A negative addend counts as zero, so the sum keeps the 10, while a negative factor turns the
    // whole product into zero.
    EXPECT_EQ(text(make(10)->add(-3)), "10");
    EXPECT_EQ(text(make(10)->multiplyAnElement(-2)), "0");
    EXPECT_EQ(text(make(10)->multiplyRationalNumber(-1.5)), "0");
    EXPECT_EQ(text(make(10)->multiplyRationalNumber(std::nan(""))), "0");
    // One message for each of the five calls above; operands such as make(10) add none.
    EXPECT_EQ(log.lines().size(), 5u);
}

// A result of 0 means the same digits, not merely the same value: "000" ranks above "0" though
// both are zero. For equal counts the highest differing digit decides, as in 22345 against 12345.
TEST_F(BigNumberTest, CompareByDigitCountThenFromTheTop) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    } cases[] = {{"0", "0", 0},          {"10", "9", 1},        {"9", "10", -1},  {"12345", "12345", 0},
                 {"12345", "12346", -1}, {"22345", "12345", 1}, {"007", "99", 1}, {"000", "0", 1}};
    for (const Case& c : cases) EXPECT_EQ(make(c.a)->compare(make(c.b)), c.result) << c.a << " vs " << c.b;
}

TEST_F(BigNumberTest, DivisibleBy2000) {
    for (int value : {0, 2000, 4000, 12000, 2000000}) EXPECT_TRUE(make(value)->isDivisible2000()) << value;
    // 1000 and 3000 end in three zeros but have an odd thousands digit; 2001, 2010 and 2100 each
    // break one of the three low zeros.
    for (int value : {1000, 3000, 2001, 2010, 2100, 1}) EXPECT_FALSE(make(value)->isDivisible2000()) << value;
}

// Up to five digits are shown in full. From six digits on, groups of three are cut, not rounded,
// until three to five digits remain: 99,999,999,999 shows as "99,999 Millions", and one digit more
// moves on to Billions. Septillion is the last name, so beyond it the leading part keeps growing,
// as in "1,000,000 Septillion".
TEST_F(BigNumberTest, DisplayGroupsDigitsAndNamesTheScale) {
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"12345", "12,345"},
        {"99999", "99,999"},
        {"100000", "100 Thousands"},
        {"123456", "123 Thousands"},
        {"1234567", "1,234 Thousands"},
        {"12345678", "12,345 Thousands"},
        {"100000000", "100 Millions"},
        {"1000000000", "1,000 Millions"},
        {"99999999999", "99,999 Millions"},
        {"123456789012", "123 Billions"},
        {"123456789012345", "123 Trillions"},
        {"123456789012345678", "123 Quadrillions"},
        {"123456789012345678901", "123 Quintillions"},
        {"12345678901234567890123456", "12,345 Sextillions"},
        {"123456789012345678901234567", "123 Septillion"},
        {"1000000000000000000000000000000", "1,000,000 Septillion"},
        {"007", "007"},
        {"1,234", "10,234"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(make(c.value)), c.text) << c.value;
}

TEST_F(BigNumberTest, DisplayOfNinetyNineDigitsFitsItsBuffer) {
    std::string expected;
    // Septillion hides 24 of the 99 digits, leaving 75 digits in 25 groups. With 24 commas and the
    // name the text has 110 characters.
    for (int group = 0; group < 25; ++group) expected += group ? ",999" : "999";
    expected += " Septillion";
    const std::string result = shown(make(NINES_99));
    EXPECT_EQ(result, expected);
    // Strictly less, because the buffer also has to hold the terminating zero.
    EXPECT_LT(result.size(), size_t(BIGNUMBER_DISPLAY_SIZE));
}

TEST_F(BigNumberTest, CheckNDigitsToZeroAndEqualToZeroWorkOnTheArray) {
    BigNumber* number = make(0);
    // A direct write leaves the digit count at 1 until checkNDigits() recounts from the slots; the
    // 3 in slot 4 then makes it 5.
    number->getNumber()[4] = 3;
    EXPECT_EQ(number->checkNDigits(), number);
    EXPECT_EQ(number->getNDigits(), 5);
    EXPECT_EQ(text(number), "30000");
    number->toZero();
    // toZero() clears the digits but keeps the old count, so the number would print five zeros
    // until it is recounted.
    EXPECT_EQ(number->getNDigits(), 5);
    EXPECT_TRUE(number->equalToZero());
    EXPECT_EQ(number->checkNDigits()->getNDigits(), 1);

    // A digit in the hundredth slot is a value past 99 digits.
    number->getNumber()[99] = 1;
    number->checkNDigits();
    EXPECT_EQ(text(number), NINES_99);
    expectWellFormed(number);
}

// Results and numbers already used as operands keep their value packed; digits written through
// getNumber() afterwards must still be what every later operation sees.
TEST_F(BigNumberTest, DigitsWrittenThroughTheArrayReachLaterOperations) {
    BigNumber* sum = make("123456789012")->add(make(1));
    // Adding 0 makes an operation read the current value, which shows whether it sees the slots or
    // a stale packed copy.
    EXPECT_EQ(text(sum->add(0)), "123456789013");
    int* slots = sum->getNumber();
    EXPECT_EQ(slots[0], 3);
    EXPECT_EQ(slots[11], 1);
    slots[0] = 9;
    EXPECT_EQ(text(sum->add(0)), "123456789019");
    EXPECT_EQ(sum->compare(make("123456789019")), 0);

    BigNumber* operand = make("500");
    // Using the number as an operand first gives it a packed value, which the write to slot 2
    // below must outdate.
    EXPECT_EQ(text(operand->add(operand)), "1000");
    operand->getNumber()[2] = 7;
    EXPECT_EQ(text(operand->add(operand)), "1400");
    // Lowering the count cuts high digits from the value: 700 with two digits is 00, so the sum is
    // 0.
    operand->setNDigits(2);
    EXPECT_EQ(text(operand->add(0)), "0");

    BigNumber* product = make(25)->complexMultiply(make(4));
    product->toZero();
    EXPECT_TRUE(product->equalToZero());
    EXPECT_EQ(text(product->add(1)), "1");
}

TEST_F(BigNumberTest, SetNumberAdoptsTheArrayAndSetNDigitsStaysInRange) {
    BigNumber* number = make(5);
    // The array must come from new[], have BIGNUMBER_SLOTS entries and start zeroed, since the
    // number takes ownership and reads digits from it. The test must not delete it.
    int* slots = new int[BIGNUMBER_SLOTS]();
    slots[0] = 2;
    slots[1] = 4;
    number->setNumber(slots);
    // The count still belongs to the old value 5 after the swap, so it has to be set for the new
    // digits to be read as 42.
    number->setNDigits(2);
    EXPECT_EQ(number->getNumber(), slots);
    EXPECT_EQ(text(number), "42");
    EXPECT_EQ(text(number->add(make(8))), "50");
    number->setNumber(new int[BIGNUMBER_SLOTS]());  // frees the adopted array
    number->initialize(77);
    EXPECT_EQ(text(number), "77");

    engine::LogCapture log;
    number->setNDigits(0);
    EXPECT_EQ(number->getNDigits(), 1);
    // Counts are clamped to 1..99, and each attempt outside that range logs a message.
    number->setNDigits(100);
    EXPECT_EQ(number->getNDigits(), 99);
    EXPECT_EQ(log.count("out of range"), 2u);
}

TEST_F(BigNumberTest, PrintWritesAllSlotsFromTheTop) {
    testing::internal::CaptureStdout();
    make(1205)->print();
    // The digit count plays no part here: 96 zeros pad 1205 to 100 characters, followed by a
    // newline.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(96, '0') + "1205\n");
}

}  // namespace
