/*
 * Tests writes whose bytes are made and stored in the background while the engine thread carries
 * on. A write passes through encoding, storing and finally delivery, when the observer or the
 * failure callback runs on the thread that asks for it. Most tests hold a write at the encoding
 * stage with a promise, so that its order against reads, second writes and deliveries is fixed and
 * not left to chance. Where the test thread itself will block on the held write, a helper thread
 * has to be started first to release it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "TempDirectory.h"
#include "io/FileUtils.h"

using engine::FileUtils;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A write whose encoding holds until the test lets it go, to catch it in flight.
struct HeldWrite {
    std::promise<void> release;
    // A shared future can be copied into the maker's lambda, while a plain one can only be moved.
    // Setting the promise a second time would throw, so each held write is released once.
    std::shared_future<void> released = release.get_future().share();
    FileUtils::BytesMaker maker(const std::string& text) const {
        return [held = released, text] {
            held.wait();
            return bytesOf(text);
        };
    }
};

// Lets `held` go from another thread a little later, while the test thread is blocked.
std::thread releaseSoon(std::shared_ptr<HeldWrite> held) {
    return std::thread([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        held->release.set_value();
    });
}

// What the observer saw: each path told, with the file's content at that moment.
struct Seen {
    std::vector<std::string> contents;
    std::vector<std::thread::id> threads;
};

// A FileUtils whose observer records what it is told.
class ObservedWrites : public testing::Test {
protected:
    ObservedWrites() {
        files.setWriteObserver([this](const std::string& path) {
            // The file is read back during the call itself, so the record shows whether it was
            // already whole when the observer was told. Only the file name is used, since `dir`
            // reads relative to its root.
            seen.contents.push_back(dir.read(std::filesystem::path(path).filename().string()));
            seen.threads.push_back(std::this_thread::get_id());
        });
    }
    // Declared before `files` so that it is destroyed after it, and the folder still exists while
    // FileUtils shuts down.
    TempDirectory dir;
    FileUtils files;
    Seen seen;
};

TEST_F(ObservedWrites, TheObserverHearsOnTheEngineThreadOnlyWhenDeliveredAfterTheFileIsWhole) {
    HeldWrite held;
    files.writeFileInBackground(dir.file("photo.png"), held.maker("new photo"));
    files.deliverFinishedWrites();  // still encoding: nothing to tell
    EXPECT_TRUE(seen.contents.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("photo.png")));

    held.release.set_value();
    // Waiting completes the file but tells nobody; delivery is a separate step, as the next checks
    // show.
    files.waitForPendingWrites();
    EXPECT_EQ(dir.read("photo.png"), "new photo");
    EXPECT_TRUE(seen.contents.empty()) << "told before the next frame";
    files.deliverFinishedWrites();
    ASSERT_EQ(seen.contents.size(), 1u);
    EXPECT_EQ(seen.contents[0], "new photo");
    EXPECT_EQ(seen.threads[0], std::this_thread::get_id());
    files.deliverFinishedWrites();
    EXPECT_EQ(seen.contents.size(), 1u) << "told once";
}

TEST_F(ObservedWrites, ASecondWriteWhileTheFirstIsEncodingKeepsBothInOrderAndTheLastWins) {
    dir.write("photo.png", "old photo");
    auto held = std::make_shared<HeldWrite>();
    files.writeFileInBackground(dir.file("photo.png"), held->maker("first"));
    // The first goes only once the second is asked for.
    std::thread releaser = releaseSoon(held);
    // This call blocks until the first write to the same path is done. Without the releaser
    // already running, it would wait forever.
    files.writeFileInBackground(dir.file("photo.png"), [] { return bytesOf("second"); });
    releaser.join();
    // The first was finished and told before the second began.
    ASSERT_EQ(seen.contents.size(), 1u);
    EXPECT_EQ(seen.contents[0], "first");
    // Unlike waitForPendingWrites, this both waits and delivers, so the second entry appears
    // without a further call.
    files.finishPendingWrites();
    ASSERT_EQ(seen.contents.size(), 2u);
    EXPECT_EQ(seen.contents[1], "second");
    EXPECT_EQ(dir.read("photo.png"), "second");
    EXPECT_EQ(dir.temporaries(), std::vector<std::string>{});
}

TEST(BackgroundWrites, ReadingAFileStillBeingWrittenGetsTheWholeNewFile) {
    TempDirectory dir;
    FileUtils files;
    dir.write("photo.png", "old photo");
    auto held = std::make_shared<HeldWrite>();
    files.writeFileInBackground(dir.file("photo.png"), held->maker("new photo"));
    std::thread releaser = releaseSoon(held);
    // The read waits for the pending write to the same path, which is why the releaser is started
    // before it.
    const auto bytes = files.readBytes(dir.file("photo.png"));
    releaser.join();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, bytesOf("new photo"));
}

TEST(BackgroundWrites, ShutdownWaitsForEveryPendingWrite) {
    TempDirectory dir;
    {
        FileUtils files;
        for (int i = 0; i < 3; ++i) {
            const std::string name = "photo" + std::to_string(i) + ".png";
            // The pause keeps writes pending when the scope ends. A different letter per file and
            // 100000 bytes would expose mixed-up or cut-off contents.
            files.writeFileInBackground(dir.file(name), [i] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return bytesOf(std::string(100000, char('a' + i)));
            });
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dir.read("photo" + std::to_string(i) + ".png"),
                  std::string(100000, char('a' + i)));
    }
}

TEST_F(ObservedWrites, AFailedWriteRunsItsFailureOnTheEngineThreadAndTellsNoObserver) {
    dir.write("photo.png", "old photo");
    std::filesystem::create_directories(dir.file("taken"));
    const struct {
        std::string path;
        FileUtils::BytesMaker make;
    } cases[] = {
        {dir.file("taken"), [] { return bytesOf("photo"); }},  // a directory is never replaced
        {dir.file("photo.png"), [] { return std::vector<std::uint8_t>{}; }},  // nothing made
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // A default id matches no running thread, so the comparison below also fails if the
        // callback never ran.
        std::thread::id failedOn;
        files.writeFileInBackground(c.path, c.make,
                                    [&failedOn] { failedOn = std::this_thread::get_id(); });
        files.finishPendingWrites();
        EXPECT_EQ(failedOn, std::this_thread::get_id());
    }
    EXPECT_TRUE(seen.contents.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
    EXPECT_EQ(dir.read("photo.png"), "old photo");
}

}  // namespace
