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

// Checks the question generator by adding up the number words in its text independently, and the
// desktop host by replacing both the gate and the link opener with lambdas that record their
// calls. A privacy call enters the host, which asks the gate and hands the address to the opener
// only after a yes. The gate may answer inside the call or long after it, and both ways are
// covered.
int spelledSum(const std::string& text) {
    static const std::vector<std::string> words = {"zero", "one", "two",   "three", "four",
                                                   "five", "six", "seven", "eight", "nine"};
    int sum = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Searching on from at + 1 counts a repeated word each time: "seven" twice adds 14. Words
        // are matched as substrings, so the sum is right only for texts whose numbers run from
        // zero to nine.
        for (std::size_t at = text.find(words[i]); at != std::string::npos;
             at = text.find(words[i], at + 1)) {
            sum += int(i);
        }
    }
    return sum;
}

TEST(ParentalQuestion, IsASumInWordsWithThreeDistinctAnswersOneOfThemRight) {
    std::set<int> rightPlaces;
    for (std::uint32_t seed = 0; seed < 64; ++seed) {
        const auto q = lumisette::makeParentalQuestion(seed);
        EXPECT_TRUE(std::none_of(q.text.begin(), q.text.end(), ::isdigit)) << q.text;
        // These two stop the test on failure, because q.right is used as an index just below.
        ASSERT_GE(q.right, 0);
        ASSERT_LT(q.right, 3);
        EXPECT_EQ(q.answers[q.right], spelledSum(q.text)) << q.text;
        EXPECT_GT(q.answers[q.right], 10) << "counting on fingers must not be enough";
        EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 3u);
        rightPlaces.insert(q.right);
    }
    EXPECT_EQ(rightPlaces.size(), 3u) << "the right answer must not always sit on one button";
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
