/*
 * Turns a callback name and its text arguments into a call of the matching AndroidJNI function. A
 * line is split into words, the first word picks a row of one table, and that row's handler checks
 * and converts the rest before calling. Small templates take the target function as a template
 * argument, so functions of the same shape share their parsing. A false result means that no
 * AndroidJNI function was called.
 */
#include "HostCallbacks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "platform/AndroidJNI.h"

namespace lumisette {
namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? " " : "") + words[i];
    return text;
}

// Takes exactly one word, in lower case, so "True" is refused. `out` is left alone when the result
// is false.
bool parseBool(const std::vector<std::string>& args, bool& out) {
    if (args.size() != 1) return false;
    if (args[0] == "true" || args[0] == "1") return out = true, true;
    if (args[0] == "false" || args[0] == "0") return out = false, true;
    return false;
}

// Splits at the first "--": p1 p2 -- u1 gives {p1, p2} and {u1}. A later "--" stays in `second` as
// an ordinary word.
void splitArrays(const std::vector<std::string>& args, std::vector<std::string>& first,
                 std::vector<std::string>& second) {
    auto separator = std::find(args.begin(), args.end(), "--");
    first.assign(args.begin(), separator);
    if (separator != args.end()) second.assign(separator + 1, args.end());
}

using Handler = bool (*)(const std::vector<std::string>& args);

template <void (*F)(bool)>
bool flag(const std::vector<std::string>& args) {
    bool value = false;
    // The && lets F run only after the word has parsed; the comma operator then yields true, as F
    // itself returns nothing.
    return parseBool(args, value) && (F(value), true);
}

template <void (*F)()>
bool plain(const std::vector<std::string>& args) {
    return args.empty() && (F(), true);
}

template <void (*F)(const std::vector<std::string>&, const std::vector<std::string>&)>
bool lists(const std::vector<std::string>& args) {
    std::vector<std::string> paths, urls;
    splitArrays(args, paths, urls);
    F(paths, urls);
    return true;
}

bool extras(const std::vector<std::string>& args) {
    std::vector<std::int32_t> values;
    for (const std::string& word : args) {
        std::int32_t v = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
        // The whole word must be a number that fits 32 bits: "5x" stops before its end, and
        // 3000000000 is out of range. One bad word refuses the list before AndroidJNI gets any of
        // it.
        if (error != std::errc() || end != word.data() + word.size()) return false;
        values.push_back(v);
    }
    AndroidJNI::getMoreAppExtras(values);
    return true;
}

// One table for delivering and for naming: a name is known exactly when it has a handler.
const std::pair<const char*, Handler> kCallbacks[] = {
    {"isMoreAppShowFromService", flag<AndroidJNI::isMoreAppShowFromService>},
    {"isshowFullAdAtLevelScreenFromService",
     flag<AndroidJNI::isshowFullAdAtLevelScreenFromService>},
    {"FullAdClosedCallback", flag<AndroidJNI::FullAdClosedCallback>},
    {"PauseView", plain<AndroidJNI::PauseView>},
    {"ResumeView", plain<AndroidJNI::ResumeView>},
    {"InternetTrueCallback", plain<AndroidJNI::InternetTrueCallback>},
    {"InternetFalseCallback", plain<AndroidJNI::InternetFalseCallback>},
    {"SignInSuccessfully", plain<AndroidJNI::SignInSuccessfully>},
    {"SignOutSuccessfully", plain<AndroidJNI::SignOutSuccessfully>},
    {"getMoreAppImgPath", lists<AndroidJNI::getMoreAppImgPath>},
    {"getMoreAppBtnImgPath", lists<AndroidJNI::getMoreAppBtnImgPath>},
    {"getMoreAppExtras", extras},
    {"getMorePath",
     [](const std::vector<std::string>& args) {
         return AndroidJNI::getMorePath(joined(args)), true;
     }},
    {"ScaleMyView",
     [](const std::vector<std::string>& args) {
         return AndroidJNI::ScaleMyView(joined(args)), true;
     }},
};

Handler handlerFor(const std::string& name) {
    for (const auto& [n, handler] : kCallbacks) {
        if (name == n) return handler;
    }
    return nullptr;
}

}  // namespace

bool deliverHostCallback(const std::string& name, const std::vector<std::string>& args) {
    const Handler handler = handlerFor(name);
    return handler && handler(args);
}

bool isHostCallbackName(const std::string& name) {
    return handlerFor(name) != nullptr;
}

bool deliverHostCallbackLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Runs of blanks collapse here, so a path with two spaces in a row reaches getMorePath with
    // one.
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return false;
    // A lone name passes an empty list, which the handlers made by `plain` require.
    return deliverHostCallback(words[0], {words.begin() + 1, words.end()});
}

}  // namespace lumisette
