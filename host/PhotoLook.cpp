#include "PhotoLook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "face/AppearanceState.h"

namespace lumisette {
namespace {

struct IntField {
    const char* name;
    int* value;
    int low, high;
};
struct HueField {
    const char* name;
    float* value;
};
struct TextField {
    const char* name;
    std::string* value;
};

// Item numbers: -1 never chosen, up to eleven items a category; tool slots 0 or 1.
const std::vector<IntField>& intFields() {
    static const std::vector<IntField> fields = {
        {"character_hair", &character_hair, -1, 11},
        {"character_eyelance", &character_eyelance, -1, 11},
        {"character_eyebro", &character_eyebro, -1, 11},
        {"character_eyeshadow", &character_eyeshadow, -1, 11},
        {"character_eyelash", &character_eyelash, -1, 11},
        {"character_blushes", &character_blushes, -1, 11},
        {"character_lipstick", &character_lipstick, -1, 11},
        {"character_earings", &character_earings, -1, 11},
        {"character_tikka", &character_tikka, -1, 11},
        {"character_bindi", &character_bindi, -1, 11},
        {"character_necklace", &character_necklace, -1, 11},
        {"dress_hairGlob", &dress_hairGlob, 0, 11},
        {"dress_necklesGlob", &dress_necklesGlob, 0, 11},
        {"dress_earingGlob", &dress_earingGlob, 0, 11},
        {"dress_dressGLob", &dress_dressGLob, 0, 11},
        {"dress_bindiGlob", &dress_bindiGlob, 0, 11},
        {"dress_tikkaGlob", &dress_tikkaGlob, 0, 11},
        {"dress_braceletGlob", &dress_braceletGlob, 0, 11},
        {"dress_crownGlob", &dress_crownGlob, 0, 11},
        {"dress_hanobjectGlob", &dress_hanobjectGlob, 0, 11},
        {"subtag1", &subtag1, -1, 11},
        {"subtag2", &subtag2, -1, 11},
        {"subtag3", &subtag3, -1, 11},
        {"subtag4", &subtag4, -1, 11},
        {"subtag5", &subtag5, -1, 11},
        {"subtag6", &subtag6, -1, 11},
        {"subtag7", &subtag7, -1, 11},
        {"subtag8", &subtag8, -1, 11},
        {"subtag9", &subtag9, -1, 11},
        {"subtag10", &subtag10, -1, 11},
        {"subtag11", &subtag11, -1, 11},
        {"maintag1", &maintag1, 0, 1},
        {"maintag2", &maintag2, 0, 1},
        {"maintag3", &maintag3, 0, 1},
        {"maintag4", &maintag4, 0, 1},
        {"maintag5", &maintag5, 0, 1},
        {"maintag6", &maintag6, 0, 1},
        {"maintag7", &maintag7, 0, 1},
        {"maintag8", &maintag8, 0, 1},
        {"maintag9", &maintag9, 0, 1},
        {"maintag10", &maintag10, 0, 1},
        {"maintag11", &maintag11, 0, 1},
    };
    return fields;
}

// Hue angles within the sliders' bounds.
constexpr float kHueLow = 0.0f, kHueHigh = 6.8f;
const std::vector<HueField>& hueFields() {
    static const std::vector<HueField> fields = {
        {"makeup_hairHue", &makeup_hairHue},
        {"makeup_earingHue", &makeup_earingHue},
        {"makeup_TikkoHue", &makeup_TikkoHue},
        {"makeup_BindiHue", &makeup_BindiHue},
        {"makeup_necaleshHue", &makeup_necaleshHue},
        {"makeup_dressHue", &makeup_dressHue},
        {"makeup_shoesHue", &makeup_shoesHue},
        {"makeup_handobjectHue", &makeup_handobjectHue},
        {"makeup_crownHue", &makeup_crownHue},
        {"makeup_braceletHue", &makeup_braceletHue},
    };
    return fields;
}

// Thumbnail identity texts are picture names: short and printable.
constexpr std::size_t kTextLimit = 128;
const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = {
        {"thumbHair", &thumbHair},
        {"thumbNecklace", &thumbNecklace},
        {"thumbEaring", &thumbEaring},
        {"thumbDress", &thumbDress},
        {"thumbBindi", &thumbBindi},
        {"thumbTikko", &thumbTikko},
        {"thumbHand_object", &thumbHand_object},
    };
    return fields;
}

// How deep arrays and objects nest, strings skipped; counted before parsing, so that nothing
// deeper than a look ever reaches the parser or the serialiser.
int nestingDepth(const std::string& json) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxLookDepth) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A few dozen characters of a refused value, enough to recognise it.
std::string quoted(const nlohmann::json& value) {
    constexpr std::size_t kQuoted = 32;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kQuoted) text = text.substr(0, kQuoted) + "...";
    return text;
}

bool printable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) return {};
    }
    return true;
}

}  // namespace

std::string currentLookJson() {
    nlohmann::json look = {{"version", kLookVersion}};
    for (const auto& f : intFields()) look[f.name] = *f.value;
    for (const auto& f : hueFields()) look[f.name] = *f.value;
    for (const auto& f : textFields()) look[f.name] = *f.value;
    return look.dump();
}

std::function<void()> parseLook(const std::string& json, std::string& problem) {
    if (json.size() > kMaxLookBytes) {
        problem = "the look is larger than " + std::to_string(kMaxLookBytes >> 10) + " kB";
        return {};
    }
    if (nestingDepth(json) > kMaxLookDepth) {
        problem = "the look nests deeper than " + std::to_string(kMaxLookDepth) + " levels";
        return {};
    }
    const nlohmann::json look = nlohmann::json::parse(json, nullptr, false);
    if (look.is_discarded() || !look.is_object()) {
        problem = "the look is not a JSON object";
        return {};
    }
    if (!look.contains("version") || look["version"] != kLookVersion) {
        problem = "the look has format version " +
                  (look.contains("version") ? quoted(look["version"]) : std::string("none")) +
                  ", this game reads version " + std::to_string(kLookVersion);
        return {};
    }
    std::vector<std::function<void()>> sets;
    for (const auto& f : intFields()) {
        const auto it = look.find(f.name);
        if (it == look.end() || !it->is_number_integer() || *it < f.low || *it > f.high) {
            problem = std::string(f.name) + " is missing or not a whole number from " +
                      std::to_string(f.low) + " to " + std::to_string(f.high);
            return {};
        }
        sets.push_back([f, v = it->get<int>()] { *f.value = v; });
    }
    for (const auto& f : hueFields()) {
        const auto it = look.find(f.name);
        if (it == look.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
            *it < kHueLow || *it > kHueHigh) {
            problem = std::string(f.name) + " is missing or not a hue from 0 to 6.8";
            return {};
        }
        sets.push_back([f, v = it->get<float>()] { *f.value = v; });
    }
    for (const auto& f : textFields()) {
        const auto it = look.find(f.name);
        if (it == look.end() || !it->is_string() || it->get<std::string>().size() > kTextLimit ||
            !printable(it->get<std::string>())) {
            problem = std::string(f.name) + " is missing or not a short picture name";
            return {};
        }
        sets.push_back([f, v = it->get<std::string>()] { *f.value = v; });
    }
    return [sets = std::move(sets)] {
        for (const auto& set : sets) set();
    };
}

}  // namespace lumisette
