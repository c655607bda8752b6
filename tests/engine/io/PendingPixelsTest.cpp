#include "io/PendingPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

// Held jobs go to the workers only as they are released, in the order held: at least the
// share of the weight asked for, and one job at least. What is never released the engine
// thread makes itself when it takes it.
TEST(DecodePool, ReleasesHeldJobsInOrderByTheirShareOfTheWeight) {
    struct Case {
        std::vector<double> shares;
        std::vector<int> runAfter;  // jobs made after each release
    };
    const std::vector<double> weights{1, 1, 2, 4};
    const Case cases[] = {
        {{0}, {1}},             // no share asked: one all the same
        {{0.25}, {2}},          // 2 of 8
        {{0.3}, {3}},           // 2.4 of 8: the third is let go whole
        {{0.25, 0.5}, {2, 4}},  // then 3 of the 6 left
        {{0.5, 1}, {3, 4}},
        {{1, 1}, {4, 4}},  // nothing left to release
    };
    for (const Case& c : cases) {
        std::atomic<int> calls = 0;
        std::vector<std::shared_ptr<PendingPixels>> jobs;
        engine::DecodePool pool(1);
        for (double weight : weights) {
            jobs.push_back(std::make_shared<PendingPixels>(counting(calls)));
            pool.hold(jobs.back(), weight);
        }
        for (std::size_t i = 0; i < c.shares.size(); ++i) {
            pool.release(c.shares[i]);
            const int expected = c.runAfter[i];
            const auto made = [&jobs] {
                return std::count_if(jobs.begin(), jobs.end(),
                                     [](auto& job) { return job->ready(); });
            };
            for (int spins = 0; made() < expected && spins < 10000; ++spins)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int j = 0; j < int(jobs.size()); ++j) {
                EXPECT_EQ(jobs[j]->ready(), j < expected)
                    << "job " << j << " after release " << i << " of share " << c.shares[i];
            }
        }
        const int made = calls;
        std::string error;
        engine::VisibleArea box;
        for (auto& job : jobs) EXPECT_TRUE(job->take(error, box));
        EXPECT_EQ(calls, made + int(jobs.size()) - c.runAfter.back())
            << "the ones never released are made by the taker";
    }
}
