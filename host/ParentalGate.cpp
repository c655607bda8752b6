#include "ParentalGate.h"

#include <algorithm>
#include <random>

namespace lumisette {
namespace {

struct Sum {
    const char* words;
    int a, b;
};

// Sums past ten, so counting on fingers is not enough either.
constexpr Sum kSums[] = {{"seven plus five", 7, 5}, {"eight plus six", 8, 6},
                         {"nine plus four", 9, 4},  {"six plus seven", 6, 7},
                         {"eight plus five", 8, 5}, {"nine plus seven", 9, 7}};

}  // namespace

ParentalQuestion makeParentalQuestion(std::uint32_t seed) {
    std::minstd_rand draw(seed + 1);  // minstd_rand must not start from 0
    const Sum& sum = kSums[draw() % std::size(kSums)];
    const int answer = sum.a + sum.b;
    ParentalQuestion q;
    q.text = std::string("For grown-ups: what is ") + sum.words + "?";
    q.answers = {answer - 1, answer, answer + 1};
    std::shuffle(q.answers.begin(), q.answers.end(), draw);
    q.right = int(std::find(q.answers.begin(), q.answers.end(), answer) - q.answers.begin());
    return q;
}

}  // namespace lumisette
