// Reading skeleton.json and skeleton.atlas. nlohmann-json throws on type mismatches, so every
// field goes through the checked accessors below and parsing runs with exceptions off.
#include "nodes/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "base/Log.h"
#include "io/FileUtils.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"

namespace engine {

// Keeps the file's key order: animations are listed (and "tap" ones picked) in that order.
using Json = nlohmann::ordered_json;

namespace {

// Turns a JSON skeleton text and a line-based atlas text into one SkeletonData that refers to its
// parts by index instead of by name. `create` fetches the two files and hands their bytes to
// `createFromText`, which parses the atlas first, then the JSON, and lets SkeletonReader fill the
// new object section by section. Each section resolves names against vectors filled earlier, so
// the reading order is part of the format. The first error is logged and abandons the whole load,
// so a half-filled skeleton is not returned. The page texture is requested last, once the data has
// been accepted.
constexpr const char* kTag = "SkeletonData";

// A missing key and a value of the wrong type both give `fallback` without a log line, so "12" in
// quotes reads as if absent. The `contains` test must come first: `[]` on a const object needs the
// key to exist.
float number(const Json& object, const char* key, float fallback) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return fallback;
    return object[key].get<float>();
}

// The empty optional lets callers tell an absent or non-string field from a given one, as
// `readBones` does to recognise the root.
std::optional<std::string> text(const Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return object[key].get<std::string>();
}

// Eight hex digits in the order r, g, b, a, in either case: "ff800040" gives 255, 128, 0, 64. Any
// other length is rejected, so a prefix such as # does not pass.
std::optional<Color4B> parseColor(const std::string& hex) {
    if (hex.size() != 8) return {};
    std::uint8_t channels[4];
    for (int i = 0; i < 4; ++i) {
        const char* first = hex.data() + 2 * i;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // `from_chars` stops quietly at the first non-digit, so "1g" would parse as 1; comparing
        // `end` catches that.
        if (error != std::errc() || end != first + 2) return {};
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return Color4B{channels[0], channels[1], channels[2], channels[3]};
}

// Lives just for the duration of one load: attachments copy their rectangles out of it.
struct Atlas {
    std::string page;
    std::map<std::string, Rect, std::less<>> regions;
};

// Expects one "page name width height" line, then "region name x y width height" lines. Fields are
// split at whitespace, so names cannot contain spaces. A malformed line rejects the whole atlas,
// and a repeated region name keeps the last rectangle.
std::optional<Atlas> parseAtlas(std::string_view text) {
    Atlas atlas;
    std::istringstream lines{std::string(text)};
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // `getline` removes just the \n, so files with Windows line ends would otherwise leave \r
        // on each line and blank lines would not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, name;
        fields >> kind >> name;
        if (first) {
            float w = 0, h = 0;
            // The page size must be present and numeric, but it is not kept.
            if (kind != "page" || name.empty() || !(fields >> w >> h)) return {};
            atlas.page = name;
            first = false;
            continue;
        }
        float x = 0, y = 0, w = 0, h = 0;
        if (kind != "region" || name.empty() || !(fields >> x >> y >> w >> h) || w < 0 || h < 0)
            return {};
        atlas.regions[name] = Rect(x, y, w, h);
    }
    // No page line was found, as in an empty text.
    if (first) return {};
    return atlas;
}

void logSkeletonRejected(std::string_view source, const std::string& why) {
    // A string_view need not end in a null character, which %s requires, hence the copy.
    const std::string name = source.empty() ? std::string("skeleton") : std::string(source);
    logDebug(kTag, "%s rejected: %s", name.c_str(), why.c_str());
}

// Keys with equal times pass. The order matters because SkeletonTimeline.h finds keys by binary
// search.
template <class Key>
bool sortedByTime(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

// Fills one SkeletonData in a single pass. It holds references and a view, so the data, atlas and
// source text must outlive it; it is meant to be used as a temporary, for one `read`.
class SkeletonReader {
public:
    SkeletonReader(SkeletonData& data, const Atlas& atlas, std::string_view source)
        : m_data(data), m_atlas(atlas), m_source(source) {}

    bool read(const Json& root) {
        const Json skeleton = root.value("skeleton", Json::object());
        if (text(skeleton, "format").value_or("") != "lumisette-skeleton" ||
            number(skeleton, "version", 0) != 1)
            return fail("not a lumisette-skeleton file of version 1");
        m_data.m_width = number(skeleton, "width", 0);
        m_data.m_height = number(skeleton, "height", 0);
        // Past a limit the load and every frame's pose would crawl; such a file is no asset.
        for (const char* key : {"bones", "slots", "attachments", "animations"}) {
            // Checked before any section is read, which also bounds the linear name searches: 1000
            // bones need at most about 500,000 comparisons to prove their names unique.
            if (root.contains(key) && root[key].size() > std::size_t(SkeletonData::kMaxItems)) {
                return fail(std::to_string(root[key].size()) + " " + key + ", more than " +
                            std::to_string(SkeletonData::kMaxItems));
            }
        }
        // The order is required: slots look up bones and attachments, and animations look up
        // bones, slots and attachments. `&&` stops at the first failure, so one reason is logged.
        return readBones(root.value("bones", Json::array())) &&
               readAttachments(root.value("attachments", Json::object())) &&
               readSlots(root.value("slots", Json::array())) &&
               readAnimations(root.value("animations", Json::object()));
    }

private:
    // Returns false so that callers can log and leave in one statement.
    bool fail(const std::string& why) {
        logSkeletonRejected(m_source, why);
        return false;
    }

    // Bones are appended in file order and the parent is looked up among those already stored.
    // This gives a single root at index 0 and every parent a lower index than its child, so cycles
    // cannot arise and one forward pass can visit parents first. A bone naming itself as parent
    // fails too, since it is not stored yet.
    bool readBones(const Json& bones) {
        if (!bones.is_array() || bones.empty()) return fail("no bones");
        for (const Json& entry : bones) {
            SkeletonBoneData bone;
            bone.name = text(entry, "name").value_or("");
            if (bone.name.empty() || m_data.findBone(bone.name) >= 0)
                return fail("bone without a unique name");
            if (const auto parent = text(entry, "parent")) {
                bone.parent = m_data.findBone(*parent);
                if (bone.parent < 0) return fail("bone " + bone.name + " before its parent");
            } else if (!m_data.m_bones.empty()) {
                return fail("second root bone " + bone.name);
            }
            bone.x = number(entry, "x", 0);
            bone.y = number(entry, "y", 0);
            bone.rotation = number(entry, "rotation", 0);
            bone.scaleX = number(entry, "scaleX", 1);
            bone.scaleY = number(entry, "scaleY", 1);
            m_data.m_bones.push_back(std::move(bone));
        }
        return true;
    }

    // The region is resolved to its rectangle here, so the atlas is not needed afterwards. A
    // missing width or height reads as 0; it is not taken from the region.
    bool readAttachments(const Json& attachments) {
        if (!attachments.is_object()) return fail("attachments is not an object");
        for (const auto& [name, entry] : attachments.items()) {
            const auto region = m_atlas.regions.find(text(entry, "region").value_or(""));
            if (region == m_atlas.regions.end()) return fail("attachment " + name + ": no region");
            m_data.m_attachments.push_back({name, region->second, number(entry, "x", 0),
                                            number(entry, "y", 0), number(entry, "width", 0),
                                            number(entry, "height", 0),
                                            number(entry, "rotation", 0)});
        }
        return true;
    }

    // A name, or null for none; anything else is an error (nullopt).
    std::optional<int> attachmentRef(const Json& object, const char* key) {
        // Two kinds of nothing must stay apart: −1 is a valid answer meaning no attachment, while
        // nullopt means a wrong type or an unknown name and makes the caller reject the file.
        if (!object.contains(key) || object[key].is_null()) return -1;
        if (!object[key].is_string()) return {};
        const int index = m_data.findAttachment(object[key].get<std::string>());
        if (index < 0) return {};
        return index;
    }

    bool readSlots(const Json& slots) {
        if (!slots.is_array()) return fail("slots is not an array");
        for (const Json& entry : slots) {
            SkeletonSlotData slot;
            slot.name = text(entry, "name").value_or("");
            if (slot.name.empty() || m_data.findSlot(slot.name) >= 0)
                return fail("slot without a unique name");
            slot.bone = m_data.findBone(text(entry, "bone").value_or(""));
            if (slot.bone < 0) return fail("slot " + slot.name + ": unknown bone");
            // The default is opaque white, which leaves texels unchanged when multiplied. A colour
            // that is present as a string but malformed is an error, not a default.
            const auto color = parseColor(text(entry, "color").value_or("ffffffff"));
            const auto attachment = attachmentRef(entry, "attachment");
            if (!color || !attachment)
                return fail("slot " + slot.name + ": bad colour or attachment");
            slot.color = *color;
            slot.attachment = *attachment;
            m_data.m_slots.push_back(std::move(slot));
        }
        return true;
    }

    // Returns false without logging; `readAnimations` adds the animation and bone names to the
    // message. An absent list leaves its vector empty, and `keysAround` needs at least one key, so
    // sampling code must test for that.
    bool readBoneTimelines(const Json& entry, SkeletonBoneTimelines& out) {
        const auto keys = [&](const char* name) { return entry.value(name, Json::array()); };
        for (const Json& key : keys("rotate")) {
            if (!key.is_object()) return false;
            out.rotate.push_back({number(key, "time", 0), number(key, "value", 0)});
        }
        for (const Json& key : keys("translate")) {
            if (!key.is_object()) return false;
            out.translate.push_back(
                {number(key, "time", 0), number(key, "x", 0), number(key, "y", 0)});
        }
        for (const Json& key : keys("scale")) {
            if (!key.is_object()) return false;
            // Scale defaults to 1 because it multiplies the set-up value; rotation and translation
            // are added, so theirs default to 0.
            out.scale.push_back({number(key, "time", 0), number(key, "x", 1), number(key, "y", 1)});
        }
        return sortedByTime(out.rotate) && sortedByTime(out.translate) && sortedByTime(out.scale);
    }

    bool readSlotTimelines(const Json& entry, SkeletonSlotTimelines& out) {
        for (const Json& key : entry.value("color", Json::array())) {
            const auto color = parseColor(text(key, "value").value_or(""));
            if (!color) return false;
            out.color.push_back({number(key, "time", 0), *color});
        }
        for (const Json& key : entry.value("attachment", Json::array())) {
            // Needed because `attachmentRef` would take a non-object as having no "name" and
            // return −1, turning a malformed key into one that hides the attachment.
            if (!key.is_object()) return false;
            const auto attachment = attachmentRef(key, "name");
            if (!attachment) return false;
            out.attachment.push_back({number(key, "time", 0), *attachment});
        }
        return sortedByTime(out.color) && sortedByTime(out.attachment);
    }

    bool readAnimations(const Json& animations) {
        if (!animations.is_object()) return fail("animations is not an object");
        for (const auto& [name, entry] : animations.items()) {
            SkeletonAnimationData animation{name, number(entry, "duration", 0), {}, {}};
            // Also guards the `entry.value` calls below, which throw on a non-object: for such an
            // entry `number` returns 0 and the load stops here.
            if (!(animation.duration > 0)) return fail("animation " + name + ": no duration");
            // Kept in named variables because `items()` refers into its object; looping over
            // `items()` of a temporary would leave that reference dangling.
            const Json bones = entry.value("bones", Json::object());
            const Json slots = entry.value("slots", Json::object());
            if (!bones.is_object() || !slots.is_object()) return fail("animation " + name);
            for (const auto& [boneName, timelines] : bones.items()) {
                SkeletonBoneTimelines bone{m_data.findBone(boneName), {}, {}, {}};
                // The index is tested before the timelines are read, so a stored timeline has a
                // valid bone index.
                if (bone.bone < 0 || !timelines.is_object() || !readBoneTimelines(timelines, bone))
                    return fail("animation " + name + ": bone " + boneName);
                animation.bones.push_back(std::move(bone));
            }
            for (const auto& [slotName, timelines] : slots.items()) {
                SkeletonSlotTimelines slot{m_data.findSlot(slotName), {}, {}};
                if (slot.slot < 0 || !timelines.is_object() || !readSlotTimelines(timelines, slot))
                    return fail("animation " + name + ": slot " + slotName);
                animation.slots.push_back(std::move(slot));
            }
            m_data.m_animations.push_back(std::move(animation));
        }
        return true;
    }

    SkeletonData& m_data;
    const Atlas& m_atlas;
    std::string_view m_source;
};

SkeletonData* SkeletonData::createFromText(std::string_view json, std::string_view atlasText,
                                           const std::string& pageDirectory,
                                           std::string_view source) {
    const auto atlas = parseAtlas(atlasText);
    if (!atlas) {
        logSkeletonRejected(source, "corrupt atlas");
        return nullptr;
    }
    // The last argument turns exceptions off: bad syntax yields a discarded value, tested next.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        logSkeletonRejected(source, "corrupt JSON");
        return nullptr;
    }
    auto* data = new SkeletonData();
    if (!SkeletonReader(*data, *atlas, source).read(root)) {
        // Gives up the reference held since `new`; on success `autorelease` takes charge of it, so
        // a caller that keeps the result must retain it.
        data->release();
        return nullptr;
    }
    // A failed picture load is not an error here: the skeleton is still returned, with a null
    // page.
    data->m_page = Director::shared().textureLoader().addImage(pageDirectory + atlas->page);
    data->autorelease();
    return data;
}

SkeletonData* SkeletonData::create(const std::string& jsonFile, const std::string& atlasFile) {
    const FileUtils& files = Director::shared().fileUtils();
    const auto json = files.readBytes(jsonFile);
    const auto atlas = files.readBytes(atlasFile);
    if (!json || !atlas) {
        logDebug(kTag, "cannot read skeleton %s with atlas %s", jsonFile.c_str(),
                 atlasFile.c_str());
        return nullptr;
    }
    // The page sits beside the atlas: keep the atlas name's directory part.
    const auto slash = atlasFile.find_last_of('/');
    // The slash is kept so that the page name can simply be appended: "ui/hero.atlas" gives "ui/".
    // Without a slash the page name is used as it stands.
    const std::string directory = slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1);
    const std::string source = jsonFile + " (atlas " + atlasFile + ")";
    // The views point into `json` and `atlas`, which stay alive until the call returns.
    return createFromText({reinterpret_cast<const char*>(json->data()), json->size()},
                          {reinterpret_cast<const char*>(atlas->data()), atlas->size()}, directory,
                          source);
}

namespace {
// Linear search for an exact match, giving the first one's position or −1. Positions serve as
// stored references, so the vectors must not be reordered once filled.
template <class T>
int indexByName(const std::vector<T>& items, std::string_view name) {
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}
}  // namespace

// Also used during loading, when it sees just the bones read so far; `readBones` relies on that to
// refuse a parent listed after its child.
int SkeletonData::findBone(std::string_view name) const {
    return indexByName(m_bones, name);
}
int SkeletonData::findSlot(std::string_view name) const {
    return indexByName(m_slots, name);
}
int SkeletonData::findAttachment(std::string_view name) const {
    return indexByName(m_attachments, name);
}
int SkeletonData::findAnimation(std::string_view name) const {
    return indexByName(m_animations, name);
}

}  // namespace engine
