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

bool parseBool(const std::vector<std::string>& args, bool& out) {
    if (args.size() != 1) return false;
    if (args[0] == "true" || args[0] == "1") return out = true, true;
    if (args[0] == "false" || args[0] == "0") return out = false, true;
    return false;
}

void splitArrays(const std::vector<std::string>& args, std::vector<std::string>& first,
                 std::vector<std::string>& second) {
    auto separator = std::find(args.begin(), args.end(), "--");
    first.assign(args.begin(), separator);
    if (separator != args.end()) second.assign(separator + 1, args.end());
}

}  // namespace

bool deliverHostCallback(const std::string& name, const std::vector<std::string>& args) {
    using Flag = void (*)(bool);
    using Plain = void (*)();
    using Lists = void (*)(const std::vector<std::string>&, const std::vector<std::string>&);
    static const std::pair<const char*, Flag> flags[] = {
        {"isMoreAppShowFromService", AndroidJNI::isMoreAppShowFromService},
        {"isshowFullAdAtLevelScreenFromService", AndroidJNI::isshowFullAdAtLevelScreenFromService},
        {"FullAdClosedCallback", AndroidJNI::FullAdClosedCallback},
    };
    static const std::pair<const char*, Plain> plain[] = {
        {"PauseView", AndroidJNI::PauseView},
        {"ResumeView", AndroidJNI::ResumeView},
        {"InternetTrueCallback", AndroidJNI::InternetTrueCallback},
        {"InternetFalseCallback", AndroidJNI::InternetFalseCallback},
        {"SignInSuccessfully", AndroidJNI::SignInSuccessfully},
        {"SignOutSuccessfully", AndroidJNI::SignOutSuccessfully},
    };
    static const std::pair<const char*, Lists> lists[] = {
        {"getMoreAppImgPath", AndroidJNI::getMoreAppImgPath},
        {"getMoreAppBtnImgPath", AndroidJNI::getMoreAppBtnImgPath},
    };
    for (const auto& [n, f] : flags) {
        bool value = false;
        if (name == n) return parseBool(args, value) && (f(value), true);
    }
    for (const auto& [n, f] : plain) {
        if (name == n) return args.empty() && (f(), true);
    }
    for (const auto& [n, f] : lists) {
        if (name != n) continue;
        std::vector<std::string> paths, urls;
        splitArrays(args, paths, urls);
        f(paths, urls);
        return true;
    }
    if (name == "getMoreAppExtras") {
        std::vector<std::int32_t> values;
        for (const std::string& word : args) {
            std::int32_t v = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
            if (error != std::errc() || end != word.data() + word.size()) return false;
            values.push_back(v);
        }
        AndroidJNI::getMoreAppExtras(values);
        return true;
    }
    if (name == "getMorePath") return AndroidJNI::getMorePath(joined(args)), true;
    if (name == "ScaleMyView") return AndroidJNI::ScaleMyView(joined(args)), true;
    return false;
}

bool deliverHostCallbackLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return false;
    return deliverHostCallback(words[0], {words.begin() + 1, words.end()});
}

}  // namespace lumisette
