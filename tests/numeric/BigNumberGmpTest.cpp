// Differential test: random operands of 1 to 99 digits, every result checked against GMP.
#include <gmp.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

namespace {

constexpr unsigned long long DEFAULT_SEED = 20240611;
constexpr int CASES = 100000;
// Keeps one broken operation from flooding the output with a hundred thousand reports.
constexpr int MAX_REPORTED_FAILURES = 10;

// The screen text from a plain decimal text, written from the table of scale words.
std::string expectedDisplay(const std::string& digits) {
    struct Scale {
        size_t fromDigits;
        size_t toDigits;
        size_t cut;
        const char* word;
    };
    // A number whose digit count lies within a row loses its last cut digits and gains the word.
    // The rows do not overlap, so at most one applies, and numbers under six digits match none.
    // Each cut is three less than the row's lower bound, which leaves at least three digits in
    // front of the word.
    static const Scale SCALES[] = {
        {6, 8, 3, "Thousands"},      {9, 11, 6, "Millions"},       {12, 14, 9, "Billions"},
        {15, 17, 12, "Trillions"},   {18, 20, 15, "Quadrillions"}, {21, 23, 18, "Quintillions"},
        {24, 26, 21, "Sextillions"}, {27, 99, 24, "Septillion"},
    };
    std::string leading = digits;
    std::string word;
    for (const Scale& scale : SCALES) {
        if (digits.size() >= scale.fromDigits && digits.size() <= scale.toDigits) {
            // Digits are dropped, not rounded: 1999999 has seven digits, loses three and shows as
            // "1,999 Thousands".
            leading = digits.substr(0, digits.size() - scale.cut);
            word = scale.word;
        }
    }
    std::string grouped;
    for (size_t i = 0; i < leading.size(); ++i) {
        // A comma goes before a digit when the digits from there to the end number a multiple of
        // three. In "99999" that holds at index 2 alone, giving "99,999"; i > 0 prevents a comma
        // at the very front of "100".
        if (i > 0 && (leading.size() - i) % 3 == 0) grouped += ',';
        grouped += leading[i];
    }
    return word.empty() ? grouped : grouped + " " + word;
}

// Owns one GMP integer from mpz_init to mpz_clear. Copying is deleted because two objects sharing
// the same storage would both clear it. The conversion operator lets an object be passed straight
// to the mpz functions.
class Gmp {
public:
    Gmp() { mpz_init(value_); }
    ~Gmp() { mpz_clear(value_); }
    Gmp(const Gmp&) = delete;
    Gmp& operator=(const Gmp&) = delete;
    mpz_ptr get() { return value_; }
    operator mpz_ptr() { return value_; }

private:
    mpz_t value_;
};

// Builds each operand pair twice, as BigNumbers and as GMP integers, runs the same operations on
// both and compares the outcomes. The random choices all come from random_, so with the same
// standard library a seed repeats the whole run. Adding or removing a single draw changes
// everything after it.
class DifferentialCheck {
public:
    explicit DifferentialCheck(unsigned long long seed) : seed_(seed), random_(seed) {}

    void run() {
        // The failure limit is looked at between cases, so a case with several wrong results can
        // go past it.
        for (caseIndex_ = 0; caseIndex_ < CASES && failures_ < MAX_REPORTED_FAILURES; ++caseIndex_) {
            // A pool for each case lets its numbers go at the end of the case instead of piling
            // them up over the whole run.
            engine::ScopedAutoreleasePool pool;
            runCase();
        }
    }

private:
    unsigned random(unsigned bound) { return unsigned(random_() % bound); }

