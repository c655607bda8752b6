/*
 * Turns the appearance state into a compact JSON object and back. Both directions walk the same
 * three lists of fields, built from the appearance table by value type, whose entries point
 * straight at the live variables. Writing reads through those pointers. Reading checks size,
 * nesting, syntax and version, then each field in turn, and collects one setter per field. The
 * setters run when the caller invokes the returned function, so a refusal at any step leaves the
 * state as it was.
 */
#include "PhotoLook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "face/AppearanceFields.h"

namespace lumisette {
namespace {

// `value` points at the live variable and is not owned; both bounds are allowed values.
struct IntField {
    const char* name;
    int* value;
    int low, high;
};
struct HueField {
    const char* name;
    float* value;
    double low, high;
};
struct TextField {
    const char* name;
    std::string* value;
};

// The appearance's fields of one kind, in the table's order.
template <class Field, class T>
std::vector<Field> fieldsOf() {
    std::vector<Field> fields;
    for (const AppearanceField& f : appearanceFields()) {
        // get_if gives null for an entry that holds another type, so an entry lands only in the
        // list of its own type.
        T* const* value = std::get_if<T*>(&f.value);
        if (!value) continue;
        if constexpr (std::is_same_v<Field, IntField>)
            fields.push_back({f.name, *value, int(f.low), int(f.high)});
        else if constexpr (std::is_same_v<Field, HueField>)
            fields.push_back({f.name, *value, f.low, f.high});
        else
            fields.push_back({f.name, *value});
    }
    return fields;
}

// Item numbers: -1 never chosen, up to eleven items a category; tool slots 0 or 1.
const std::vector<IntField>& intFields() {
    static const std::vector<IntField> fields = fieldsOf<IntField, int>();
    return fields;
}

// Hue angles within the sliders' bounds.
const std::vector<HueField>& hueFields() {
    static const std::vector<HueField> fields = fieldsOf<HueField, float>();
    return fields;
}

// Thumbnail identity texts are picture names: short and printable.
constexpr std::size_t kTextLimit = 128;
const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = fieldsOf<TextField, std::string>();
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
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets behind it still count as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit is enough for the caller to refuse, so a long run of
            // brackets is not scanned to its end.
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
    // By default dump() throws on text that is not UTF-8; the replace handler substitutes such
    // bytes, so building a message does not fail on them.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kQuoted) text = text.substr(0, kQuoted) + "...";
    return text;
}

bool printable(const std::string& text) {
    for (unsigned char c : text) {
        // Space to tilde pass, so a byte of a multi-byte UTF-8 character is refused; empty text
        // passes.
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
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    const nlohmann::json look = nlohmann::json::parse(json, nullptr, false);
    if (look.is_discarded() || !look.is_object()) {
        problem = "the look is not a JSON object";
        return {};
    }
    // contains() goes first because operator[] on a const object must not be given a missing key.
    if (!look.contains("version") || look["version"] != kLookVersion) {
        problem = "the look has format version " +
                  (look.contains("version") ? quoted(look["version"]) : std::string("none")) +
                  ", this game reads version " + std::to_string(kLookVersion);
        return {};
    }
    std::vector<std::function<void()>> sets;
    for (const auto& f : intFields()) {
        const auto it = look.find(f.name);
        // For a field from -1 to 11, 11 passes while 12 and 3.0 are refused. The range is checked
        // before the value is narrowed to int.
        if (it == look.end() || !it->is_number_integer() || *it < f.low || *it > f.high) {
            problem = std::string(f.name) + " is missing or not a whole number from " +
                      std::to_string(f.low) + " to " + std::to_string(f.high);
            return {};
        }
        sets.push_back([f, v = it->get<int>()] { *f.value = v; });
    }
    for (const auto& f : hueFields()) {
        const auto it = look.find(f.name);
        // Whole numbers are accepted too. A NaN would slip past both range comparisons, since each
        // is false for it, hence isfinite.
        if (it == look.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
            *it < f.low || *it > f.high) {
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
    // Reached only when every field has passed. The setters hold copies of the values, so the
    // function does not depend on `json` or `look` staying alive.
    return [sets = std::move(sets)] {
        for (const auto& set : sets) set();
    };
}

}  // namespace lumisette
