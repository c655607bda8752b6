#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// One node of a property list: null, bool, integer, real, string, data, array or dictionary.
/// Accessors never fail: a missing key or another type yields the given default (numbers
/// convert between integer, real, bool and numeric strings).
class PlistValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Array, Dictionary };
    using Array = std::vector<PlistValue>;
    /// Key order as stored; keys are unique (set replaces).
    using Dictionary = std::vector<std::pair<std::string, PlistValue>>;
    using Data = std::vector<std::uint8_t>;

    PlistValue() = default;
    PlistValue(bool value) : m_value(value) {}
    PlistValue(int value) : m_value(std::int64_t{value}) {}
    PlistValue(std::int64_t value) : m_value(value) {}
    PlistValue(double value) : m_value(value) {}
    PlistValue(std::string value) : m_value(std::move(value)) {}
    PlistValue(const char* value) : m_value(std::string(value)) {}
    PlistValue(Data value) : m_value(std::move(value)) {}
    PlistValue(Array value) : m_value(std::move(value)) {}
    PlistValue(Dictionary value) : m_value(std::move(value)) {}

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isArray() const { return type() == Type::Array; }

    /// The value at `key` of a dictionary; null when absent or when this is no dictionary.
    const PlistValue* find(std::string_view key) const;
    /// As find, but a null value instead of a null pointer, for chained lookups.
    const PlistValue& operator[](std::string_view key) const;
    const PlistValue& operator[](std::size_t index) const;
    /// Number of array elements or dictionary entries; 0 otherwise.
    std::size_t size() const;

    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    float asFloat(float fallback = 0.0f) const { return float(asDouble(fallback)); }
    double asDouble(double fallback = 0.0) const;
    /// Strings as they are; numbers and bools as text; the fallback otherwise.
    std::string asString(const std::string& fallback = {}) const;
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    const Data& asData() const;

    /// Makes this a dictionary if it is not one, then sets or replaces `key`.
    void set(const std::string& key, PlistValue value);

    bool operator==(const PlistValue&) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Data, Array, Dictionary>
        m_value;
};

}  // namespace engine
