/*
 * Plays the animations of a shared SkeletonData on one node and draws the pose as textured quads.
 * The node's bones and slots run parallel to the data's lists, so one index addresses both. Each
 * update advances the tracks, resets the bones, applies the running animations in track order and
 * then computes the world transforms that draw uses. Slots are not reset each frame: they keep
 * their values until an animation, its end or a set-up call changes them. A node without data
 * stays empty and draws nothing.
 */
#include "nodes/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "nodes/SkeletonTimeline.h"
#include "render/Renderer.h"

namespace engine {
namespace {

constexpr const char* kTag = "SkeletonNode";
// Tracks are a short list indexed by number; a wild index must not allocate a huge one.
constexpr int kMaxTracks = 16;

// T(x, y) · R(degrees counter-clockwise) · S(sx, sy), y up.
AffineTransform localTransform(float x, float y, float degrees, float sx, float sy) {
    // With 90 degrees and scale (2, 1), the point (1, 0) is scaled to (2, 0), turned to (0, 2) and
    // then moved to (x, y + 2).
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

// Multiplies two channels where 255 stands for one, rounding down: 200 and 128 give 25600 / 255 =
// 100. Both inputs must be at most 255 for the result to fit a byte.
std::uint8_t multiply(unsigned a, unsigned b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

}  // namespace

// A failed load passes null on, so the caller gets an empty node rather than null.
SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile) {
    return createWithData(SkeletonData::create(jsonFile, atlasFile));
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    auto* node = new SkeletonNode();
    node->autorelease();
    node->init(data);
    return node;
}

void SkeletonNode::init(SkeletonData* data) {
    m_data = data;
    if (!data) return;
    setContentSize({data->width(), data->height()});
    // The entries point into the data's vectors, so the data must stay alive and unchanged as long
    // as the node uses it. A second call would append a second set.
    for (const SkeletonBoneData& bone : data->bones()) m_bones.push_back({&bone});
    for (const SkeletonSlotData& slot : data->slots()) m_slots.push_back({&slot});
    setToSetupPose();
}

// Leaves the tracks running, so the next update poses the skeleton from them again.
void SkeletonNode::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    updateWorldTransforms();
}

// Does not touch the world transforms; updateWorldTransforms has to follow before drawing.
void SkeletonNode::setBonesToSetupPose() {
    for (SkeletonBone& bone : m_bones) {
        const SkeletonBoneData& d = *bone.data;
        bone.x = d.x, bone.y = d.y, bone.rotation = d.rotation;
        bone.scaleX = d.scaleX, bone.scaleY = d.scaleY;
    }
}

void SkeletonNode::setSlotsToSetupPose() {
    for (SkeletonSlot& slot : m_slots) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment;
    }
}

