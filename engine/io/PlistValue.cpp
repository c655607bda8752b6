/*
 * Implements lookups, conversions and the one in-place edit of a property list node, whose content
 * sits in a variant. Each accessor looks at the stored type first and falls back to a default, a
 * null value or an empty container when it does not fit. Text is turned into numbers by
 * parseNumber, shared by the bool, integer and real accessors. Container lookups return references
 * or pointers into the node, so they hold only until that content is changed.
 */
#include "io/PlistValue.h"

#include "base/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// One static value serves all failed lookups, so the reference stays valid and value["a"]["b"]
// works even when "a" is absent.
const PlistValue& nullValue() {
    static const PlistValue value;
    return value;
}

// The whole text must be a number, apart from blanks around it: "12 " gives 12, "12px" gives
// nullopt.
std::optional<double> parseNumber(const std::string& text) {
    // strtod accepts what plist writers emit for reals and integers alike.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start when it could convert nothing.
    if (end == text.c_str()) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n') ++end;
    if (*end != '\0') return std::nullopt;
    return value;
}

}  // namespace

// A linear search, since entries keep their stored order and are not sorted by key.
const PlistValue* PlistValue::find(std::string_view key) const {
    const auto* dictionary = std::get_if<Dictionary>(&m_value);
    if (!dictionary) return nullptr;
    for (const auto& [name, value] : *dictionary) {
        if (name == key) return &value;
    }
    return nullptr;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? *value : nullValue();
}

const PlistValue& PlistValue::operator[](std::size_t index) const {
    const auto* array = std::get_if<Array>(&m_value);
    return array && index < array->size() ? (*array)[index] : nullValue();
}

std::size_t PlistValue::size() const {
    if (const auto* array = std::get_if<Array>(&m_value)) return array->size();
    if (const auto* dictionary = std::get_if<Dictionary>(&m_value)) return dictionary->size();
    return 0;
}

bool PlistValue::asBool(bool fallback) const {
    // type() is the variant's index, so each std::get below asks for the alternative that is held
    // and cannot throw.
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_value);
        case Type::Integer:
            return std::get<std::int64_t>(m_value) != 0;
        case Type::Real:
            return std::get<double>(m_value) != 0.0;
        case Type::String: {
            const std::string& text = std::get<std::string>(m_value);
            if (text == "true" || text == "YES" || text == "yes") return true;
            if (text == "false" || text == "NO" || text == "no") return false;
            const auto number = parseNumber(text);
            // "0.0" is false and "2" is true; a word not listed above, such as "True", gives the
            // fallback.
            return number ? *number != 0.0 : fallback;
        }
        default:
            return fallback;
    }
}

std::int64_t PlistValue::asInt(std::int64_t fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_value) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(m_value);
        case Type::Real: {
            // The bounds lie just inside the 64-bit range, so a real such as 9.21e18 also gives
            // the fallback.
            const double value = std::get<double>(m_value);
            // Out-of-range or NaN casts are undefined; those read as the fallback.
            if (!(value > -9.2e18 && value < 9.2e18)) return fallback;
            // The cast drops the fraction: -2.7 becomes -2.
            return static_cast<std::int64_t>(value);
        }
        case Type::String: {
            const std::string& text = std::get<std::string>(m_value);
            std::int64_t value = 0;
            // Integer text is tried first because a double would round large values:
            // 9007199254740993 would come back as 9007199254740992.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size()) return value;
            // Reached when from_chars stops early or overflows. "1e3" gives 1000 and "2.9" gives
            // 2, while "inf", "nan" and "100000000000000000000" fail the range test and give the
            // fallback.
            const auto number = parseNumber(text);
            if (number && *number > -9.2e18 && *number < 9.2e18) {
                return static_cast<std::int64_t>(*number);
            }
            return fallback;
        }
        default:
            return fallback;
    }
}

double PlistValue::asDouble(double fallback) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_value) ? 1.0 : 0.0;
        case Type::Integer:
            // Integers beyond 2^53 in magnitude may be rounded to the nearest double.
            return double(std::get<std::int64_t>(m_value));
        case Type::Real:
            return std::get<double>(m_value);
        case Type::String:
            return parseNumber(std::get<std::string>(m_value)).value_or(fallback);
        default:
            return fallback;
    }
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(m_value);
        case Type::Bool:
            // asBool reads both words back as the same value.
            return std::get<bool>(m_value) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(m_value));
        case Type::Real: {
            // The shortest text that reads back as the same double.
            return shortestText(std::get<double>(m_value));
        }
        default:
            return fallback;
    }
}

const PlistValue::Array& PlistValue::asArray() const {
    // Static, so the returned reference outlives the call; the two accessors below do the same.
    static const Array empty;
    const auto* array = std::get_if<Array>(&m_value);
    return array ? *array : empty;
}

const PlistValue::Dictionary& PlistValue::asDictionary() const {
    static const Dictionary empty;
    const auto* dictionary = std::get_if<Dictionary>(&m_value);
    return dictionary ? *dictionary : empty;
}

const PlistValue::Data& PlistValue::asData() const {
    static const Data empty;
    const auto* data = std::get_if<Data>(&m_value);
    return data ? *data : empty;
}

// `value` is taken by value, so a copy of something inside this node is complete before the node
// changes.
void PlistValue::set(const std::string& key, PlistValue value) {
    // Any other content, even a filled array, is discarded here.
    if (!isDictionary()) m_value = Dictionary{};
    auto& dictionary = std::get<Dictionary>(m_value);
    for (auto& [name, existing] : dictionary) {
        if (name == key) {
            // Replacing in place keeps the key's position and keeps keys unique.
            existing = std::move(value);
            return;
        }
    }
    // Appending may move the entries, which invalidates pointers from find and references from
    // operator[] into this dictionary.
    dictionary.emplace_back(key, std::move(value));
}

}  // namespace engine
