/*
 * Checks the two text inputs of the runner: timed scripts and the command line. Both parsers hand
 * back a result that carries either an error or the parsed values, so the tests look at the error
 * first and only then read the rest. Script errors carry a line number and a message, while option
 * errors are plain strings that are empty on success. The last test ties the help text, the option
 * table and the option parser together, so that an option changed in one place shows up as a
 * failure.
 */
#include <gtest/gtest.h>

#include "Options.h"
#include "Script.h"

using namespace lumisette;

TEST(Script, ParsesEveryCommandAndSortsByTime) {
    // The commands are out of order on purpose: the tap stands first in the text at 2.5 s but
    // comes out at index 4, after the commands at 0, 0.1, 0.2 and 1.
    const auto parsed = parseScript(
        "# a comment line\n"
        "2.5 tap 100 200   # trailing comment\n"
        "0 down 1 10 20\n"
        "0.1 move 1 11 21\n"
        "0.2 up 1 12 22\n"
        "1 drag 0 0 100 100 0.5\n"
        "3 back\n3 background\n3 foreground\n"
        "4 host getMorePath /tmp/b c.png\n"
        "5 screenshot shot.png\n"
        "6 quit\n");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.commands.size(), 11u);
    EXPECT_EQ(parsed.commands[0].name, "down");
    EXPECT_EQ(parsed.commands[3].name, "drag");
    EXPECT_EQ(parsed.commands[4].name, "tap");
    EXPECT_EQ(parsed.commands[4].numbers, (std::vector<double>{100, 200}));
    // The number is the place in the text, counted from 1 with the comment line included, and
    // sorting leaves it alone.
    EXPECT_EQ(parsed.commands[4].line, 2);
    // Arguments split at spaces, so a path with a space in it arrives as two words.
    EXPECT_EQ(parsed.commands[8].words,
              (std::vector<std::string>{"getMorePath", "/tmp/b", "c.png"}));
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    } cases[] = {
        {"1 tap 1 2\nx tap 1 2\n", 2, "not a time"},
        {"1 tap 1\n", 1, "takes 2 numbers"},
        {"\n\n1 jump 1 2\n", 3, "unknown command"},
        {"1 tap 1 two\n", 1, "not a number"},
        {"1 host\n", 1, "callback name"},
        {"1 screenshot\n", 1, "file name"},
        {"1 window_key\n", 1, "key name"},
        {"1 window_click 10\n", 1, "takes 2 numbers"},
        {"1 window_screenshot\n", 1, "file name"},
        {"1\n", 1, "expected"},
        {"-1 back\n", 1, "not a time"},
        {"1 down -1 0 0\n", 1, "finger"},
        {"1 drag 0 0 1 1 0\n", 1, "positive duration"},
        {"1 back now\n", 1, "takes 0 numbers"},
        // Numbers the player would cast or loop over: out of range is an error, not UB.
        {"1 tap 1 2\n2 down 1e18 0 0\n", 2, "finger"},
        {"1 up 2147483648 0 0\n", 1, "finger"},
        {"1 move 1.5 0 0\n", 1, "finger"},
        {"1 tap 1 2\n\n3 drag 0 0 1 1 1e300\n", 3, "duration"},
        {"1 tap 1e300 2\n", 1, "coordinate"},
        {"1 drag 0 0 -1e39 1 1\n", 1, "coordinate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseScript(c.text);
        // Stops here when a bad line was accepted, since the checks below dereference the error.
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->line, c.line);
        EXPECT_NE(parsed.error->message.find(c.mentions), std::string::npos)
            << parsed.error->message;
        EXPECT_TRUE(parsed.commands.empty());
    }
}

TEST(Script, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // 2147483647 is the largest finger accepted; one more is refused in the table of malformed
    // lines.
    const auto parsed = parseScript(
        "\xEF\xBB\xBF"
        "0.5 down 2147483647 1 2\n1 up 2147483647 1 2\n");
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].time, 0.5);
    // Only a leading mark is one; elsewhere it is not a time.
    const auto inside = parseScript(
        "1 back\n\xEF\xBB\xBF"
        "2 back\n");
    ASSERT_TRUE(inside.error);
    EXPECT_EQ(inside.error->line, 2);
}

