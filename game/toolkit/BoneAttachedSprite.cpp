/*
 * Creates the sprite under its skeleton and copies a bone's transform onto it. The factories that
 * take a skeleton end in attached(), which stores it and starts the per-frame update; AttachBone
 * then names the bone. That name is looked up again on each update, so while it is empty or
 * unknown the sprite keeps its current transform.
 */
#include "toolkit/BoneAttachedSprite.h"

#include "base/Log.h"

namespace {
constexpr const char* kLogTag = "BoneAttachedSprite";
}

BoneAttachedSprite* BoneAttachedSprite::create() {
    auto* sprite = new BoneAttachedSprite();
    sprite->autorelease();
    return sprite;
}

BoneAttachedSprite* BoneAttachedSprite::attached(BoneAttachedSprite* sprite,
                                                 engine::SkeletonNode* skeleton) {
    sprite->m_skeleton = skeleton;
    // Scheduled even without a skeleton; update then finds no bone and changes nothing.
    sprite->scheduleUpdate();
    if (skeleton)
        skeleton->addChild(sprite);
    else
        engine::logDebug(kLogTag, "no skeleton to follow");
    return sprite;
}

BoneAttachedSprite* BoneAttachedSprite::create(const std::string& file,
                                               engine::SkeletonNode* skeleton) {
    BoneAttachedSprite* sprite = create();
    sprite->setTexture(file);
    return attached(sprite, skeleton);
}

BoneAttachedSprite* BoneAttachedSprite::create(const std::string& file, const engine::Rect& rect,
                                               engine::SkeletonNode* skeleton) {
    BoneAttachedSprite* sprite = create();
    sprite->setTexture(file);
    sprite->setTextureRect(rect);
    return attached(sprite, skeleton);
}

void BoneAttachedSprite::AttachBone(const std::string& name) {
    m_boneName = name;
    // An unknown name is only logged. It stays stored, and update goes on looking for it.
    if (!GetBone()) engine::logDebug(kLogTag, "no bone %s", name.c_str());
}

void BoneAttachedSprite::AttachBone(const std::string& name, float x, float y) {
    SetOffsetPosition(x, y);
    AttachBone(name);
}

void BoneAttachedSprite::AttachBone(const std::string& name, float x, float y, float scaleX,
                                    float scaleY, float rotation) {
    SetOffsetPosition(x, y);
    // Scale offsets are added, not multiplied: 0 keeps the bone's scale, while 1 turns a bone
    // scale of 1 into 2.
    m_offsetScaleX = scaleX, m_offsetScaleY = scaleY, m_offsetRotation = rotation;
    AttachBone(name);
}

const engine::SkeletonBone* BoneAttachedSprite::GetBone() const {
    if (!m_skeleton || m_boneName.empty()) return nullptr;
    return m_skeleton->findBone(m_boneName);
}

void BoneAttachedSprite::update(float) {
    // Follows only while it hangs under its skeleton: taken elsewhere, the skeleton may be gone.
    if (parent() != m_skeleton) return;
    const engine::SkeletonBone* bone = GetBone();
    if (!bone) return;
    // Horizontal from the bone's vertical scale and the other way round, as the game expects.
    if (m_followScaling) setScale(bone->scaleY + m_offsetScaleY, bone->scaleX + m_offsetScaleX);
    // Bones turn counter-clockwise, nodes clockwise.
    if (m_followRotation) setRotation(m_offsetRotation - bone->rotation);
    // The offset does not turn or scale with the bone: an offset of 10, 0 puts the sprite at
    // worldX + 10 whatever the bone's rotation.
    if (m_followPosition) setPosition(bone->worldX() + m_offsetX, bone->worldY() + m_offsetY);
}
