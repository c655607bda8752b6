/*
 * Gives scenes short calls for a skeleton's slots, bones and animations. Hiding and showing both
 * end in setSlotAlpha, which changes the slot's colour in place; the substring forms walk the slot
 * list and call it for each match. The tap picker draws from gameRandom and records its choice on
 * the skeleton without playing it. Of the two creators, only the one taking loaded data also sets
 * the pose and starts an animation.
 */
#include "toolkit/SkeletonHelpers.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/Log.h"
#include "toolkit/SceneToolkit.h"

namespace {

constexpr const char* kLogTag = "SkeletonHelpers";

// Only alpha is written, so the slot's red, green and blue survive a hide and show. An unknown
// name changes nothing.
void setSlotAlpha(engine::SkeletonNode* skeleton, const std::string& name, std::uint8_t alpha) {
    engine::SkeletonSlot* slot = skeleton ? skeleton->findSlot(name) : nullptr;
    if (slot) slot->color.a = alpha;
}

// Matching is case-sensitive, and an empty `text` matches every slot. `index` counts all slots,
// not just matches: for "arm", "hat_a", "hat_b" and the text "hat" it logs 1 and 2.
void setSlotAlphaSubStr(engine::SkeletonNode* skeleton, const std::string& text, bool show) {
    if (!skeleton) return;
    int index = 0;
    for (const engine::SkeletonSlot& slot : skeleton->slots()) {
        engine::logDebug(kLogTag, "Slot %s", slot.name().c_str());
        engine::logDebug(kLogTag, "Str %s", text.c_str());
        if (slot.name().find(text) != std::string::npos) {
            // The loop sees the slots as const, so the change goes through a lookup by name.
            setSlotAlpha(skeleton, slot.name(), show ? 255 : 0);
            if (show)
                engine::logDebug(kLogTag, "show %d", index);
            else
                engine::logDebug(kLogTag, "Hidden %d", index);
        }
        ++index;
    }
}

std::string lowerCased(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool CompareRunningAnimation(engine::SkeletonNode* skeleton, const std::string& name) {
    if (!skeleton) return false;
    const std::string current = skeleton->currentAnimation(0);
    // An empty track never matches, even when `name` is empty too.
    return !current.empty() && current == name;
}

void HideSlot(engine::SkeletonNode* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 0);
}

void ShowSlot(engine::SkeletonNode* skeleton, const std::string& slot) {
    setSlotAlpha(skeleton, slot, 255);
}

void HideSlotSubStr(engine::SkeletonNode* skeleton, const std::string& text) {
    setSlotAlphaSubStr(skeleton, text, false);
}

void ShowSlotSubStr(engine::SkeletonNode* skeleton, const std::string& text) {
    setSlotAlphaSubStr(skeleton, text, true);
}

void PrintAllAnimation(engine::SkeletonNode* skeleton) {
    if (!skeleton) return;
    for (const std::string& name : skeleton->animationNames())
        engine::logDebug(kLogTag, "%s,%f", name.c_str(), skeleton->animationDuration(name));
}

void PrintAllSlots(engine::SkeletonNode* skeleton) {
    if (!skeleton) return;
    for (const engine::SkeletonSlot& slot : skeleton->slots())
        engine::logDebug(kLogTag, "%s", slot.name().c_str());
}

void PrintAllBones(engine::SkeletonNode* skeleton) {
    if (!skeleton) return;
    for (const engine::SkeletonBone& bone : skeleton->bones())
        engine::logDebug(kLogTag, "%s", bone.name().c_str());
}

void PrintAllBonesPosition(engine::SkeletonNode* skeleton) {
    if (!skeleton) return;
    for (const engine::SkeletonBone& bone : skeleton->bones())
        engine::logDebug(kLogTag, "%s %f,%f", bone.name().c_str(), bone.worldX(), bone.worldY());
}

float GetAnimationDuration(engine::SkeletonNode* skeleton, const std::string& name) {
    return skeleton ? skeleton->animationDuration(name) : 0;
}

// Any name containing "tap" counts, "Stapler" included. With "Idle", "Tap1", "tap_2" and "Stapler"
// there are three candidates; a draw of 7 gives 7 % 3 = 1, so "tap_2" is returned and the user
// value is 1.
std::string GetRandomTapAnimation(engine::SkeletonNode* skeleton) {
    if (!skeleton) return {};
    std::vector<std::string> taps;
    for (const std::string& name : skeleton->animationNames())
        if (lowerCased(name).find("tap") != std::string::npos) taps.push_back(name);
    // Must come before the draw, since a remainder by zero is undefined.
    if (taps.empty()) return {};
    const auto r = static_cast<int>(gameRandom() % taps.size());
    skeleton->setUserValue(r);
    return taps[std::size_t(r)];
}

// `scale` is used as given, without the design scale. With a null parent the node is returned
// unattached and the caller has to place it.
engine::SkeletonNode* createSkeletonAnimationWithData(engine::Node* parent,
                                                      engine::SkeletonData* data, float scale,
                                                      engine::Vec2 position, int z) {
    engine::SkeletonNode* skeleton = engine::SkeletonNode::createWithData(data);
    skeleton->setScale(scale);
    skeleton->setSlotsToSetupPose();
    skeleton->setPosition(position);
    skeleton->setAnimation(0, "Idle", true);
    if (parent) parent->addChild(skeleton, z);
    return skeleton;
}

// No animation is started here, unlike in createSkeletonAnimationWithData; that is left to the
// caller.
engine::SkeletonNode* createSkeletonAnimation(engine::Node* parent, const std::string& jsonFile,
                                              const std::string& atlasFile, float scale,
                                              engine::Vec2 position, int z) {
    engine::SkeletonNode* skeleton = engine::SkeletonNode::create(jsonFile, atlasFile);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    if (parent) parent->addChild(skeleton, z);
    return skeleton;
}
