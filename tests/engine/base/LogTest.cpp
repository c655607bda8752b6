/*
 * Sends one line of each priority through the log for several stderr levels, and checks that the
 * level filters stderr alone while an added sink still receives all four lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"

namespace {

using engine::LogPriority;

TEST(Log, StderrKeepsLinesFromItsLevelWhileSinksGetEveryLine) {
    std::vector<std::string> sunk;
    const int sink =
        engine::addLogSink([&](LogPriority, std::string_view tag, std::string_view text) {
            sunk.push_back(std::string(tag) + ":" + std::string(text));
        });
    struct Case {
        LogPriority lowest;
        const char* shown;
    };
    for (const Case& c :
         {Case{LogPriority::Debug, "D/t: d\nI/t: i\nW/t: w\nE/t: e\n"},
          Case{LogPriority::Warning, "W/t: w\nE/t: e\n"}, Case{LogPriority::Error, "E/t: e\n"}}) {
        sunk.clear();
        engine::setStderrLevel(c.lowest);
        testing::internal::CaptureStderr();
        engine::logDebug("t", "d");
        engine::logInfo("t", "i");
        engine::logWarning("t", "w");
        engine::logError("t", "e");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
        EXPECT_EQ(sunk, (std::vector<std::string>{"t:d", "t:i", "t:w", "t:e"}));
    }
    // The level and the sink list outlive this test, and the sink refers to the local `sunk`, so
    // both are put back before returning.
    engine::setStderrLevel(LogPriority::Debug);
    engine::removeLogSink(sink);
}

}  // namespace