TEST(Script, FormattedLineParsesBackToTheSameCommand) {
    // 1.25 and 10.5 are exact in binary, so the numbers can be compared for plain equality after
    // the trip through text.
    ScriptCommand c{1.25, "move", {2, 10.5, 700}, {}, 0};
    const auto parsed = parseScript(formatScriptLine(c));
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_DOUBLE_EQ(parsed.commands[0].time, 1.25);
    EXPECT_EQ(parsed.commands[0].numbers, c.numbers);
}

TEST(Options, CommandLine) {
    const char* good[] = {"lumisette", "--headless", "--seed",    "7",      "--seconds",
                          "2.5",       "--window",   "1080x1920", "--data", "/d"};
    // The count includes the program name, which the parser skips.
    const auto parsed = parseOptions(10, good);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.seed, 7u);
    EXPECT_DOUBLE_EQ(parsed.options.seconds, 2.5);
    EXPECT_EQ(parsed.options.window->width, 1080);
    EXPECT_EQ(parsed.options.dataDir, "/d");
    // Without the option the gate stays unset, which differs from a gate set to fail.
    EXPECT_FALSE(parsed.options.parentGate.has_value());
    for (const char* answer : {"pass", "fail"}) {
        const char* gate[] = {"l", "--parent-gate", answer};
        // An unset optional equals neither true nor false, so an ignored option fails here for
        // both answers.
        EXPECT_EQ(parseOptions(3, gate).options.parentGate, answer == std::string("pass"));
    }

    const char* switches[] = {"l", "--verbose", "--language", "fr", "--version", "--fullscreen"};
    const auto more = parseOptions(6, switches);
    ASSERT_TRUE(more.error.empty()) << more.error;
    EXPECT_TRUE(more.options.verbose && more.options.showVersion && more.options.fullscreen);
    EXPECT_EQ(more.options.language, "fr");
    EXPECT_FALSE(more.options.headless || more.options.showHelp);

    // What is wrong is named: the option, or the word that is not one.
    struct Bad {
        std::vector<const char*> argv;
        const char* named;
    };
    for (const Bad& bad : {Bad{{"l", "--window", "10x"}, "--window"},
                           Bad{{"l", "--parent-gate", "maybe"}, "--parent-gate"},
                           Bad{{"l", "--seed", "-3"}, "--seed"},
                           Bad{{"l", "--seconds"}, "--seconds"}, Bad{{"l", "--data", ""}, "--data"},
                           Bad{{"l", "--headless", "--frobnicate"}, "--frobnicate"},
                           Bad{{"l", "headless"}, "headless"}}) {
        // An accepted command line gives an empty error, in which the name can't be found, so it
        // fails this check too.
        const std::string error = parseOptions(int(bad.argv.size()), bad.argv.data()).error;
        EXPECT_NE(error.find(bad.named), std::string::npos) << bad.argv[1] << ": " << error;
    }
}

TEST(Options, TheHelpListsEveryOptionTheParserTakesWithWhatItDoes) {
    const std::string help = usageText();
    for (const OptionRow& row : optionTable()) {
        // Its own line: the name, its argument, then the one line of help.
        std::string line = "  " + std::string(row.name);
        if (!row.argument.empty()) line += " " + std::string(row.argument);
        // The space at the end keeps a name from matching the start of a longer one.
        const auto at = help.find(line + " ");
        ASSERT_NE(at, std::string::npos) << row.name;
        // Cutting at the line's end keeps another option's help from satisfying the check.
        const std::string rest = help.substr(at, help.find('\n', at) - at);
        EXPECT_NE(rest.find(row.help), std::string::npos) << row.name;
        EXPECT_FALSE(row.help.empty()) << row.name;

        // The parser takes the listed name: a switch alone, an option with a value it refuses
        // by saying what it needs.
        const std::string name(row.name);
        // The array holds only a pointer into name, so name has to outlive the call.
        const char* alone[] = {"l", name.c_str()};
        const auto parsed = parseOptions(2, alone);
        if (row.argument.empty()) {
            EXPECT_TRUE(parsed.error.empty()) << name << ": " << parsed.error;
        } else {
            EXPECT_EQ(parsed.error, name + " needs " + std::string(row.needs));
        }
    }
    const char* shortHelp[] = {"l", "-h"};
    EXPECT_TRUE(parseOptions(2, shortHelp).options.showHelp);
}