    // Lengths lean towards both ends so that saturation and tiny values come up often.
    std::string randomDigits() {
        const unsigned lengthKind = random(10);
        // Of ten kinds, two give 95 to 99 digits, one gives 1 to 3, and the other seven spread
        // over 1 to 99.
        const size_t length = lengthKind < 2   ? 95 + random(5)
                              : lengthKind < 3 ? 1 + random(3)
                                               : 1 + random(99);
        std::string digits(length, '0');
        switch (random(20)) {
            case 0:
                return "0";
            case 1:
                return std::string(length, '9');
            case 2:
                // A one followed by zeros makes a subtraction borrow through the whole length:
                // 1000 - 1 changes all four digits.
                digits[0] = '1';
                return digits;
            case 3:
                digits[0] = '5';
                return digits;
            case 4:
                // Nines and zeros make long carry and borrow chains.
                for (char& digit : digits) digit = random(2) ? '9' : '0';
                // The loop may have put a zero in front, and a leading zero would make the digit
                // count disagree with GMP's text.
                digits[0] = '9';
                return digits;
            default:
                for (char& digit : digits) digit = char('0' + random(10));
                digits[0] = char('1' + random(9));
                return digits;
        }
    }

    // Three of the ten kinds derive the second number from the first: equal, different in the last
    // digit at most, or of the same length. Two independent draws would seldom reach these close
    // calls in compare and minus.
    std::string secondOperand(const std::string& first) {
        const unsigned kind = random(10);
        if (kind == 0) return first;
        if (kind == 1 && first.size() > 1) {
            std::string near = first;
            near.back() = char('0' + random(10));
            return near;
        }
        if (kind == 2) {
            std::string sameLength = randomDigits();
            while (sameLength.size() < first.size()) sameLength += char('0' + random(10));
            sameLength.resize(first.size());
            // A leading zero arises when randomDigits gave "0" and it was padded: "0" grown to
            // "047" becomes "147". A single "0" is a valid number and stays.
            if (sameLength[0] == '0') sameLength[0] = first.size() > 1 ? '1' : '0';
            return sameLength;
        }
        return randomDigits();
    }

    double randomFactor() {
        switch (random(12)) {
            case 0:
                return 0.0;
            case 1:
            case 2:
            case 3:
                return random(100001) / 100.0;  // two decimals
            case 4:
            case 5:
            case 6:
                return std::uniform_real_distribution<double>(0.0, 20.0)(random_);  // many decimals
            case 7:
            case 8:
                // The numerator is odd, so r * 100 ends in .5: 7 / 8 = 0.875 gives 87.5. Eighths
                // are exact in binary, so this is a true tie for the rounding.
                return (2.0 * random(10000) + 1.0) / 8.0;  // r * 100 is an exact half
            case 9:
                return random(1000) / 1000.0;
            default: {
                // Large factors: past 2^64 and past any 99-digit result.
                double factor = std::uniform_real_distribution<double>(1.0, 10.0)(random_);
                for (unsigned power = random(120); power > 0; --power) factor *= 10.0;
                return factor;
            }
        }
    }

    static BigNumber* make(const std::string& digits) {
        BigNumber* number = BigNumber::create();
        number->initialize(digits.c_str());
        return number;
    }

    std::string expectedText(mpz_ptr value) {
        // mpz_sizeinbase may report one digit too many in base 10, so this exit takes only numbers
        // that are surely too long, which also keeps the text within buffer_. The exact length is
        // checked on the text afterwards. Results past the limit are expected to saturate at 99
        // nines.
        if (mpz_sizeinbase(value, 10) > size_t(BIGNUMBER_MAX_DIGITS) + 1) return std::string(99, '9');
        mpz_get_str(buffer_, 10, value);
        std::string text(buffer_);
        if (text.size() > size_t(BIGNUMBER_MAX_DIGITS)) return std::string(99, '9');
        return text;
    }

    void fail(const char* operation, const std::string& detail) {
        ++failures_;
        ADD_FAILURE() << "seed " << seed_ << " case " << caseIndex_ << ": " << operation << " a=" << a_
                      << " b=" << b_ << " " << detail;
    }

