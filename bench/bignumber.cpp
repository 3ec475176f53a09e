// BigNumber beside GMP's mpz on the same values. Every operation of ours returns a new
// autoreleased number, so its cost includes making that number and draining the pool; GMP writes
// into preallocated results. The table at the end gives ours / GMP per operation and size beside
// the goal for that size (at most 3x at 20 and 40 digits), and that ratio over the goal.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

namespace {

// Times the same operation on the same decimal values in both libraries and pairs the timings
// afterwards. registerAll registers each operation, library and size under a name from nameOf;
// when one runs, runOurs or runGmp fetches the shared operands from valuesOf and loops over them.
// RatioReporter gathers the finished runs, takes the library out of each name to match the two
// sides, and prints the ratios at the end. The three-part name is therefore a contract between
// registration, hasGoal and the reporter.
constexpr int VALUES = 64;  // operand pairs cycled through, so no single value is learnt
// Draining after this many operations bounds the memory held by results waiting in the pool and
// spreads the cost of a drain over them.
constexpr int DRAIN_EVERY = 256;
const int SIZES[] = {6, 20, 40, 90};
// Factors as the game uses them: price growth, bonus percents, combo multipliers.
const double FACTORS[] = {1.1, 1.15, 0.37, 2.5, 12.34, 0.05, 3.0, 100.25};
constexpr int FACTOR_COUNT = sizeof(FACTORS) / sizeof(FACTORS[0]);

// Operands for one size: ours[side][i] and gmp[side][i] hold the same number, and an operation
// takes side 0 as its left operand and side 1 as its right. The GMP runs share the one result and
// overwrite it each time.
struct Values {
    BigNumber* ours[2][VALUES];
    mpz_t gmp[2][VALUES];
    mpz_t result;
};

// Makes the operands on the first request for a size and returns the same ones afterwards. Seeding
// by the digit count gives the same numbers on each run of the program. Callers fetch them before
// their timed loop, so making them is not measured.
Values& valuesOf(int digits) {
    static std::map<int, Values*> cache;
    Values*& values = cache[digits];
    if (values) return *values;
    values = new Values;
    std::mt19937 random(unsigned(digits) * 7919u);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < VALUES; ++i) {
            std::string text(size_t(digits), '0');
            for (char& c : text) c = char('0' + random() % 10);
            // The first digit is 1 to 9, so the number really has the stated length.
            text[0] = char('1' + random() % 9);
            BigNumber* number = BigNumber::create();
            number->initialize(text.c_str());
            // Keeps the number alive when the autorelease pool is drained; the cache holds it
            // until the program ends.
            number->retain();
            values->ours[side][i] = number;
            // Room enough that GMP need not grow a number while being timed: 90 digits take 299
            // bits, and the product of two such numbers at most 598 of the result's 800.
            mpz_init2(values->gmp[side][i], 400);
            mpz_set_str(values->gmp[side][i], text.c_str(), 10);
        }
    }
    mpz_init2(values->result, 800);
    return *values;
}

// The screen text from GMP's decimal digits, built the way the game shows money.
void gmpDisplay(mpz_srcptr value, char* digits, char* out) {
    static const char* const WORDS[] = {"Thousands",    "Millions",     "Billions",    "Trillions",
                                        "Quadrillions", "Quintillions", "Sextillions", "Septillion"};
    mpz_get_str(digits, 10, value);
    const int n = int(std::strlen(digits));
    // Up to five digits are shown in full, as in "12,345". Beyond that, groups of three are
    // replaced by a word so that three to five digits remain: 123456 gives scale 1 and "123
    // Thousands", 12345678 gives "12,345 Thousands".
    int scale = n <= 5 ? 0 : (n - 3) / 3;
    // The words end at eight, so from 30 digits up the shown part grows instead: 40 digits leave
    // 40 - 24 = 16 before the word.
    if (scale > 8) scale = 8;
    const int shown = n - 3 * scale;
    for (int i = 0; i < shown; ++i) {
        // Puts a comma wherever the digits still to come form whole groups of three, except at the
        // very start.
        if (i > 0 && (shown - i) % 3 == 0) *out++ = ',';
        *out++ = digits[i];
    }
    if (scale > 0) {
        *out++ = ' ';
        const size_t length = std::strlen(WORDS[scale - 1]);
        std::memcpy(out, WORDS[scale - 1], length);
        out += length;
    }
    *out = '\0';
}

