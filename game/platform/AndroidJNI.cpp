/*
 * Applies the host's callbacks to the game's state. Lists, numbers and flags are copied into
 * globals, pause and resume go to the director, and a view scale is parsed from text before it is
 * stored. Each delivery replaces the previous one, so callbacks may be repeated.
 */
#include "platform/AndroidJNI.h"

#include <cctype>
#include <charconv>

#include "app/AppGlobals.h"
#include "base/Log.h"
#include "platform/BridgeGlobals.h"
#include "platform/Host.h"
#include "platform/HostClasses.h"
#include "scene/Director.h"

namespace AndroidJNI {
namespace {

constexpr const char* kTag = "AndroidJNI";

// Clears first, so a second delivery does not add to the first. `format` needs exactly one %s,
// which receives the item.
void refill(std::vector<std::string>& target, const std::vector<std::string>& from,
            const char* format) {
    target.clear();
    for (const std::string& item : from) {
        target.push_back(item);
        engine::logDebug(kTag, format, item.c_str());
    }
}

}  // namespace

void getMoreAppImgPath(const std::vector<std::string>& paths,
                       const std::vector<std::string>& urls) {
    engine::logDebug(kTag, "img Path");
    refill(MoreAppImgPath, paths, "MoreAppImgPath : %s");
    engine::logDebug(kTag, "img Path 1");
    refill(MoreAppImgUrl, urls, "MoreAppImgPath : %s");
    engine::logDebug(kTag, "img Path over");
}

void getMoreAppBtnImgPath(const std::vector<std::string>& paths,
                          const std::vector<std::string>& urls) {
    refill(MoreAppBTNImgPath, paths, "MoreAppBTNImgPath : %s");
    refill(MoreAppBTNImgUrl, urls, "MoreAppBTNImgUrl : %s");
    engine::logDebug(kTag, "img Path 2");
    engine::logDebug(kTag, "img Path over");
}

void getMoreAppExtras(const std::vector<std::int32_t>& extras) {
    MoreAppExtras.clear();
    for (std::int32_t value : extras) {
        MoreAppExtras.push_back(value);
        engine::logDebug(kTag, "MoreAppExtras : %d", int(value));
    }
    // Missing elements keep the rates the host sent before.
    if (MoreAppExtras.size() >= 1) MoreInterstitialDisplayRate = MoreAppExtras[0];
    // Position decides the meaning: {5, 7} sets the display rate to 5 and the interstitial refresh
    // rate to 7, and leaves MoreBTNRefreshRate alone.
    if (MoreAppExtras.size() >= 2) MoreInterstitialRefreshRate = MoreAppExtras[1];
    if (MoreAppExtras.size() >= 3) MoreBTNRefreshRate = MoreAppExtras[2];
    engine::logDebug(kTag, "img Path 2");
    engine::logDebug(kTag, "img Path over");
}

void getMorePath(const std::string& path) {
    MoreAppPath = path;
    engine::logDebug(kTag, "MoreAppBTNImgPath : %s", path.c_str());
    engine::logDebug(kTag, "img Path 1");
}

// The leading :: in the body selects the global variable; without it the name would mean this
// function.
void isMoreAppShowFromService(bool value) {
    ::isMoreAppShowFromService = value;
}

void isshowFullAdAtLevelScreenFromService(bool value) {
    ::isshowFullAdAtLevelScreenFromService = value;
}

void FullAdClosedCallback(bool value) {
    FullAdClosed = value;
}

void PauseView() {
    engine::Director::shared().pause();
}

void ResumeView() {
    engine::Director::shared().resume();
}

int parseViewScale(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
    // std::from_chars accepts a minus sign but neither blanks nor a plus sign, so both are skipped
    // by hand.
    if (first != last && *first == '+') ++first;
    int n = 0;
    const auto [end, error] = std::from_chars(first, last, n);
    // Parsing stops at the first character that is no digit, so " +12px" gives 12; "abc" and
    // "99999999999" give 0.
    return error == std::errc() ? n : 0;
}

void ScaleMyView(const std::string& text) {
    const int n = parseViewScale(text);
    IsScaleWithAnimation = true;
    // One more than the number sent: "49" stores 50, and text without a number stores 1. Adding
    // after the conversion to float avoids int overflow at the largest n.
    ScalePixels = float(n) + 1.0f;
    // With no scene running, the host is told through its static Java callback instead; if no host
    // is installed, this step is skipped.
    if (!engine::Director::shared().runningScene()) {
        if (lumisette::Host* host = lumisette::currentHost()) {
            host->callStatic(
                {lumisette::hostclass::AndroidJNI, "taskbarRemoveCallback", "()V", {}});
        }
    }
    engine::logDebug(kTag, "%d View Scale", n);
}

void InternetTrueCallback() {
    engine::logDebug(kTag, "Internet True Callback");
}

void InternetFalseCallback() {
    engine::logDebug(kTag, "Internet False Callback");
}

// Sign-in results change nothing in the game; these exist as targets for the JNI entry points.
void SignInSuccessfully() {}
void SignOutSuccessfully() {}

}  // namespace AndroidJNI
