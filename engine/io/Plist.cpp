#include "io/Plist.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "base/Log.h"
#include "base/Utf8.h"
#include "io/FileUtils.h"
#include "io/PlistDepth.h"

namespace engine {
namespace {

constexpr const char* kTag = "Plist";

/// Frees what libplist hands out with malloc.
struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
using PlistText = std::unique_ptr<char, MallocFree>;

// libplist's C API rather than its libplist++ wrapper: the 2.2 wrapper leaks the child nodes
// of every array (ASan shows it on the language table) and iterates dictionaries sorted,
// while the C nodes keep the file's key order.
// `depth` counts the containers above `node`; parsePlist has checked the input's nesting, so
// the limit here only guards the recursion against what that check did not foresee.
PlistValue fromNode(plist_t node, int depth, bool& tooDeep) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PlistValue(value != 0);
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return static_cast<std::int64_t>(value);  // signed integers share the 64 bits
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_STRING: {
            // Not plist_get_string_val: a string holding a zero byte fails its assertion and
            // ends the process. The text ends at the first zero byte; what follows it is not
            // always what the file held (the XML reader copies only up to it).
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return toValidUtf8(text ? std::string_view(text, ::strnlen(text, length))
                                    : std::string_view());
        }
        case PLIST_DATA: {
            char* raw = nullptr;
            std::uint64_t length = 0;
            plist_get_data_val(node, &raw, &length);
            PlistText data(raw);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.get());
            return PlistValue(bytes ? PlistValue::Data(bytes, bytes + length) : PlistValue::Data{});
        }
        case PLIST_ARRAY: {
            if (depth >= kMaxPlistDepth) return tooDeep = true, PlistValue();
            PlistValue::Array items;
            const std::uint32_t count = plist_array_get_size(node);
            items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                items.push_back(fromNode(plist_array_get_item(node, i), depth + 1, tooDeep));
            }
            return PlistValue(std::move(items));
        }
        case PLIST_DICT: {
            if (depth >= kMaxPlistDepth) return tooDeep = true, PlistValue();
            PlistValue::Dictionary entries;
            // A file may name a key twice (fuzzing found it in a binary list): the last value
            // counts, at the key's first place. Kept twice, a later write put the stale one back.
            std::unordered_map<std::string, std::size_t> seen;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (;;) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter, &rawKey, &item);
                PlistText key(rawKey);
                if (!item) break;
                std::string name = toValidUtf8(key ? key.get() : "");
                PlistValue value = fromNode(item, depth + 1, tooDeep);
                const auto [at, added] = seen.emplace(name, entries.size());
                if (added) {
                    entries.emplace_back(std::move(name), std::move(value));
                } else {
                    entries[at->second].second = std::move(value);
                }
            }
            std::free(iter);
            return PlistValue(std::move(entries));
        }
        default:
            return PlistValue();  // dates and uids are not used by the game
    }
}

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

PlistNode toNode(const PlistValue& value) {
    using Type = PlistValue::Type;
    switch (value.type()) {
        case Type::Bool:
            return PlistNode(plist_new_bool(value.asBool()));
        case Type::Integer:
            return PlistNode(plist_new_uint(static_cast<std::uint64_t>(value.asInt())));
        case Type::Real:
            return PlistNode(plist_new_real(value.asDouble()));
        case Type::String:
            return PlistNode(plist_new_string(toValidUtf8(value.asString()).c_str()));
        case Type::Data: {
            const auto& data = value.asData();
            return PlistNode(
                plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
        }
        case Type::Array: {
            PlistNode node(plist_new_array());
            for (const auto& item : value.asArray()) {
                if (auto child = toNode(item)) plist_array_append_item(node.get(), child.release());
            }
            return node;
        }
        case Type::Dictionary: {
            PlistNode node(plist_new_dict());
            for (const auto& [key, item] : value.asDictionary()) {
                if (auto child = toNode(item)) {
                    plist_dict_set_item(node.get(), toValidUtf8(key).c_str(), child.release());
                }
            }
            return node;
        }
        case Type::Null:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::optional<PlistValue> parsePlist(const std::vector<std::uint8_t>& file, bool quiet) {
    // A UTF-8 byte-order mark, as some editors write, is no part of the XML.
    static constexpr std::uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    const bool marked = file.size() >= 3 && std::memcmp(file.data(), kByteOrderMark, 3) == 0;
    const std::vector<std::uint8_t> unmarked =
        marked ? std::vector<std::uint8_t>(file.begin() + 3, file.end())
               : std::vector<std::uint8_t>();
    const std::vector<std::uint8_t>& bytes = marked ? unmarked : file;
    static constexpr char kBinaryMagic[] = "bplist00";
    const bool binary = bytes.size() >= 8 && std::memcmp(bytes.data(), kBinaryMagic, 8) == 0;
    if (bytes.empty() || bytes.size() > UINT32_MAX) {
        if (!quiet) logDebug(kTag, "cannot parse a property list of %zu bytes", bytes.size());
        return std::nullopt;
    }
    if (!(binary ? binaryPlistNestsWithin(bytes, kMaxPlistDepth)
                 : xmlPlistNestsWithin(bytes, kMaxPlistDepth))) {
        if (!quiet)
            logDebug(kTag,
                     "cannot parse %s property list (%zu bytes): nested deeper than %d levels",
                     binary ? "binary" : "XML", bytes.size(), kMaxPlistDepth);
        return std::nullopt;
    }
    if (!plistStringsHoldNoZero(bytes, binary)) {
        if (!quiet)
            logDebug(kTag, "cannot parse %s property list (%zu bytes): a string holds a zero byte",
                     binary ? "binary" : "XML", bytes.size());
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t raw = nullptr;
    if (binary) {
        plist_from_bin(data, length, &raw);
    } else {
        plist_from_xml(data, length, &raw);
    }
    const PlistNode root(raw);
    const plist_type type = root ? plist_get_node_type(root.get()) : PLIST_NONE;
    if (type != PLIST_DICT && type != PLIST_ARRAY) {
        if (!quiet)
            logDebug(kTag, "cannot parse %s property list (%zu bytes)", binary ? "binary" : "XML",
                     bytes.size());
        return std::nullopt;
    }
    bool tooDeep = false;
    PlistValue value = fromNode(root.get(), 0, tooDeep);
    if (tooDeep) {
        if (!quiet)
            logDebug(kTag,
                     "cannot parse %s property list (%zu bytes): nested deeper than %d levels",
                     binary ? "binary" : "XML", bytes.size(), kMaxPlistDepth);
        return std::nullopt;
    }
    return value;
}

std::optional<PlistValue> readPlist(const FileUtils& files, const std::string& name) {
    const auto bytes = files.readBytes(name);
    if (!bytes) {
        logDebug(kTag, "missing property list: %s", name.c_str());
        return std::nullopt;
    }
    return parsePlist(*bytes);
}

std::string toXmlPlist(const PlistValue& root) {
    if (!root.isDictionary() && !root.isArray()) return {};
    const PlistNode node = toNode(root);
    char* raw = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node.get(), &raw, &length);
    const PlistText xml(raw);
    return xml ? std::string(xml.get(), length) : std::string{};
}

}  // namespace engine
