#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AffineTransform.h"
#include "base/RefPtr.h"
#include "nodes/SkeletonData.h"
#include "scene/Node.h"

namespace engine {

/// A bone's current pose. Local values are relative to the parent bone; the world transform
/// maps bone space into the skeleton node's own space (points, y up, origin at the node).
struct SkeletonBone {
    const SkeletonBoneData* data = nullptr;
    float x = 0, y = 0;
    float rotation = 0;  ///< degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
    AffineTransform world;

    const std::string& name() const { return data->name; }
    float worldX() const { return world.tx; }
    float worldY() const { return world.ty; }
};

struct SkeletonSlot {
    const SkeletonSlotData* data = nullptr;
    Color4B color;        ///< multiplies the attachment's texels
    int attachment = -1;  ///< index into the data's attachments; −1 draws nothing

    const std::string& name() const { return data->name; }
};

/// Plays a skeleton: the set-up pose, animations on numbered tracks (higher tracks are applied
/// over lower ones) and drawing of the slots' attachments in one batch. Made from a missing or
/// corrupt file it is an empty node: it draws nothing and every query answers "none".
class SkeletonNode : public Node {
public:
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile);
    /// Shares `data` (retained); null gives an empty node.
    static SkeletonNode* createWithData(SkeletonData* data);

    SkeletonData* data() const { return m_data.get(); }
    bool isEmpty() const { return !m_data; }

    // Pose.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Recomputes every bone's world transform from the local values (done after each update).
    void updateWorldTransforms();
    const std::vector<SkeletonBone>& bones() const { return m_bones; }
    const std::vector<SkeletonSlot>& slots() const { return m_slots; }
    SkeletonBone* findBone(std::string_view name);
    const SkeletonBone* findBone(std::string_view name) const;
    SkeletonSlot* findSlot(std::string_view name);

    // Animations.
    std::vector<std::string> animationNames() const;
    /// Seconds; 0 for an unknown name.
    float animationDuration(std::string_view name) const;
    /// Replaces what `track` plays (its queue too). False, logged, for an unknown name or a
    /// negative track.
    bool setAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` on `track`: it starts `delay` seconds after the entry before it ends (a
    /// looping entry ends with its loop in progress), or after `delay` seconds on an idle track.
    bool addAnimation(int track, const std::string& name, bool loop, float delay);
    /// Stops every track; the animated slots return to their set-up values, the bones follow at
    /// the next update.
    void clearTracks();
    void clearTrack(int track);
    /// The animation that `track` plays (a finished non-looping one stays until replaced);
    /// empty when none.
    std::string currentAnimation(int track) const;
    /// Seconds into the current animation of `track` (not wrapped for loops); 0 when none.
    float trackTime(int track) const;
    /// Multiplies the time that `update` advances; 1 by default.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    /// An integer the game attaches (the index of the last random tap animation); none at first.
    void setUserValue(std::optional<int> value) { m_userValue = value; }
    std::optional<int> userValue() const { return m_userValue; }

    /// Advances the tracks, applies them and updates the world transforms. Scheduled on enter.
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    SkeletonNode() = default;

private:
    struct Entry {
        int animation = 0;
        bool loop = false;
        float delay = 0;
        float time = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        float nextStart = 0;  // on the current entry's clock (or the idle clock) for the queue
        float idle = 0;       // seconds waited without a current entry
    };

    void init(SkeletonData* data);
    const Track* track(int index) const;
    Track* trackFor(int index, const std::string& name, int& animation);
    void advance(Track& track, float dt);
    void scheduleNext(Track& track);
    void endCurrent(Track& track);
    void apply(const Entry& entry);

    RefPtr<SkeletonData> m_data;
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlot> m_slots;
    std::vector<Track> m_tracks;
    float m_timeScale = 1;
    std::optional<int> m_userValue;
};

}  // namespace engine
