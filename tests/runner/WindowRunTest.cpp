#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "io/PngCodec.h"

namespace fs = std::filesystem;

// The window mode under a virtual X display: a script's screenshot shows a drawn frame.
TEST(WindowRun, DrawsFramesInAWindowUnderXvfb) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << "2 screenshot " << (dir / "shot.png").string() << "\n3 quit\n";
    const std::string command = std::string(XVFB_SESSION) + " --screen 1024x1024x24 " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();
    // Quiet by default: on a machine without a sound card, that one line and nothing else.
    const std::string said = errors.str();
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << "ALSA's own lines reached stderr";

    std::ifstream png(dir / "shot.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    const auto image = engine::decodePng(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 384);
    EXPECT_EQ(image->height, 512);
    std::size_t lit = 0;
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
        lit += image->pixels[i] + image->pixels[i + 1] + image->pixels[i + 2] > 30;
    }
    EXPECT_GT(lit, image->pixels.size() / 4 / 10) << "the frame is nearly black";
    fs::remove_all(dir);
}

// `--start` opens its scene in the window mode as well, after the launch's splash.
TEST(WindowRun, StartOpensTheNamedSceneInTheWindow) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-start-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << "0.5 quit\n";
    const std::string command = std::string(XVFB_SESSION) + " --screen 1024x1024x24 " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " --trace " + (dir / "t.jsonl").string() +
                                " --start SimpleCharacterSpa 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors, trace;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();
    trace << std::ifstream(dir / "t.jsonl").rdbuf();
    const std::string text = trace.str();
    const auto splash = text.find("\"kind\":\"scene\",\"name\":\"SplashScreen\"");
    const auto spa = text.find("\"kind\":\"scene\",\"name\":\"SimpleCharacterSpa\"");
    EXPECT_NE(splash, std::string::npos) << text;
    EXPECT_NE(spa, std::string::npos) << text;
    EXPECT_LT(splash, spa);
    fs::remove_all(dir);
}

namespace {

std::optional<engine::Image> readPng(const fs::path& path) {
    std::ifstream png(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), {});
    return engine::decodePng(bytes);
}

}  // namespace

// F11 under a window manager on a 1024x768 screen: the window fills it, the game's 384x512
// frame shows whole at 1.5x between black bars (224 pixels each side) and is still drawn at
// 384x512; a click on the play button, where it shows in the letterbox, reaches it.
TEST(WindowRun, F11ShowsTheWholePictureBetweenBarsAndClicksReachItThroughThem) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    ASSERT_EQ(std::system("command -v openbox >/dev/null 2>&1"), 0)
        << "openbox is missing (scripts/setup check installs it)";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-full-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The title screen takes taps from about 5 s; its play button is at design (268, 300).
    std::ofstream(dir / "s.txt") << "1 window_key F11\n"
                                 << "2 screenshot " << (dir / "frame.png").string() << "\n"
                                 << "2 window_screenshot " << (dir / "window.png").string() << "\n"
                                 << "6 window_click 425 543\n"
                                 << "10 quit\n";
    const std::string command = std::string(XVFB_SESSION) + " --wm --screen 1024x768x24 " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " --trace " + (dir / "t.jsonl").string() + " 2>" +
                                (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors, trace;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();

    const auto frame = readPng(dir / "frame.png");
    const auto window = readPng(dir / "window.png");
    ASSERT_TRUE(frame && window);
    EXPECT_EQ(frame->width, 384);
    EXPECT_EQ(frame->height, 512);
    ASSERT_EQ(window->width, 1024);
    ASSERT_EQ(window->height, 768);
    std::size_t barsLit = 0;
    double difference = 0;
    for (int y = 0; y < 768; ++y) {
        for (int x : {0, 100, 223, 800, 900, 1023}) {
            const std::uint8_t* p = window->pixel(x, y);
            barsLit += p[0] + p[1] + p[2] > 0;
        }
    }
    // The picture is the frame, scaled: sampled at each frame pixel's centre.
    for (int fy = 0; fy < 512; ++fy) {
        for (int fx = 0; fx < 384; ++fx) {
            const std::uint8_t* a = frame->pixel(fx, fy);
            const std::uint8_t* b =
                window->pixel(224 + int((fx + 0.5) * 1.5), int((fy + 0.5) * 1.5));
            for (int c = 0; c < 3; ++c) difference += std::abs(int(a[c]) - int(b[c]));
        }
    }
    EXPECT_EQ(barsLit, 0u) << "the bars are not black";
    EXPECT_LT(difference / (384 * 512 * 3), 4.0) << "the picture is not the whole frame, scaled";

    trace << std::ifstream(dir / "t.jsonl").rdbuf();
    const std::string text = trace.str();
    EXPECT_NE(text.find("\"kind\":\"scene\",\"name\":\"Level_Screen\""), std::string::npos)
        << "the click did not reach the play button";
    fs::remove_all(dir);
}

// In the window every frame drawn only where it changed is the frame drawn whole: into hand
// mehndi and a design picked (its recolouring program first drawn amid a redraw of what
// changed), each frame checked on the window's own buffer.
TEST(WindowRun, FramesDrawnOnlyWhereTheyChangedAreThoseDrawnWhole) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-damage-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "s.txt") << "6.5 tap 269 300.8\n11.0 tap 203 692.8\n"
                                 << "13.0 tap 244 172.0\n14.0 quit\n";
    const std::string command = std::string(XVFB_SESSION) + " --screen 1024x1024x24 " +
                                std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
                                (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                                " --check-damage frames 2>" + (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors.str();
    EXPECT_NE(errors.str().find("841 frames drawn both ways, all the same"), std::string::npos)
        << errors.str();
    fs::remove_all(dir);
}

// With no display at all, SDL would fall back to a driver that shows nothing: the window mode
// says so and stops instead of playing where no one can see.
TEST(WindowRun, NoDisplayRefusesInsteadOfPlayingUnseen) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-window-none-" + std::to_string(::getpid()));
    fs::create_directories(dir / "run");
    std::ofstream(dir / "s.txt") << "1 quit\n";
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "XDG_RUNTIME_DIR=" +
        (dir / "run").string() + " " + std::string(LUMISETTE_EXE) + " --window 384x512 --data " +
        (dir / "data").string() + " --script " + (dir / "s.txt").string() + " 2>" +
        (dir / "err.txt").string();
    const int status = std::system(command.c_str());
    std::stringstream errors;
    errors << std::ifstream(dir / "err.txt").rdbuf();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << errors.str();
    EXPECT_NE(errors.str().find("no window could be opened"), std::string::npos) << errors.str();
    fs::remove_all(dir);
}
