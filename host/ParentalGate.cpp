#include "ParentalGate.h"

#include <algorithm>
#include <random>

namespace lumisette {
namespace {

constexpr const char* kNumberWords[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Addends from six to nineteen: 196 sums from 12 to 38, past counting on fingers.
constexpr int kLowest = 6, kHighest = 19;

}  // namespace

ParentalQuestion makeParentalQuestion(std::uint32_t seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> addend(kLowest, kHighest), gap(1, 4), rank(0, 2);
    const int a = addend(draw), b = addend(draw);
    const int answer = a + b;
    ParentalQuestion q;
    q.text =
        std::string("For grown-ups: what is ") + kNumberWords[a] + " plus " + kNumberWords[b] + "?";
    // The right answer is the smallest, the middle or the largest of the three alike, with
    // gaps drawn the same way each time, so neither the values nor their order tell it.
    const int below = gap(draw), above = gap(draw);
    switch (rank(draw)) {
        case 0:
            q.answers = {answer, answer + below, answer + below + above};
            break;
        case 1:
            q.answers = {answer - below, answer, answer + above};
            break;
        default:
            q.answers = {answer - below - above, answer - below, answer};
            break;
    }
    std::shuffle(q.answers.begin(), q.answers.end(), draw);
    q.right = int(std::find(q.answers.begin(), q.answers.end(), answer) - q.answers.begin());
    return q;
}

}  // namespace lumisette
