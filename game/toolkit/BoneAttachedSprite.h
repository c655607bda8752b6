#pragma once

// A sprite that follows a bone of a skeleton it is a child of: every frame it takes the bone's
// position, rotation and (local) scale, each shifted by an offset and each switchable.

#include <string>
#include <vector>

#include "base/Rect.h"
#include "nodes/SkeletonNode.h"
#include "scene/Sprite.h"

class BoneAttachedSprite : public engine::Sprite {
public:
    /// No picture, no skeleton.
    static BoneAttachedSprite* create();
    /// A picture; the sprite adds itself as a child of `skeleton` and follows it every frame.
    static BoneAttachedSprite* create(const std::string& file, engine::SkeletonNode* skeleton);
    /// `rect` in pixels of the picture.
    static BoneAttachedSprite* create(const std::string& file, const engine::Rect& rect,
                                      engine::SkeletonNode* skeleton);

    void AttachBone(const std::string& name);
    void AttachBone(const std::string& name, float x, float y);
    void AttachBone(const std::string& name, float x, float y, float scaleX, float scaleY,
                    float rotation);

    void SetOffsetPosition(float x, float y) { m_offsetX = x, m_offsetY = y; }
    void SetOffsetRotation(float rotation) { m_offsetRotation = rotation; }
    void SetOffsetScaleX(float scale) { m_offsetScaleX = scale; }
    void SetOffsetScaleY(float scale) { m_offsetScaleY = scale; }
    void CanUpdateScaling(bool flag) { m_followScaling = flag; }
    void CanUpdateRotation(bool flag) { m_followRotation = flag; }
    void CanUpdatePosition(bool flag) { m_followPosition = flag; }
    /// Stored only.
    void SetForcedVisibility(bool flag) { m_forcedVisibility = flag; }
    /// Stored only.
    void SetTrack(int track) { m_track = track; }
    /// Stored only.
    void ExcludedAnimationInList(const std::string& name) { m_excluded.push_back(name); }

    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }
    float GetOffsetRotation() const { return m_offsetRotation; }
    float GetOffsetScaleX() const { return m_offsetScaleX; }
    float GetOffsetScaleY() const { return m_offsetScaleY; }
    bool GetAttachedScaling() const { return m_followScaling; }
    bool GetAttachedRotation() const { return m_followRotation; }
    bool GetAttachedPosition() const { return m_followPosition; }
    bool GetForcedVisibility() const { return m_forcedVisibility; }
    int GetTrack() const { return m_track; }
    /// The attached bone; null when none is attached or the skeleton has no such bone.
    const engine::SkeletonBone* GetBone() const;
    engine::SkeletonNode* getSkeletonNode() const { return m_skeleton; }
    const std::vector<std::string>& excludedAnimations() const { return m_excluded; }

    void update(float dt) override;

private:
    BoneAttachedSprite() = default;
    static BoneAttachedSprite* attached(BoneAttachedSprite* sprite, engine::SkeletonNode* skeleton);

    // The skeleton is the sprite's parent, which outlives it while it follows.
    engine::SkeletonNode* m_skeleton = nullptr;
    std::string m_boneName;
    float m_offsetX = 0, m_offsetY = 0, m_offsetScaleX = 0, m_offsetScaleY = 0;
    float m_offsetRotation = 0;
    bool m_followScaling = true, m_followRotation = true, m_followPosition = true;
    bool m_forcedVisibility = false;
    int m_track = 0;
    std::vector<std::string> m_excluded;
};
