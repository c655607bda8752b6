#include "io/Plist.h"

#include <plist/plist++.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/Log.h"
#include "io/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "Plist";

/// Frees what libplist hands out with malloc.
struct MallocFree {
    void operator()(void* memory) const { std::free(memory); }
};
using PlistText = std::unique_ptr<char, MallocFree>;

// Read through the C nodes under the libplist++ root: they keep the dictionary order of the
// file (the C++ wrapper iterates a sorted map) and offer const access to array items.
PlistValue fromNode(plist_t node) {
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
            char* raw = nullptr;
            plist_get_string_val(node, &raw);
            PlistText text(raw);
            return std::string(text ? text.get() : "");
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
            PlistValue::Array items;
            const std::uint32_t count = plist_array_get_size(node);
            items.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                items.push_back(fromNode(plist_array_get_item(node, i)));
            }
            return PlistValue(std::move(items));
        }
        case PLIST_DICT: {
            PlistValue::Dictionary entries;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (;;) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter, &rawKey, &item);
                PlistText key(rawKey);
                if (!item) break;
                entries.emplace_back(key ? key.get() : "", fromNode(item));
            }
            std::free(iter);
            return PlistValue(std::move(entries));
        }
        default:
            return PlistValue();  // dates and uids are not used by the game
    }
}

std::unique_ptr<PList::Node> toNode(const PlistValue& value) {
    using Type = PlistValue::Type;
    switch (value.type()) {
        case Type::Bool:
            return std::make_unique<PList::Boolean>(value.asBool());
        case Type::Integer:
            return std::make_unique<PList::Integer>(static_cast<std::uint64_t>(value.asInt()));
        case Type::Real:
            return std::make_unique<PList::Real>(value.asDouble());
        case Type::String:
            return std::make_unique<PList::String>(value.asString());
        case Type::Data: {
            const auto& data = value.asData();
            auto node = std::make_unique<PList::Data>();
            node->SetValue(std::vector<char>(data.begin(), data.end()));
            return node;
        }
        case Type::Array: {
            auto node = std::make_unique<PList::Array>();
            for (const auto& item : value.asArray()) {
                if (auto child = toNode(item)) node->Append(child.release());
            }
            return node;
        }
        case Type::Dictionary: {
            auto node = std::make_unique<PList::Dictionary>();
            for (const auto& [key, item] : value.asDictionary()) {
                if (auto child = toNode(item)) node->Set(key, child.get());  // Set copies
            }
            return node;
        }
        case Type::Null:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

std::optional<PlistValue> parsePlist(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kBinaryMagic[] = "bplist00";
    try {
        const bool binary = bytes.size() >= 8 && std::memcmp(bytes.data(), kBinaryMagic, 8) == 0;
        std::unique_ptr<PList::Structure> root(
            binary ? PList::Structure::FromBin(std::vector<char>(bytes.begin(), bytes.end()))
                   : PList::Structure::FromXml(std::string(bytes.begin(), bytes.end())));
        if (!root) {
            logDebug(kTag, "cannot parse %s property list (%zu bytes)", binary ? "binary" : "XML",
                     bytes.size());
            return std::nullopt;
        }
        return fromNode(root->GetPlist());
    } catch (const std::exception& error) {
        logDebug(kTag, "cannot parse property list: %s", error.what());
    } catch (...) {
        logDebug(kTag, "cannot parse property list");
    }
    return std::nullopt;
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
    try {
        const auto node = toNode(root);
        return node ? static_cast<const PList::Structure&>(*node).ToXml() : std::string{};
    } catch (...) {
        logDebug(kTag, "cannot write property list");
        return {};
    }
}

}  // namespace engine
