#include "ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Script.h"
#include "Session.h"
#include "input/EventListener.h"
#include "scene/Director.h"

namespace lumisette {
namespace {

struct Seen {
    engine::TouchPhase phase;
    float x, y;
    double t;
};

// A session without a game: the touches the script makes reach one fixed-priority listener.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        SessionOptions options;
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("lumisette-player-" + std::to_string(::getpid())))
                              .string();
        m_dataDir = options.dataDir;
        session = std::make_unique<Session>(options, nullptr);
        auto* listener = engine::TouchAllAtOnceListener::create();
        auto record = [this](engine::TouchPhase phase) {
            return [this, phase](const std::vector<engine::Touch>& touches) {
                for (const auto& t : touches)
                    seen.push_back({phase, t.location.x, t.location.y, session->time()});
            };
        };
        listener->onTouchesBegan = record(engine::TouchPhase::Began);
        listener->onTouchesMoved = record(engine::TouchPhase::Moved);
        listener->onTouchesEnded = record(engine::TouchPhase::Ended);
        engine::Director::shared().eventDispatcher().addListenerWithFixedPriority(listener, 1);
    }
    ~ScriptPlayerTest() override {
        session.reset();
        std::filesystem::remove_all(m_dataDir);
    }

    void play(const std::string& script, int frames) {
        ParsedScript parsed = parseScript(script);
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        ScriptPlayer player(*session, std::move(parsed.commands));
        for (int i = 0; i < frames; ++i) {
            player.runDue();
            session->frame();
        }
    }

    std::unique_ptr<Session> session;
    std::vector<Seen> seen;

private:
    std::string m_dataDir;
};

TEST_F(ScriptPlayerTest, ADragMovesOncePerFrameAlongItsLineAndReleasesAtItsEnd) {
    play("0.5 drag 0 0 60 30 0.05\n", 60);
    using P = engine::TouchPhase;
    const std::vector<std::tuple<P, float, float, double>> expected = {
        {P::Began, 0, 0, 0.5},
        {P::Moved, 20, 10, 0.5 + 1 / 60.0},
        {P::Moved, 40, 20, 0.5 + 2 / 60.0},
        {P::Ended, 60, 30, 0.5 + 3 / 60.0}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].phase, std::get<0>(expected[i]));
        EXPECT_NEAR(seen[i].x, std::get<1>(expected[i]), 0.01);
        EXPECT_NEAR(seen[i].y, std::get<2>(expected[i]), 0.01);
        EXPECT_NEAR(seen[i].t, std::get<3>(expected[i]), 1e-6);
    }
}

// Each drag used to queue all of its moves when it began: a 10^7 s drag ran out of memory and
// a thousand drags at once took seconds of sorted insertion.
TEST_F(ScriptPlayerTest, LongAndManyDragsCostNothingUpFront) {
    std::string script = "0.105 drag 0 0 1000 0 10000000\n";
    for (int i = 0; i < 1000; ++i) script += "0.2 drag 5 5 65 5 0.05\n";
    script += "0.3 tap 7 7\n";
    play(script, 30);
    std::size_t began = 0, moved = 0, ended = 0;
    for (const Seen& s : seen) {
        began += s.phase == engine::TouchPhase::Began;
        moved += s.phase == engine::TouchPhase::Moved;
        ended += s.phase == engine::TouchPhase::Ended;
    }
    // All on finger 0: the long drag moves each frame (8 times) until the short drags release
    // it at 0.25 s; each short drag moves twice; only the first release finds the finger down.
    EXPECT_EQ(began, 1u + 1000u + 1u);
    EXPECT_EQ(moved, 8u + 1000u * 2u);
    EXPECT_EQ(ended, 1u + 1u);
    EXPECT_NEAR(seen.back().x, 7, 0.01);  // the tap came last, after every drag had ended
}

}  // namespace
}  // namespace lumisette
