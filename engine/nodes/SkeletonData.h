#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Color.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "render/Texture.h"

namespace engine {

// The project's skeleton format (docs/skeleton-format.md): angles in degrees counter-clockwise,
// y up, one atlas page. Indices refer into the vectors of `SkeletonData`; −1 means none.

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  ///< always lower than the bone's own index
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    Color4B color;
    int attachment = -1;
};

/// A textured quad centred at (x, y) of its slot's bone space.
struct SkeletonAttachmentData {
    std::string name;
    Rect region;  ///< pixels of the page, origin at its top-left
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

struct SkeletonFloatKey {
    float time = 0, value = 0;
};
struct SkeletonPairKey {
    float time = 0, x = 0, y = 0;
};
struct SkeletonColorKey {
    float time = 0;
    Color4B value;
};
struct SkeletonAttachmentKey {
    float time = 0;
    int attachment = -1;
};

struct SkeletonBoneTimelines {
    int bone = 0;
    std::vector<SkeletonFloatKey> rotate;    ///< added to the set-up rotation
    std::vector<SkeletonPairKey> translate;  ///< added to the set-up position
    std::vector<SkeletonPairKey> scale;      ///< multiplies the set-up scale
};

struct SkeletonSlotTimelines {
    int slot = 0;
    std::vector<SkeletonColorKey> color;
    std::vector<SkeletonAttachmentKey> attachment;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  ///< seconds, > 0
    std::vector<SkeletonBoneTimelines> bones;
    std::vector<SkeletonSlotTimelines> slots;
};

/// A loaded skeleton: set-up pose, attachments, animations (in file order) and the atlas page.
/// Shared, never changed after loading; nodes made from it retain it.
class SkeletonData : public Ref {
public:
    /// Most bones, slots, attachments or animations a file may hold; the game's hold a handful.
    static constexpr int kMaxItems = 1000;

    /// Reads both files through FileUtils and the page picture through the texture cache (next
    /// to the atlas file). Null, with a log line, when a file is missing or corrupt.
    static SkeletonData* create(const std::string& jsonFile, const std::string& atlasFile);
    /// The same from texts; the page is `pageDirectory` + the atlas's page name. `source`
    /// names the files in the log line of a rejected skeleton.
    static SkeletonData* createFromText(std::string_view json, std::string_view atlas,
                                        const std::string& pageDirectory,
                                        std::string_view source = {});

    const std::vector<SkeletonBoneData>& bones() const { return m_bones; }
    const std::vector<SkeletonSlotData>& slots() const { return m_slots; }
    const std::vector<SkeletonAttachmentData>& attachments() const { return m_attachments; }
    const std::vector<SkeletonAnimationData>& animations() const { return m_animations; }
    /// Null when the page picture could not be loaded (the skeleton then draws nothing).
    Texture* page() const { return m_page.get(); }
    /// Size of the set-up pose's bounding box in points.
    float width() const { return m_width; }
    float height() const { return m_height; }

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findAttachment(std::string_view name) const;
    int findAnimation(std::string_view name) const;

private:
    SkeletonData() = default;
    friend class SkeletonReader;

    std::vector<SkeletonBoneData> m_bones;
    std::vector<SkeletonSlotData> m_slots;
    std::vector<SkeletonAttachmentData> m_attachments;
    std::vector<SkeletonAnimationData> m_animations;
    RefPtr<Texture> m_page;
    float m_width = 0, m_height = 0;
};

}  // namespace engine
