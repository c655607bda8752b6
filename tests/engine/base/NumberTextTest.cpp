/*
 * Holds the portable number formatter and parser to std::to_chars and std::from_chars. The
 * expected text comes from the two standardText overloads, chosen by argument type, and that type
 * has to match the flag given to shortestText: false for double, true for float. Formatting is
 * compared on chosen edge values and on seeded random bit patterns. Parsing is compared on a table
 * of good and malformed texts, first for acceptance and then for value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/NumberText.h"

// The portable forms stand in for std::to_chars / std::from_chars where the standard library
// has no floating-point ones (the browser build); here they are held to the real thing.

namespace {

// to_chars writes no terminating zero, so the string ends at the returned pointer. The shortest
// form of a double needs at most 24 characters, well within the 64.
std::string standardText(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Float needs its own overload because the shortest digits depend on the type: 0.1f is "0.1" as a
// float but "0.10000000149011612" once widened to double.
std::string standardText(float value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

TEST(NumberText, ShortestTextIsTheStandardLibrarysOnChosenValues) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              0.8,
                              1.0 / 3.0,
                              100000.0,
                              1e15,
                              1e16,
                              123456789012345680000.0,
                              1e21,
                              1e22,
                              1e-5,
                              1e-7,
                              0.000123,
                              5e-324,
                              2.2250738585072014e-308,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (const double value : doubles) {
        EXPECT_EQ(engine::portable::shortestText(value, false), standardText(value)) << value;
    }
    const float floats[] = {0.0f,        0.8f,        0.1f,
                            1.0f / 3.0f, 16777216.0f, 1e10f,
                            3e-6f,       1e-45f,      std::numeric_limits<float>::max()};
    for (const float value : floats) {
        EXPECT_EQ(engine::portable::shortestText(value, true), standardText(value)) << value;
    }
}

TEST(NumberText, ShortestTextIsTheStandardLibrarysOnRandomBitPatterns) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated from the
    // printed bits.
    std::mt19937_64 random(7);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        float f;
        const auto low = std::uint32_t(bits);
        std::memcpy(&f, &low, sizeof f);
        // Infinities and NaNs are skipped. They take about 1 in 2048 double patterns and 1 in 256
        // float patterns, so roughly 39,900 of the 40,000 candidates are compared.
        if (std::isfinite(d)) {
            ASSERT_EQ(engine::portable::shortestText(d, false), standardText(d)) << bits;
            ++compared;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(engine::portable::shortestText(f, true), standardText(f)) << low;
            ++compared;
        }
    }
    EXPECT_GT(compared, 30000);
}

TEST(NumberText, ParseWholeTakesWhatFromCharsTakes) {
    const char* texts[] = {"1.5",  "-2e3", "0",  "-0",    ".5",  "5.",  "1e-3",  "inf",
                           "-inf", "nan",  "",   "-",     " 1",  "1 ",  "+1",    "0x10",
                           "1e",   "1.5x", "e5", "1e400", "--1", "1,5", "1e-400"};
    for (const char* text : texts) {
        double standard = -7, portable = -7;
        const auto [end, error] = std::from_chars(text, text + std::strlen(text), standard);
        // from_chars stops at the first character it can't use and still reports success. For
        // "1.5x" it reads 1.5 and ends at the x, so the end must be checked as well.
        const bool standardOk = error == std::errc() && end == text + std::strlen(text);
        EXPECT_EQ(engine::portable::parseWhole(text, portable), standardOk) << '"' << text << '"';
        // A NaN is unequal even to itself, so for "nan" just the acceptance is compared.
        if (standardOk && !std::isnan(standard)) {
            EXPECT_EQ(portable, standard) << text;
        }
    }
}
