/*
 * Runs the built program as a child process on a virtual X display and judges it by its exit
 * status and the files it leaves. Each test makes a folder named after the process id, writes a
 * script that ends in quit, waits for the command, then reads back a screenshot or a trace. Both
 * are skipped where xvfb-run is not installed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "io/PngCodec.h"

namespace fs = std::filesystem;

// The window mode under a virtual X display: a script's screenshot shows a drawn frame.
TEST(WindowRun, DrawsFramesInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(dir / "s.txt") << "2 screenshot " << (dir / "shot.png").string() << "\n3 quit\n";
    // With -a, xvfb-run picks a free display number, so runs side by side do not collide. The
    // 1024x1024 screen has room for the 384x512 window.
    const std::string command = "xvfb-run -a -s '-screen 0 1024x1024x24' " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();

    std::ifstream png(dir / "shot.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    const auto image = engine::decodePng(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 384);
    EXPECT_EQ(image->height, 512);
    std::size_t lit = 0;
    // Four bytes make a pixel and the fourth is left out of the sum. A pixel of 10, 10, 10 sums to
    // 30 and is not lit; 31 is.
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        lit += image->pixels[i] + image->pixels[i + 1] + image->pixels[i + 2] > 30;
    }
    // More than a tenth of the pixels must be lit: 384 x 512 is 196608, so at least 19661.
    EXPECT_GT(lit, image->pixels.size() / 4 / 10) << "the frame is nearly black";
    fs::remove_all(dir);
}

// `--start` opens its scene in the window mode as well, after the launch's splash.
TEST(WindowRun, StartOpensTheNamedSceneInTheWindow) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << "0.5 quit\n";
    const std::string command = "xvfb-run -a -s '-screen 0 1024x1024x24' " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " --trace " + (dir / "t.jsonl").string() +
                                " --start SimpleCharacterSpa 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    // Two streams, because inserting an empty err.txt sets the fail bit and a shared stream would
    // then drop the trace.
    std::stringstream errors, trace;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();
    trace << std::ifstream(dir / "t.jsonl").rdbuf();
    const std::string text = trace.str();
    const auto splash = text.find("\"kind\":\"scene\",\"name\":\"SplashScreen\"");
    const auto spa = text.find("\"kind\":\"scene\",\"name\":\"SimpleCharacterSpa\"");
    EXPECT_NE(splash, std::string::npos) << text;
    EXPECT_NE(spa, std::string::npos) << text;
    // Both finds give the first match, so the offsets show the order. The npos checks above are
    // needed: npos is the largest value, and a missing spa scene would pass here.
    EXPECT_LT(splash, spa);
    fs::remove_all(dir);
}