// The body also gets the running index, so it can vary a factor along with the operands. The pool
// is opened after valuesOf, and draining it happens inside the timed loop on purpose: cleaning up
// is part of what an operation costs.
template <class Body>
void runOurs(benchmark::State& state, int digits, Body body) {
    Values& values = valuesOf(digits);
    engine::ScopedAutoreleasePool pool;
    int i = 0;
    for (auto _ : state) {
        body(values.ours[0][i % VALUES], values.ours[1][i % VALUES], i);
        if (++i % DRAIN_EVERY == 0) pool.drain();
    }
}

// Has no pool, because the bodies write into the shared result or into buffers of their own.
template <class Body>
void runGmp(benchmark::State& state, int digits, Body body) {
    Values& values = valuesOf(digits);
    int i = 0;
    for (auto _ : state) {
        body(values.gmp[0][i % VALUES], values.gmp[1][i % VALUES], values.result, i);
        ++i;
    }
}

// "operation/who/digits"; built with append, since GCC 12 warns falsely on literal + string here.
std::string nameOf(const char* operation, const char* who, int digits) {
    std::string name(operation);
    name.append("/").append(who).append("/").append(std::to_string(digits));
    return name;
}

// The lambdas run long after these loops have ended, so they capture digits by value. Both
// libraries are registered one after the other for each size, which puts them side by side in the
// console output.
void registerAll() {
    for (int digits : SIZES) {
        benchmark::RegisterBenchmark(
            nameOf("add", "ours", digits).c_str(), [digits](benchmark::State& state) {
                runOurs(state, digits,
                        [](BigNumber* a, BigNumber* b, int) { benchmark::DoNotOptimize(a->add(b)); });
            });
        benchmark::RegisterBenchmark(nameOf("add", "gmp", digits).c_str(), [digits](benchmark::State& state) {
            runGmp(state, digits, [](mpz_ptr a, mpz_ptr b, mpz_ptr r, int) {
                mpz_add(r, a, b);
                // Makes the compiler assume the result in memory is read, so the write is not
                // optimised away. Bodies that yield a plain value use DoNotOptimize instead.
                benchmark::ClobberMemory();
            });
        });
    }
    for (int digits : SIZES) {
        benchmark::RegisterBenchmark(
            nameOf("compare", "ours", digits).c_str(), [digits](benchmark::State& state) {
                runOurs(state, digits,
                        [](BigNumber* a, BigNumber* b, int) { benchmark::DoNotOptimize(a->compare(b)); });
            });
        benchmark::RegisterBenchmark(
            nameOf("compare", "gmp", digits).c_str(), [digits](benchmark::State& state) {
                runGmp(state, digits,
                       [](mpz_ptr a, mpz_ptr b, mpz_ptr, int) { benchmark::DoNotOptimize(mpz_cmp(a, b)); });
            });
    }
    for (int digits : SIZES) {
        benchmark::RegisterBenchmark(nameOf("complexMultiply", "ours", digits).c_str(),
                                     [digits](benchmark::State& state) {
                                         runOurs(state, digits, [](BigNumber* a, BigNumber* b, int) {
                                             benchmark::DoNotOptimize(a->complexMultiply(b));
                                         });
                                     });
        benchmark::RegisterBenchmark(nameOf("complexMultiply", "gmp", digits).c_str(),
                                     [digits](benchmark::State& state) {
                                         runGmp(state, digits, [](mpz_ptr a, mpz_ptr b, mpz_ptr r, int) {
                                             mpz_mul(r, a, b);
                                             benchmark::ClobberMemory();
                                         });
                                     });
    }
    for (int digits : SIZES) {
        benchmark::RegisterBenchmark(
            nameOf("multiplyRationalNumber", "ours", digits).c_str(), [digits](benchmark::State& state) {
                runOurs(state, digits, [](BigNumber* a, BigNumber*, int i) {
                    // The 64 operands are a multiple of the 8 factors, so an operand meets the
                    // same factor on each round, and the GMP side sees the same pairs.
                    benchmark::DoNotOptimize(a->multiplyRationalNumber(FACTORS[i % FACTOR_COUNT]));
                });
            });
        benchmark::RegisterBenchmark(
            nameOf("multiplyRationalNumber", "gmp", digits).c_str(), [digits](benchmark::State& state) {
                runGmp(state, digits, [](mpz_ptr a, mpz_ptr, mpz_ptr r, int i) {
                    // GMP multiplies by whole hundredths and divides by 100, dropping the
                    // remainder: 123456 * 1.15 becomes 123456 * 115 / 100 = 141974. Rounding
                    // matters because 1.15 * 100.0 falls just below 115 in floating point, and a
                    // plain cast would give 114.
                    const unsigned long factor =
                        (unsigned long)std::nearbyint(FACTORS[i % FACTOR_COUNT] * 100.0);
                    mpz_mul_ui(r, a, factor);
                    mpz_tdiv_q_ui(r, r, 100);
                    benchmark::ClobberMemory();
                });
            });
    }
    for (int digits : SIZES) {
        benchmark::RegisterBenchmark(nameOf("display", "ours", digits).c_str(),
                                     [digits](benchmark::State& state) {
                                         runOurs(state, digits, [](BigNumber* a, BigNumber*, int) {
                                             char* text = a->display();
                                             benchmark::DoNotOptimize(text);
                                             // The caller owns the text, so freeing it is timed as
                                             // part of the operation.
                                             delete[] text;
                                         });
                                     });
        benchmark::RegisterBenchmark(nameOf("display", "gmp", digits).c_str(),
                                     [digits](benchmark::State& state) {
                                         // Reused by all iterations, so the GMP side allocates no
                                         // text. The longest case, 90 digits, shows 66 digits, 21
                                         // commas, a space and a ten-letter word, well within 256.
                                         char digitsText[256];
                                         char text[256];
                                         runGmp(state, digits, [&](mpz_ptr a, mpz_ptr, mpz_ptr, int) {
                                             gmpDisplay(a, digitsText, text);
                                             benchmark::DoNotOptimize(text);
                                             benchmark::ClobberMemory();
                                         });
                                     });
    }
}