// Needed after any change to a bone's position, rotation or scale. A child's local transform is
// applied before its parent's world: a child at (10, 0) under a root at (5, 0) turned by 90
// degrees ends up at (5, 10).
void SkeletonNode::updateWorldTransforms() {
    for (SkeletonBone& bone : m_bones) {
        const AffineTransform local =
            localTransform(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        const int parent = bone.data->parent;
        // The loader guarantees parents come first, so theirs is already up to date.
        bone.world = parent >= 0 ? m_bones[std::size_t(parent)].world * local : local;
    }
}

// Changes to the pose through this pointer last until the next update, which sets every bone back
// first. The bone list is not resized after init, so the pointer stays good for the life of the
// node.
SkeletonBone* SkeletonNode::findBone(std::string_view name) {
    const int index = m_data ? m_data->findBone(name) : -1;
    return index < 0 ? nullptr : &m_bones[std::size_t(index)];
}

const SkeletonBone* SkeletonNode::findBone(std::string_view name) const {
    return const_cast<SkeletonNode*>(this)->findBone(name);
}

// Unlike a bone, a slot changed through this pointer keeps the change until an animation keys it,
// such an animation ends, or the set-up pose is restored.
SkeletonSlot* SkeletonNode::findSlot(std::string_view name) {
    const int index = m_data ? m_data->findSlot(name) : -1;
    return index < 0 ? nullptr : &m_slots[std::size_t(index)];
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    if (m_data)
        for (const SkeletonAnimationData& animation : m_data->animations())
            names.push_back(animation.name);
    return names;
}

float SkeletonNode::animationDuration(std::string_view name) const {
    const int index = m_data ? m_data->findAnimation(name) : -1;
    return index < 0 ? 0 : m_data->animations()[std::size_t(index)].duration;
}

// Checks the name and the track number, returns the animation's index through the last parameter
// and creates the track if needed. The returned pointer is invalid once the list grows again, so
// it must not be stored.
SkeletonNode::Track* SkeletonNode::trackFor(int index, const std::string& name, int& animation) {
    animation = m_data ? m_data->findAnimation(name) : -1;
    if (animation < 0 || index < 0 || index >= kMaxTracks) {
        logDebug(kTag, "no animation %s for track %d", name.c_str(), index);
        return nullptr;
    }
    // Asking for track 3 on an empty list creates tracks 0 to 3; the lower ones stay idle.
    if (std::size_t(index) >= m_tracks.size()) m_tracks.resize(std::size_t(index) + 1);
    return &m_tracks[std::size_t(index)];
}

const SkeletonNode::Track* SkeletonNode::track(int index) const {
    if (index < 0 || std::size_t(index) >= m_tracks.size()) return nullptr;
    return &m_tracks[std::size_t(index)];
}

bool SkeletonNode::setAnimation(int index, const std::string& name, bool loop) {
    int animation = -1;
    Track* track = trackFor(index, name, animation);
    // An unknown name changes nothing: the running animation and the queue go on.
    if (!track) return false;
    // Must come before current is replaced, because it looks up which slots the old animation
    // keyed. The new pose appears with the next update.
    endCurrent(*track);
    track->queue.clear();
    track->current = Entry{animation, loop, 0, 0};
    return true;
}

bool SkeletonNode::addAnimation(int index, const std::string& name, bool loop, float delay) {
    int animation = -1;
    Track* track = trackFor(index, name, animation);
    if (!track) return false;
    track->queue.push_back({animation, loop, std::max(delay, 0.0f), 0});
    // Only the front entry has a start time. Entries behind it are scheduled by advance when they
    // reach the front.
    if (track->queue.size() == 1) scheduleNext(*track);
    return true;
}

void SkeletonNode::clearTracks() {
    // Ending each animation before the list is dropped gives its slots back their set-up values;
    // the bones follow with the next update.
    for (Track& track : m_tracks) endCurrent(track);
    m_tracks.clear();
}

void SkeletonNode::clearTrack(int index) {
    if (index < 0 || std::size_t(index) >= m_tracks.size()) return;
    endCurrent(m_tracks[std::size_t(index)]);
    // Emptied in place, so the numbers of the other tracks do not shift.
    m_tracks[std::size_t(index)] = {};
}

std::string SkeletonNode::currentAnimation(int index) const {
    const Track* t = track(index);
    if (!t || !t->current) return {};
    return m_data->animations()[std::size_t(t->current->animation)].name;
}

float SkeletonNode::trackTime(int index) const {
    const Track* t = track(index);
    return t && t->current ? t->current->time : 0;
}

void SkeletonNode::scheduleNext(Track& track) {
    if (track.queue.empty()) return;
    if (!track.current) {
        // On an idle track the delay of the front entry counts from this moment.
        track.idle = 0;
        return;
    }
    const Entry& current = *track.current;
    const float duration = m_data->animations()[std::size_t(current.animation)].duration;
    // A looping entry hands over at the end of the loop in progress.
    const float end =
        current.loop ? (std::floor(current.time / duration) + 1) * duration : duration;
    // For a loop of 2 seconds at time 4.5, floor(2.25) + 1 is 3, so the loop in progress ends at
    // 6; a delay of 0.5 puts the start at 6.5. This is measured on the entry's unwrapped time.
    track.nextStart = end + track.queue.front().delay;
}

// Restores just the slot channels the animation keyed, since nothing else would undo them. Bones
// need no such step because update resets them every frame.
void SkeletonNode::endCurrent(Track& track) {
    if (!track.current) return;
    const SkeletonAnimationData& animation =
        m_data->animations()[std::size_t(track.current->animation)];
    for (const SkeletonSlotTimelines& keyed : animation.slots) {
        SkeletonSlot& slot = m_slots[std::size_t(keyed.slot)];
        if (!keyed.color.empty()) slot.color = slot.data->color;
        if (!keyed.attachment.empty()) slot.attachment = slot.data->attachment;
    }
    track.current.reset();
}

void SkeletonNode::advance(Track& track, float dt) {
    float carried = 0;
    if (track.current) {
        // Not wrapped at the loop's end: apply wraps its own copy, and scheduleNext needs the full
        // time to count loops.
        track.current->time += dt;
        // With nothing queued the entry stays current, so a finished animation that does not loop
        // holds its last pose.
        if (track.queue.empty() || track.current->time < track.nextStart) return;
        // The overshoot goes to the next entry: a start due at 6.5 but reached at 6.6 begins 0.1
        // seconds in, so chained animations do not drift with the frame rate.
        carried = track.current->time - track.nextStart;
        endCurrent(track);
    } else {
        if (track.queue.empty()) return;
        track.idle += dt;
        if (track.idle < track.queue.front().delay) return;
        carried = track.idle - track.queue.front().delay;
    }
    // One hand-over per update: time left beyond the next entry's end waits for the next one.
    Entry next = track.queue.front();
    track.queue.pop_front();
    next.time = carried;
    track.current = next;
    // Runs after current and its time are set, because it computes the following start from them.
    scheduleNext(track);
}

void SkeletonNode::apply(const Entry& entry) {
    const SkeletonAnimationData& animation = m_data->animations()[std::size_t(entry.animation)];
    // With a duration of 2, time 4.5 samples at 0.5 when looping and at 2, the end, when not.
    const float t = entry.loop ? std::fmod(entry.time, animation.duration)
                               : std::min(entry.time, animation.duration);
    // Values are built from the set-up pose, not from the bone's current state. A later track
    // therefore replaces what an earlier one set on the same channel, and channels without keys
    // are left alone.
    for (const SkeletonBoneTimelines& keyed : animation.bones) {
        SkeletonBone& bone = m_bones[std::size_t(keyed.bone)];
        const SkeletonBoneData& setup = *bone.data;
        if (!keyed.rotate.empty())
            bone.rotation = setup.rotation + skeleton::sample(keyed.rotate, t);
        if (!keyed.translate.empty()) {
            const auto [dx, dy] = skeleton::sample(keyed.translate, t);
            bone.x = setup.x + dx, bone.y = setup.y + dy;
        }
        if (!keyed.scale.empty()) {
            const auto [fx, fy] = skeleton::sample(keyed.scale, t);
            bone.scaleX = setup.scaleX * fx, bone.scaleY = setup.scaleY * fy;
        }
    }
    for (const SkeletonSlotTimelines& keyed : animation.slots) {
        SkeletonSlot& slot = m_slots[std::size_t(keyed.slot)];
        if (!keyed.color.empty()) slot.color = skeleton::sample(keyed.color, t);
        if (!keyed.attachment.empty()) slot.attachment = skeleton::sample(keyed.attachment, t);
    }
}

void SkeletonNode::update(float dt) {
    if (!m_data) return;
    // A negative step is cut to 0, so a negative time scale freezes the animation instead of
    // playing it backwards.
    const float step = std::max(dt * m_timeScale, 0.0f);
    // All tracks advance before any is applied: an ending animation resets its slots, and doing
    // that in between would wipe out what another track had just written.
    for (Track& track : m_tracks) advance(track, step);
    // Bones without a timeline in a running animation keep their set-up values.
    setBonesToSetupPose();
    for (const Track& track : m_tracks)
        if (track.current) apply(*track.current);
    updateWorldTransforms();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                        std::uint8_t displayedOpacity) {
    // Without the page there is no texture to draw from and no size to divide by.
    if (!m_data || !m_data->page()) return;
    const Size page = m_data->page()->pixelSize();
    const Color3B tint = color();
    std::vector<Quad> quads;
    quads.reserve(m_slots.size());
    for (const SkeletonSlot& slot : m_slots) {
        // A negative index means that the slot shows nothing at the moment.
        if (slot.attachment < 0) continue;
        const SkeletonAttachmentData& a = m_data->attachments()[std::size_t(slot.attachment)];
        // Read from right to left: a corner goes from the attachment's own space to the bone, then
        // to the node, then to the world.
        const AffineTransform toWorld = nodeToWorld * m_bones[std::size_t(slot.data->bone)].world *
                                        localTransform(a.x, a.y, a.rotation, 1, 1);
        // For example, red 255 under a tint of 128 gives 128, and with an alpha of 128 the stored
        // red is 128 * 128 / 255 = 64.
        const unsigned alpha = multiply(slot.color.a, displayedOpacity);
        // Premultiplied: each channel carries the alpha.
        const Color4B c{multiply(multiply(slot.color.r, tint.r), alpha),
                        multiply(multiply(slot.color.g, tint.g), alpha),
                        multiply(multiply(slot.color.b, tint.b), alpha),
                        static_cast<std::uint8_t>(alpha)};
        // Turns page pixels into the range 0 to 1: a region from 32 to 96 on a page 256 wide runs
        // from 0.125 to 0.375.
        const float u0 = a.region.minX() / page.width, u1 = a.region.maxX() / page.width;
        const float v0 = a.region.minY() / page.height, v1 = a.region.maxY() / page.height;
        // Half sizes, because the quad is centred on the attachment's origin.
        const float hw = a.width / 2, hh = a.height / 2;
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 p = toWorld.apply({x, y});
            return Vertex{p.x, p.y, u, v, c};
        };
        // Page rows run from the top: the quad's top edge takes v0.
        quads.push_back({corner(-hw, -hh, u0, v1), corner(hw, -hh, u1, v1), corner(-hw, hh, u0, v0),
                         corner(hw, hh, u1, v0)});
    }
    // All slots share one page, so the whole skeleton goes out in a single submission, with the
    // quads in slot order.
    if (!quads.empty()) renderer.submit({m_data->page(), blend::premultiplied, nullptr}, quads);
}

}  // namespace engine