    void expectNumber(const char* operation, const BigNumber* ours, mpz_ptr value) {
        // Taken before anything else, because value is often held itself, and held is overwritten
        // further down. For the same reason callers must set held again after each check.
        const std::string expected = expectedText(value);
        // The text is read before the digit array is asked for, since asking changes where the
        // number keeps its value. The array returned here belongs to the caller and is freed with
        // delete[].
        char* text = ours->toString();
        const std::string got(text);
        delete[] text;
        if (got != expected || ours->getNDigits() != int(expected.size())) {
            fail(operation, "expected " + expected + " got " + got + " with " +
                                std::to_string(ours->getNDigits()) + " digits");
            // With a wrong value the checks below would fail for the same reason, so one report is
            // enough.
            return;
        }
        const int* slots = ours->getNumber();
        for (int i = ours->getNDigits(); i < BIGNUMBER_SLOTS; ++i) {
            if (slots[i] != 0) {
                fail(operation, "slot " + std::to_string(i) + " above the digit count is not zero");
                return;
            }
        }
        const std::string shown = expectedDisplay(expected);
        char* screen = ours->display();
        const std::string gotShown(screen);
        delete[] screen;
        if (gotShown != shown) fail(operation, "display expected \"" + shown + "\" got \"" + gotShown + "\"");
        mpz_set_str(held, expected.c_str(), 10);  // saturated values included
        if (ours->isDivisible2000() != (mpz_divisible_ui_p(held, 2000) != 0))
            fail(operation, "isDivisible2000 of " + expected);
    }

    BigNumber* asResultSometimes(BigNumber* number, const std::string& digits) {
        // A leading zero counts in a text's digit count but not in a result's, so those stay texts.
        if (digits[0] != '0' && random(2) == 0) number = number->add(0);
        // A number whose digit array a caller has had keeps its value there from then on.
        if (random(4) == 0) number->getNumber();
        return number;
    }

    void runCase() {
        a_ = randomDigits();
        b_ = secondOperand(a_);
        mpz_set_str(a, a_.c_str(), 10);
        mpz_set_str(b, b_.c_str(), 10);
        // Operands come as numbers read from text, as results of arithmetic and as numbers whose
        // digit array has been handed out. Each is checked after the operations on it, since the
        // check reads the digit array.
        BigNumber* x = asResultSometimes(make(a_), a_);
        BigNumber* y = asResultSometimes(make(b_), b_);

        mpz_add(result, a, b);
        BigNumber* sum = x->add(y);
        // Results feed the next operation straight from their packed form; a short result after a
        // long one must not carry anything of the long one along.
        if (mpz_sizeinbase(result, 10) <= BIGNUMBER_MAX_DIGITS) {
            // These follow-ups run when the sum fits the digit limit. Past it the BigNumber is
            // capped while GMP's result is not, and the two sides would go on from different
            // numbers.
            const unsigned small = random(100);
            mpz_add_ui(held, result, small);
            expectNumber("add(int) of a sum", sum->add(int(small)), held);
            mpz_set(held, b);
            if (mpz_cmp(result, held) > 0) {
                mpz_sub(held, result, b);
            } else {
                // minus stops at zero where GMP would go negative, so the expected value is set to
                // 0 by hand. The other subtractions below do the same.
                mpz_set_ui(held, 0);
            }
            expectNumber("sum minus", sum->minus(y), held);
        }
        expectNumber("add", sum, result);
        const unsigned v = random(1000);
        // Multiplying by 0 and adding v turns an operand of up to 99 digits into a result of at
        // most three, which would show any digits left over from the long one.
        BigNumber* tiny = x->multiplyAnElement(0)->add(int(v));
        // mpz_cmp_ui is a macro that may reach into its argument with ->, which a Gmp object does
        // not offer, so it gets a plain pointer.
        mpz_ptr second = b;
        if (mpz_cmp_ui(second, v) < 0) {
            mpz_ui_sub(held, v, b);
        } else {
            mpz_set_ui(held, 0);
        }
        expectNumber("small result minus", tiny->minus(y), held);
        mpz_set_ui(held, v + 7);
        expectNumber("small result plus an int", tiny->add(7), held);

        // The bound INT_MAX + 1 is computed as unsigned so that it does not overflow, and it lets
        // the draw reach INT_MAX itself.
        const int addend = random(2) ? int(random(1000)) : int(random(unsigned(INT_MAX) + 1u));
        mpz_add_ui(result, a, unsigned(addend));
        expectNumber("add(int)", x->add(addend), result);

        const int sign = mpz_cmp(a, b);
        mpz_sub(result, a, b);
        if (sign <= 0) mpz_set_ui(result, 0);
        expectNumber("minus", x->minus(y), result);
        mpz_sub(result, b, a);
        if (sign >= 0) mpz_set_ui(result, 0);
        expectNumber("minus (swapped)", y->minus(x), result);

        const int expectedOrder = sign > 0 ? 1 : sign < 0 ? -1 : 0;
        // Both directions are checked: swapping the operands must flip the sign, and equal numbers
        // must give 0 both ways.
        if (x->compare(y) != expectedOrder || y->compare(x) != -expectedOrder) fail("compare", "");

        // Draws 0 to 10, so the factor can be zero, a single digit or ten.
        const int k = int(random(11));
        mpz_mul_ui(result, a, unsigned(k));
        expectNumber("multiplyAnElement", x->multiplyAnElement(k), result);

        mpz_mul(result, a, b);
        expectNumber("complexMultiply", x->complexMultiply(y), result);

        // R comes from the C library's own "%.0lf"; the product of value * 100 and R loses its
        // lowest four digits.
        const double r = randomFactor();
        // Factors stay below 10^120, so r * 100 prints as about 122 digits at most and fits with
        // room to spare.
        char factorText[400];
        std::snprintf(factorText, sizeof(factorText), "%.0lf", r * 100.0);
        mpz_set_str(factor, factorText, 10);
        // With a = 7 and r = 1.5 this makes 700 * 150 = 105000, and dropping four digits leaves
        // 10; the fraction is cut, not rounded.
        mpz_mul_ui(result, a, 100);
        mpz_mul(result, result, factor);
        mpz_tdiv_q_ui(result, result, 10000);
        expectNumber(("multiplyRationalNumber(" + std::to_string(r) + ")").c_str(),
                     x->multiplyRationalNumber(r), result);

        // A multiple of 1000, which is a multiple of 2000 half the time.
        if (a_.size() > 3) {
            // The number has at least four digits, so its leading digit survives and the text does
            // not start with a zero: 1234 becomes 1000.
            std::string thousands = a_;
            thousands.replace(thousands.size() - 3, 3, "000");
            mpz_set_str(result, thousands.c_str(), 10);
            expectNumber("multiple of 1000", make(thousands), result);
        }
        // Checking x and y once more at the end also shows that the operations left their operands
        // unchanged.
        expectNumber("initialize", x, a);
        expectNumber("initialize", y, b);
    }

