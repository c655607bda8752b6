/*
 * Turns the command line into an options record or one error message. A single pass walks the
 * arguments; a branch that needs a value pulls the next argument and checks it, and the first bad
 * one ends the parse. Callers have to look at the error before using the options, since those read
 * before the bad one stay filled in.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "base/NumberText.h"

namespace lumisette {
namespace {

// Succeeds only when the number fills the whole text: "12x" stops at the x and fails, and so does
// an empty text. A value beyond the type's range fails too, such as 4294967296 for a 32-bit seed,
// and an unsigned type takes no minus sign.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Overload resolution prefers this plain function to the template for a double, so fractions go
// through the engine's parser.
bool parseNumber(std::string_view text, double& out) {
    return engine::parseWhole(text, out);
}

// Splits at the first x, so "960x640" gives 960 and 640, while a second x ends up in the height
// text and fails there. Each side has to be 1 to 16384; out is written only on success.
bool parseSize(std::string_view text, engine::Size& out) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = {float(w), float(h)};
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: lumisette [--headless] [--seed N] [--seconds S] [--script FILE] [--trace FILE]\n"
           "                 [--record FILE] [--host-file FILE] [--assets DIR] [--data DIR]\n"
           "                 [--window WxH] [--start CLASS] [--parent-gate pass|fail]\n"
           "                 [--frame-stats FILE] [--draw] [--look PHOTO]\n"
           "                 [--monkey SEED[:SECONDS]]\n";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i on, so the loop does not read the value as an option of its own. It takes
        // whatever follows, so the -1 of "--seconds -1" reaches the range check.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        auto fail = [&](std::string message) {
            result.error = std::move(message);
            return result;
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--draw") {
            o.draw = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !parseNumber(*v, o.seed)) return fail("--seed needs a whole number");
        } else if (arg == "--seconds") {
            auto v = value();
            // The sign test alone would let infinity and NaN through, as neither compares below 0.
            if (!v || !parseNumber(*v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0) {
                return fail("--seconds needs a number of seconds");
            }
        } else if (arg == "--window") {
            engine::Size size;
            auto v = value();
            if (!v || !parseSize(*v, size)) return fail("--window needs WIDTHxHEIGHT in pixels");
            o.window = size;
        } else if (arg == "--parent-gate") {
            auto v = value();
            if (!v || (*v != "pass" && *v != "fail"))
                return fail("--parent-gate needs pass or fail");
            o.parentGate = *v == "pass";
        } else if (arg == "--monkey") {
            auto v = value();
            // A missing value becomes an empty text, which the seed parse turns down.
            const std::string_view text = v.value_or("");
            const auto colon = text.find(':');
            std::uint32_t seed = 0;
            // Without a colon the substr covers the whole text. "7:30" gives seed 7 and 30
            // seconds; a plain "7" leaves the seconds as they were.
            if (!parseNumber(text.substr(0, colon), seed))
                return fail("--monkey needs SEED[:SECONDS]");
            if (colon != std::string_view::npos &&
                (!parseNumber(text.substr(colon + 1), o.monkeySeconds) ||
                 !std::isfinite(o.monkeySeconds) || o.monkeySeconds <= 0 ||
                 o.monkeySeconds > 1e6)) {
                return fail("--monkey needs SEED[:SECONDS]");
            }
            o.monkeySeed = seed;
        } else if (arg == "--start") {
            auto v = value();
            if (!v || v->empty()) return fail("--start needs a scene's class name");
            o.startScene = std::string(*v);
        } else if (arg == "--script" || arg == "--trace" || arg == "--record" ||
                   arg == "--host-file" || arg == "--assets" || arg == "--data" ||
                   arg == "--frame-stats" || arg == "--look") {
            auto v = value();
            if (!v || v->empty()) return fail(std::string(arg) + " needs a path");
            // The last arm stands for --frame-stats, so a new path option needs its own arm here
            // as well as in the condition above, or its path would land in frameStatsPath.
            std::string& target = arg == "--script"      ? o.scriptPath
                                  : arg == "--trace"     ? o.tracePath
                                  : arg == "--record"    ? o.recordPath
                                  : arg == "--host-file" ? o.hostFile
                                  : arg == "--assets"    ? o.assetDir
                                  : arg == "--data"      ? o.dataDir
                                  : arg == "--look"      ? o.lookPath
                                                         : o.frameStatsPath;
            target = std::string(*v);
        } else {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    return result;
}

}  // namespace lumisette
