// The parental gate: a question a child cannot pass by chance, and the desktop host opening
// a link only when the gate says yes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "Harness.h"
#include "ParentalGate.h"
#include "platform/Host.h"

namespace {

// The sum of the number words in `text` (whole words, zero to nineteen).
int spelledSum(const std::string& text) {
    static const std::vector<std::string> words = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    int sum = 0;
    std::string word;
    for (const char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '-') {
            word += c;
            continue;
        }
        const auto it = std::find(words.begin(), words.end(), word);
        if (it != words.end()) sum += int(it - words.begin());
        word.clear();
    }
    return sum;
}

// Over 10,000 gates: many sums, each right answer on every button and as often the smallest,
// middle or largest of the three, so neither its place nor its value gives it away.
TEST(ParentalQuestion, IsASumInWordsWhoseRightAnswerNeitherPlaceNorOrderGivesAway) {
    constexpr int kGates = 10000;
    std::set<std::string> sums;
    int onButton[3] = {}, byRank[3] = {};
    for (std::uint32_t seed = 0; seed < kGates; ++seed) {
        const auto q = lumisette::makeParentalQuestion(seed);
        ASSERT_TRUE(std::none_of(q.text.begin(), q.text.end(), ::isdigit)) << q.text;
        ASSERT_GE(q.right, 0);
        ASSERT_LT(q.right, 3);
        ASSERT_EQ(q.answers[q.right], spelledSum(q.text)) << q.text;
        ASSERT_GT(q.answers[q.right], 10) << "counting on fingers must not be enough";
        ASSERT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 3u);
        ASSERT_GT(*std::min_element(q.answers.begin(), q.answers.end()), 0);
        sums.insert(q.text);
        ++onButton[q.right];
        ++byRank[std::count_if(q.answers.begin(), q.answers.end(),
                               [&](int v) { return v < q.answers[q.right]; })];
    }
    EXPECT_GE(sums.size(), 150u);
    for (int k = 0; k < 3; ++k) {
        // A third each, within about four standard deviations (0.0047).
        EXPECT_NEAR(onButton[k] / double(kGates), 1.0 / 3, 0.02) << "button " << k;
        EXPECT_NEAR(byRank[k] / double(kGates), 1.0 / 3, 0.02) << "smallest, middle, largest " << k;
    }
}

lumisette::HostCall privacyCall() {
    return {.classPath = "", .method = "openPrivacyPolicy", .signature = "", .args = {}};
}

TEST(DesktopHostGate, OpensTheLinkOnlyWhenTheGateSaysYes) {
    struct Case {
        const char* name;
        std::optional<bool> answer;  // no value: no gate at all
        bool opens;
    };
    for (const Case c : {Case{"right answer", true, true}, Case{"wrong answer", false, false},
                         Case{"no gate", std::nullopt, false}}) {
        // A new harness for each case, so a line logged by the previous case cannot satisfy the
        // log check.
        lumisette::test::Harness h;  // captures the log
        lumisette::DesktopHost host({});
        host.setPrivacyPolicyUrl("https://example.org/p");
        std::vector<std::string> opened;
        int asked = 0;
        host.setLinkOpener([&](const std::string& url) { opened.push_back(url); });
        if (c.answer) {
            host.setParentalGate([&](const std::function<void(bool)>& answer) {
                ++asked;
                answer(*c.answer);
            });
        }
        host.callStatic(privacyCall());
        // Tests whether an answer exists, not what it is: the wrong-answer case holds false and
        // still expects one question.
        EXPECT_EQ(asked, c.answer ? 1 : 0) << c.name;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{"https://example.org/p"}
                                  : std::vector<std::string>{})
            << c.name;
        EXPECT_TRUE(h.logged(c.opens ? "parental gate passed" : "parental gate not passed"))
            << c.name;
    }
}

// A page's dialog answers after the call returned, from its click; meanwhile the game runs and
// the link can be tapped again.
TEST(DesktopHostGate, AGateAnsweredLaterIsAskedOnceAndOpensOnce) {
    for (const bool passed : {true, false}) {
        lumisette::test::Harness h;
        lumisette::DesktopHost host({});
        host.setPrivacyPolicyUrl("https://example.org/p");
        std::vector<std::string> opened;
        // Keeps the callbacks instead of calling them, which leaves the question open after
        // callStatic returns.
        std::vector<std::function<void(bool)>> questions;
        host.setLinkOpener([&](const std::string& url) { opened.push_back(url); });
        host.setParentalGate(
            [&](const std::function<void(bool)>& answer) { questions.push_back(answer); });
        host.callStatic(privacyCall());
        host.callStatic(privacyCall());  // tapped again while the dialog shows
        ASSERT_EQ(questions.size(), 1u) << "one question at a time";
        EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
        EXPECT_TRUE(h.logged("not asked again"));
        questions[0](passed);
        // The repeated answer must have no effect: after a yes the count of opened links stays 1,
        // after a no it stays 0.
        questions[0](passed);  // a second click on the answered dialog
        EXPECT_EQ(opened.size(), passed ? 1u : 0u);
        // Answered: the next tap asks anew.
        host.callStatic(privacyCall());
        // Two in total: the first question and this new one. The tap made while the dialog was
        // open added none, and a refusal does not block later questions.
        EXPECT_EQ(questions.size(), 2u);
    }
}

}  // namespace
