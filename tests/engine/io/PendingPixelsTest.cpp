#include "render/PendingPixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "io/DecodePool.h"

using engine::Image;
using engine::PendingPixels;

namespace {

PendingPixels::Maker counting(std::atomic<int>& calls) {
    return [&calls](std::string&, engine::VisibleArea&) -> std::optional<Image> {
        ++calls;
        return Image{1, 1, {1, 2, 3, 4}};
    };
}

}  // namespace

TEST(PendingPixels, TakenBeforeAnyWorkerStartsIsMadeHereAndNotAgainByTheWorker) {
    std::atomic<int> calls = 0;
    PendingPixels pixels(counting(calls));
    std::string error;
    engine::VisibleArea box;
    EXPECT_TRUE(pixels.take(error, box));
    pixels.run();  // a worker reaching it late
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pixels.ready());
    EXPECT_TRUE(pixels.take(error, box)) << "taken again, made again";
    EXPECT_EQ(calls, 2);
}

TEST(PendingPixels, AFailureCarriesItsReason) {
    PendingPixels pixels([](std::string& error, engine::VisibleArea&) -> std::optional<Image> {
        error = "bad data";
        return std::nullopt;
    });
    pixels.run();
    EXPECT_TRUE(pixels.ready());
    std::string error;
    engine::VisibleArea box;
    EXPECT_FALSE(pixels.take(error, box));
    EXPECT_EQ(error, "bad data");
}

// Many jobs through the pool while the engine side takes them as they come: each is made
// exactly once and every take gets its pixels (run under the thread sanitiser too).
TEST(PendingPixels, PoolAndTakerShareTheWorkWithoutMakingAnythingTwice) {
    std::atomic<int> calls = 0;
    std::vector<std::shared_ptr<PendingPixels>> jobs;
    {
        engine::DecodePool pool;
        for (int i = 0; i < 200; ++i) {
            jobs.push_back(std::make_shared<PendingPixels>(counting(calls)));
            pool.submit(jobs.back());
        }
        std::string error;
        engine::VisibleArea box;
        for (auto& job : jobs) {
            const auto image = job->take(error, box);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->pixels[3], 4);
        }
    }
    EXPECT_EQ(calls, 200);
}