    unsigned long long seed_;
    std::mt19937_64 random_;
    int caseIndex_ = 0;
    int failures_ = 0;
    std::string a_, b_;
    // a and b mirror the texts a_ and b_ during a case; the others are scratch values, reused from
    // one operation to the next.
    Gmp a, b, result, factor, held;
    char buffer_[512];
};

unsigned long long seedFromEnvironment() {
    // BIGNUMBER_SEED explores other sequences by hand; runs in CI keep the fixed one.
    const char* text = std::getenv("BIGNUMBER_SEED");
    // A text that is not a number makes strtoull return 0, so the run then uses seed 0 and not the
    // default.
    return text ? std::strtoull(text, nullptr, 10) : DEFAULT_SEED;
}

TEST(BigNumberGmp, RandomOperandsAgreeWithGmp) {
    DifferentialCheck check(seedFromEnvironment());
    check.run();
}

TEST(BigNumberGmp, DisplayFormatterOfThisTestMatchesTheTable) {
    EXPECT_EQ(expectedDisplay("99999"), "99,999");
    EXPECT_EQ(expectedDisplay("100000"), "100 Thousands");
    EXPECT_EQ(expectedDisplay("1000000000"), "1,000 Millions");
    // The last row covers 27 digits and up with a fixed cut of 24, so 31 digits leave seven in
    // front of the word, where the other rows leave three to five.
    EXPECT_EQ(expectedDisplay("1" + std::string(30, '0')), "1,000,000 Septillion");
}

}  // namespace
