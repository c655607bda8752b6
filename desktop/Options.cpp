/*
 * Turns the command line into an Options value and prints the matching help, both from one table.
 * The parser looks each argument up by name, takes the following argument as its value if the row
 * names one, and hands that to the row's setter. A setter writes its field and returns false for a
 * bad value, which ends parsing with an error built from the row's own text. The help walks the
 * same rows, so a new option needs just a field, a setter and a row.
 */
#include "Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "base/NumberText.h"

namespace lumisette {
namespace {

// The whole text must be the number: "12x" stops before the end and fails, as do empty text, a
// leading space or plus sign, and a value too large for T. With "12x" the 12 has already been
// written to out, so callers must go by the result.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Overload resolution prefers this non-template for a double, so seconds go through the engine's
// parser rather than from_chars.
bool parseNumber(std::string_view text, double& out) {
    return engine::parseWhole(text, out);
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails on the second
// part. Each side must be 1 to 16384, and out is written only when both are good.
bool parseSize(std::string_view text, engine::Size& out) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = {float(w), float(h)};
    return true;
}

// The field is a template argument, so each row gets its own plain function with the same
// signature as the other setters. The value is ignored, as a switch takes none.
template <bool Options::*member>
bool setSwitch(Options& o, std::string_view) {
    o.*member = true;
    return true;
}

// An empty value is refused, so an argument of "" ends in the row's "needs" message, though the
// field has been overwritten by then.
template <std::string Options::*member>
bool setText(Options& o, std::string_view value) {
    o.*member = std::string(value);
    return !value.empty();
}

// Zero is accepted; the finite test also keeps infinity and NaN out, which a parser may let
// through as valid doubles.
bool setSeconds(Options& o, std::string_view v) {
    return parseNumber(v, o.seconds) && std::isfinite(o.seconds) && o.seconds >= 0;
}

bool setWindow(Options& o, std::string_view v) {
    engine::Size size;
    if (!parseSize(v, size)) return false;
    o.window = size;
    return true;
}

bool setGate(Options& o, std::string_view v) {
    if (v != "pass" && v != "fail") return false;
    o.parentGate = v == "pass";
    return true;
}

bool setDamageCheck(Options& o, std::string_view v) {
    if (v != "frames" && v != "screenshots") return false;
    o.checkDamage =
        v == "frames" ? Options::DamageCheck::Frames : Options::DamageCheck::Screenshots;
    return true;
}

// "7:30" gives seed 7 and 30 seconds; plain "7" leaves monkeySeconds at its default, because
// substr with npos takes the whole text. The seed is stored last, so a bad duration never sets it.
bool setMonkey(Options& o, std::string_view text) {
    const auto colon = text.find(':');
    std::uint32_t seed = 0;
    if (!parseNumber(text.substr(0, colon), seed)) return false;
    if (colon != std::string_view::npos &&
        (!parseNumber(text.substr(colon + 1), o.monkeySeconds) || !std::isfinite(o.monkeySeconds) ||
         o.monkeySeconds <= 0 || o.monkeySeconds > 1e6)) {
        return false;
    }
    o.monkeySeed = seed;
    return true;
}

// A language code is two or three lower-case letters; which ones the game has is the host's.
bool setLanguage(Options& o, std::string_view v) {
    if (v.size() < 2 || v.size() > 3) return false;
    for (char c : v) {
        if (c < 'a' || c > 'z') return false;
    }
    o.language = std::string(v);
    return true;
}

constexpr std::string_view kPath = "a path";

// Columns are name, argument, help, needs and setter. An empty argument marks a switch, which
// consumes no value. The needs text completes "--window needs ...", so it can be empty for
// switches, whose setter cannot fail. Rows print in this order in the help.
const std::array kOptions{
    OptionRow{"--headless", "", "run without a window (with --script, --seconds or --monkey)", "",
              setSwitch<&Options::headless>},
    OptionRow{"--fullscreen", "", "start the window fullscreen (F11 or Alt+Enter toggles it)", "",
              setSwitch<&Options::fullscreen>},
    OptionRow{"--window", "WxH", "the window's size in pixels (headless: the frame's)",
              "WIDTHxHEIGHT in pixels", setWindow},
    OptionRow{"--language", "CODE", "play in the language of that code (fr, de, ...) and keep it",
              "a language code such as fr", setLanguage},
    OptionRow{"--data", "DIR", "keep settings, photos and screenshots in DIR", kPath,
              setText<&Options::dataDir>},
    OptionRow{"--album", "DIR", "keep every photo taken in DIR (default: Pictures/Lumisette)",
              kPath, setText<&Options::albumDir>},
    OptionRow{"--assets", "DIR", "read the game's pictures and sounds from DIR", kPath,
              setText<&Options::assetDir>},
    OptionRow{"--seed", "N", "seed of the game's random choices (default 1)", "a whole number",
              [](Options& o, std::string_view v) { return parseNumber(v, o.seed); }},
    OptionRow{"--seconds", "S", "quit after S seconds of play", "a number of seconds", setSeconds},
    OptionRow{"--script", "FILE", "play the timed taps, keys and screenshots in FILE", kPath,
              setText<&Options::scriptPath>},
    OptionRow{"--record", "FILE", "write the window's or the monkey's input to FILE as a script",
              kPath, setText<&Options::recordPath>},
    OptionRow{"--trace", "FILE", "write scenes, sounds, files and logs to FILE as JSON lines",
              kPath, setText<&Options::tracePath>},
    OptionRow{"--host-file", "FILE", "deliver the host callbacks listed in FILE", kPath,
              setText<&Options::hostFile>},
    OptionRow{"--start", "CLASS", "open the scene CLASS after the launch", "a scene's class name",
              setText<&Options::startScene>},
    OptionRow{"--look", "PHOTO", "give the character the look saved in a photo", kPath,
              setText<&Options::lookPath>},
    OptionRow{"--parent-gate", "pass|fail", "answer the parental gate without asking",
              "pass or fail", setGate},
    OptionRow{"--monkey", "SEED[:SECONDS]", "headless: tap at random for SECONDS (60)",
              "SEED[:SECONDS]", setMonkey},
    OptionRow{"--frame-stats", "FILE", "write each frame's timings to FILE", kPath,
              setText<&Options::frameStatsPath>},
    OptionRow{"--draw", "", "headless: draw with GL even without screenshots", "",
              setSwitch<&Options::draw>},
    OptionRow{"--full-frames", "", "draw every frame whole, not only what changed", "",
              setSwitch<&Options::fullFrames>},
    OptionRow{"--show-damage", "", "tint what each frame redrew (for screenshots)", "",
              setSwitch<&Options::showDamage>},
    OptionRow{"--check-damage", "frames|screenshots",
              "compare those frames with them drawn whole, stop at the first that differs",
              "frames or screenshots", setDamageCheck},
    OptionRow{"--verbose", "", "also print debug and info log lines", "",
              setSwitch<&Options::verbose>},
    OptionRow{"--version", "", "print the version and exit", "", setSwitch<&Options::showVersion>},
    OptionRow{"--help", "", "print this help and exit (also -h)", "",
              setSwitch<&Options::showHelp>},
};

// Names must match exactly, so "--seed=3" is unknown; the value has to be a separate argument.
const OptionRow* findOption(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const OptionRow& row : kOptions) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace

std::span<const OptionRow> optionTable() {
    return kOptions;
}

std::string usageText() {
    std::string text = "usage: lumisette [OPTION]...\n";
    for (const OptionRow& row : kOptions) {
        std::string left = "  " + std::string(row.name);
        if (!row.argument.empty()) left += " " + std::string(row.argument);
        // Pads the left column to 30 characters, or to two spaces past a longer entry:
        // "--check-damage frames|screenshots" with its indent is 35 wide and becomes 37, so the
        // help text never touches it.
        left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
        text += left + std::string(row.help) + "\n";
    }
    return text;
}

// Starts at 1 to skip the program's name and stops at the first problem, leaving the options set
// so far in the result, so check error before using them. A repeated option is applied again, and
// the later value wins.
ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const OptionRow* row = findOption(arg);
        if (!row) {
            result.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
        const bool takesValue = !row->argument.empty();
        // Tested before the value is read, since argv[++i] below would otherwise step to argc.
        if (takesValue && i + 1 >= argc) {
            result.error = std::string(arg) + " needs " + std::string(row->needs);
            break;
        }
        // The increment consumes the value: in "--seed 5 --draw" the loop next looks at "--draw".
        // Whatever follows is taken as the value, even text that starts with dashes.
        const std::string_view value = takesValue ? std::string_view(argv[++i]) : "";
        if (!row->apply(result.options, value)) {
            result.error = std::string(arg) + " needs " + std::string(row->needs);
            break;
        }
    }
    return result;
}

}  // namespace lumisette
