/*
 * Runs the program headless as a child process and checks the CSV it writes for --frame-stats.
 * Each test makes a directory of its own, builds a shell command, waits for it to end, then reads
 * the file line by line through split() and compares cells by column number. The expected frame
 * counts and times rest on a step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A trailing empty cell is dropped: "a,,b" gives three cells, "a," gives one and an empty line
// none. A row whose last value is missing therefore fails the size checks.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

}  // namespace

TEST(FrameStats, OneLinePerFrameWithTheSceneAndWhatItHolds) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-stats-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Two taps on the main screen: their handling belongs to the frame after each.
    std::ofstream(dir / "taps.txt") << "1.5 tap 384 100\n1.75 tap 384 100\n";
    // The temporary stream above closes at the end of its statement, so the script is written out
    // before the program opens it.
    const std::string command = std::string(LUMISETTE_EXE) + " --headless --seconds 2 --data " +
                                (dir / "data").string() + " --script " +
                                (dir / "taps.txt").string() + " --frame-stats " +
                                (dir / "f.csv").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "f.csv");
    std::string header;
    std::getline(in, header);
    const std::vector<std::string> columns = split(header);
    ASSERT_EQ(columns.size(), 23u) << header;
    EXPECT_EQ(columns[0], "t");
    EXPECT_EQ(columns[1], "scene");
    EXPECT_EQ(columns[15], "input_ms");
    EXPECT_EQ(columns[17], "present_ms");
    EXPECT_EQ(columns[19], "rss_anon_kb");
    EXPECT_EQ(columns[20], "rss_file_kb");
    EXPECT_EQ(columns[21], "filled_px");
    EXPECT_EQ(columns[22], "damage_boxes");

    int frames = 0;
    double decoded = 0, lastTime = 0, pixels = 0;
    bool mainScreen = false;
    std::vector<double> inputAt;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> cells = split(line);
        // Stops the test before the fixed indexes below could run past the end of a short row.
        ASSERT_EQ(cells.size(), columns.size()) << line;
        ++frames;
        EXPECT_GT(std::stod(cells[0]), lastTime);
        lastTime = std::stod(cells[0]);
        mainScreen |= cells[1] == "Main_Scren";
        pixels = std::max(pixels, std::stod(cells[8]));
        decoded += std::stod(cells[9]);
        EXPECT_GT(std::stod(cells[13]), 0) << "resident memory";
        // Its parts, anonymous and file-backed (the program's code at least), add up to it.
        EXPECT_GT(std::stod(cells[19]), 0);
        EXPECT_GT(std::stod(cells[20]), 0);
        // Compared without a tolerance, so the three figures must agree to the last unit.
        EXPECT_EQ(std::stod(cells[19]) + std::stod(cells[20]), std::stod(cells[13])) << line;
        EXPECT_GT(std::stod(cells[14]), 0) << "textures held";
        if (std::stod(cells[15]) > 0) inputAt.push_back(lastTime);
    }
    fs::remove_all(dir);
    // 2 s at 60 frames a second.
    EXPECT_EQ(frames, 120);
    EXPECT_TRUE(mainScreen) << "the splash hands over at 1 s";
    EXPECT_EQ(decoded, 0) << "nothing is drawn, so no picture needs its pixels";
    // The splash and main screens cover the 768 x 1024 frame at least once.
    EXPECT_GE(pixels, 768.0 * 1024);
    ASSERT_EQ(inputAt.size(), 2u) << "each tap's handling in one line, and only there";
    // A line carries the time at the end of its frame, so the tap at 1.5 shows at about 1.5167.
    // The tolerance is far below one frame (0.0167), so handling one frame early or late fails.
    EXPECT_NEAR(inputAt[0], 1.5 + 1 / 60.0, 1e-3);
    EXPECT_NEAR(inputAt[1], 1.75 + 1 / 60.0, 1e-3);
}

// With GL, the filled pixels are the frame's damage only: the splash's first frame is drawn
// whole, its still frames fill nothing; drawn whole (--full-frames) every frame fills the
// screen at least once.
TEST(FrameStats, FilledPixelsCountOnlyWhatTheFrameRedrew) {
    const fs::path dir =
        fs::temp_directory_path() / ("lumisette-filled-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* option;
        bool damageOnly;
    };
    for (const Case& c : {Case{"", true}, Case{"--full-frames", false}}) {
        SCOPED_TRACE(c.option);
        // 0.9 s ends before the splash hands over at 1 s, so the still frames counted below are
        // the splash's own.
        const std::string command = std::string(LUMISETTE_EXE) +
                                    " --headless --draw --seconds 0.9 --data " +
                                    (dir / "data").string() + " --frame-stats " +
                                    (dir / "f.csv").string() + " " + c.option + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "f.csv");
        std::string header;
        std::getline(in, header);
        int frames = 0, still = 0;
        // The count goes up after the body, so inside it frames is the zero-based index, and 0
        // marks the first frame; after the loop it is the total.
        for (std::string line; std::getline(in, line); ++frames) {
            const std::vector<std::string> cells = split(line);
            ASSERT_EQ(cells.size(), 23u) << line;
            const double filled = std::stod(cells[21]);
            const int boxes = std::stoi(cells[22]);
            // The box count tells three cases apart: -1 for a frame drawn whole, 0 for one that
            // redrew nothing, and otherwise a partial redraw.
            if (frames == 0 || !c.damageOnly) {
                EXPECT_EQ(boxes, -1) << "drawn whole: " << line;
                EXPECT_GE(filled, 768.0 * 1024) << line;
            } else if (boxes == 0) {
                ++still;
                EXPECT_EQ(filled, 0) << line;
            } else {
                EXPECT_LT(filled, std::stod(cells[8])) << "less than the quads submitted: " << line;
            }
        }
        EXPECT_EQ(frames, 54);
        if (c.damageOnly) {
            EXPECT_GT(still, 10) << "the splash stands still for most of a second";
        }
    }
    fs::remove_all(dir);
}