// GMP's time times this is the most an operation of ours may take at the sizes with a goal.
constexpr double GOAL_RATIO = 3.0;
// Tests the end of the key. Including the slash keeps a size such as 120 from matching, and the
// length check keeps size() - 3 from wrapping around.
bool hasGoal(const std::string& key) {
    return key.size() > 3 &&
           (key.compare(key.size() - 3, 3, "/20") == 0 || key.compare(key.size() - 3, 3, "/40") == 0);
}

// The console output, then one line per operation and size with the ratio ours / GMP. With
// repetitions each figure is the fastest run: the one least disturbed by other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // May be called many times, so figures build up in pairs_ until Finalize. Aggregates such as
    // means are passed over, as are failed runs.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const size_t first = name.find('/');
            const size_t second = name.find('/', first + 1);
            if (first == std::string::npos || second == std::string::npos) continue;
            // Drops the middle part, so "add/ours/20" and "add/gmp/20" both become "add/20" and
            // land in the same pair.
            const std::string key = name.substr(0, first) + name.substr(second);
            // The reported time is in the run's own unit; dividing by the multiplier gives
            // seconds, which are then turned into nanoseconds.
            const double nanoseconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            Pair& pair = pairs_[key];
            // A negative order marks a key not seen before. order_ keeps the sequence of arrival,
            // since the map alone would sort as text and put "add/20" before "add/6".
            if (pair.order < 0) pair.order = int(order_.size()), order_.push_back(key);
            double& figure = name.compare(first + 1, second - first - 1, "ours") == 0 ? pair.ours : pair.gmp;
            // Zero means no figure yet; after that the smaller time stays.
            if (figure <= 0 || nanoseconds < figure) figure = nanoseconds;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %12s %8s %8s %13s\n", "operation/digits", "ours (ns)", "gmp (ns)", "ratio",
                    "goal", "ratio / goal");
        for (const std::string& key : order_) {
            const Pair& pair = pairs_[key];
            // One side can be absent, for instance when a filter on the command line picked just
            // one library, and then there is no ratio to give.
            if (pair.ours <= 0 || pair.gmp <= 0) continue;
            const double ratio = pair.ours / pair.gmp;
            if (!hasGoal(key)) {
                std::printf("%-28s %12.1f %12.1f %8.2f\n", key.c_str(), pair.ours, pair.gmp, ratio);
                continue;
            }
            // With ours at 150 ns and GMP at 50 ns the ratio is 3.00, exactly on the goal; 200 ns
            // would give 4.00, or 1.33 of the goal, and be marked as missed.
            std::printf("%-28s %12.1f %12.1f %8.2f %8s %13.2f%s\n", key.c_str(), pair.ours, pair.gmp, ratio,
                        "<= 3x", ratio / GOAL_RATIO, ratio <= GOAL_RATIO ? "" : "  (missed)");
        }
    }

private:
    struct Pair {
        double ours = 0;
        double gmp = 0;
        int order = -1;
    };
    std::map<std::string, Pair> pairs_;
    std::vector<std::string> order_;
};

}  // namespace

// Registration has to come before the run. Initialize removes the library's own flags from argv,
// so what remains is reported as unrecognised and ends with status 1. A missed goal shows in the
// table but does not change the exit status.
int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
