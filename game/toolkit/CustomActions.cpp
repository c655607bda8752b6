/*
 * Performs the one-off effects that sequences need between their timed steps, all of them in
 * startWithTarget. SoundAction alone has a length and something to undo in stop; the others get
 * duration 0, so a sequence passes straight through them. The tag and z-order actions change the
 * node they run on, whereas the skeleton actions drive the skeleton given at creation, whatever
 * their target is.
 */
#include "toolkit/CustomActions.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {
constexpr const char* kLogTag = "CustomActions";
// The track the skeleton actions play on; track 0 is the skeleton's own idle loop.
constexpr int kActionTrack = 1;

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

// The duration comes from the caller and is not read from the file: a 3 s sound given 2 s is cut
// off when the action ends.
SoundAction::SoundAction(const std::string& file, float duration, int loop)
    : m_fileName(file), m_loop(loop) {
    initWithDuration(duration);
}

SoundAction* SoundAction::create(const std::string& file, float duration, int loop) {
    return autoreleased(new SoundAction(file, duration, loop));
}

SoundAction* SoundAction::clone() const {
    // The effect id is not carried over, so the copy starts at 0 and stopping it leaves this
    // action's sound alone.
    return create(m_fileName, m_duration, m_loop);
}
SoundAction* SoundAction::reverse() const {
    // A sound has no backward form here, so the reverse plays the same file for the same time.
    return clone();
}

void SoundAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    const int id =
        engine::Director::shared().audio().playEffect(m_fileName, m_loop != 0, 1.0f, 0.0f, 1.0f);
    // Kept so that stop can end this very sound and no other playing effect.
    m_id = static_cast<unsigned int>(id);
}

void SoundAction::stop() {
    // An id of 0 means nothing was started, so there is no effect to stop.
    if (m_id != 0) engine::Director::shared().audio().stopEffect(static_cast<int>(m_id));
    ActionInterval::stop();
}

TagChangeAction::TagChangeAction(unsigned int tag) : m_tag(tag) {
    initWithDuration(0);
}
TagChangeAction* TagChangeAction::create(unsigned int tag) {
    return autoreleased(new TagChangeAction(tag));
}
void TagChangeAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast lets negative tags through the unsigned parameter: -1 is stored as 4294967295 and
    // comes out as -1 again.
    target->setTag(static_cast<int>(m_tag));
}

GlobalZOrderAction::GlobalZOrderAction(unsigned int z) : m_z(z) {
    initWithDuration(0);
}
GlobalZOrderAction* GlobalZOrderAction::create(unsigned int z) {
    return autoreleased(new GlobalZOrderAction(z));
}
void GlobalZOrderAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // A float holds whole numbers exactly only up to 16777216; 16777217 would land on the same
    // order as 16777216.
    target->setGlobalZOrder(static_cast<float>(m_z));
}

LocalZOrderAction::LocalZOrderAction(unsigned int z) : m_z(z) {
    initWithDuration(0);
}
LocalZOrderAction* LocalZOrderAction::create(unsigned int z) {
    return autoreleased(new LocalZOrderAction(z));
}
void LocalZOrderAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // As with the tag, a negative order passed as unsigned regains its sign here.
    target->setLocalZOrder(static_cast<int>(m_z));
}

AddSkeletonAnimationAction::AddSkeletonAnimationAction(engine::SkeletonNode* skeleton,
                                                       const std::string& name, bool loop)
    : m_skeleton(skeleton), m_name(name), m_loop(loop) {
    initWithDuration(0);
}
AddSkeletonAnimationAction* AddSkeletonAnimationAction::create(engine::SkeletonNode* skeleton,
                                                               const std::string& name, bool loop) {
    return autoreleased(new AddSkeletonAnimationAction(skeleton, name, loop));
}
AddSkeletonAnimationAction* AddSkeletonAnimationAction::clone() const {
    // The copy refers to the same skeleton and holds its own reference to it.
    return create(m_skeleton.get(), m_name, m_loop);
}
void AddSkeletonAnimationAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!m_skeleton) {
        engine::logDebug(kLogTag, "AddSkeletonAnimationAction %s: no skeleton", m_name.c_str());
        return;
    }
    // Appended behind whatever the track already holds, where SetSkeletonAnimationAction replaces
    // it. The idle loop on track 0 is left in place.
    m_skeleton->addAnimation(kActionTrack, m_name, m_loop, 0);
}

SetSkeletonAnimationAction::SetSkeletonAnimationAction(engine::SkeletonNode* skeleton,
                                                       const std::string& name, bool loop)
    : m_skeleton(skeleton), m_name(name), m_loop(loop) {
    initWithDuration(0);
}
SetSkeletonAnimationAction* SetSkeletonAnimationAction::create(engine::SkeletonNode* skeleton,
                                                               const std::string& name, bool loop) {
    return autoreleased(new SetSkeletonAnimationAction(skeleton, name, loop));
}
SetSkeletonAnimationAction* SetSkeletonAnimationAction::clone() const {
    return create(m_skeleton.get(), m_name, m_loop);
}
void SetSkeletonAnimationAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (!m_skeleton) {
        engine::logDebug(kLogTag, "SetSkeletonAnimationAction %s: no skeleton", m_name.c_str());
        return;
    }
    // The pose is reset first because bones and slots that the new animation does not key would
    // otherwise keep the values the previous one left.
    m_skeleton->setToSetupPose();
    m_skeleton->setAnimation(kActionTrack, m_name, m_loop);
}
