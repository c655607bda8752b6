#pragma once

// Free functions over a skeleton: running-animation checks, slot visibility, diagnostics to
// the debug log, animation lookup and creation. A null skeleton makes each of them do nothing
// (and answer false, 0 or "").

#include <string>

#include "base/Vec2.h"
#include "nodes/SkeletonNode.h"

/// True when track 0 plays an animation called `name`.
bool CompareRunningAnimation(engine::SkeletonNode* skeleton, const std::string& name);
/// Alpha of the named slot's colour to 0 (hide) or 1 (show).
void HideSlot(engine::SkeletonNode* skeleton, const std::string& slot);
void ShowSlot(engine::SkeletonNode* skeleton, const std::string& slot);
/// The same for every slot whose name contains `text`.
void HideSlotSubStr(engine::SkeletonNode* skeleton, const std::string& text);
void ShowSlotSubStr(engine::SkeletonNode* skeleton, const std::string& text);
/// Names (animations with their durations, bones with their positions) to the debug log.
void PrintAllAnimation(engine::SkeletonNode* skeleton);
void PrintAllSlots(engine::SkeletonNode* skeleton);
void PrintAllBones(engine::SkeletonNode* skeleton);
void PrintAllBonesPosition(engine::SkeletonNode* skeleton);
/// Seconds; 0 when there is no such animation.
float GetAnimationDuration(engine::SkeletonNode* skeleton, const std::string& name);
/// A random animation among those whose lower-cased name contains "tap"; its index among them
/// becomes the skeleton's user value. "" (and no user value) when there is none.
std::string GetRandomTapAnimation(engine::SkeletonNode* skeleton);
/// A node sharing `data`, slots in set-up pose, "Idle" looping on track 0, added to `parent`.
engine::SkeletonNode* createSkeletonAnimationWithData(engine::Node* parent,
                                                      engine::SkeletonData* data, float scale,
                                                      engine::Vec2 position, int z);
/// A node loaded from the two files, added to `parent`.
engine::SkeletonNode* createSkeletonAnimation(engine::Node* parent, const std::string& jsonFile,
                                              const std::string& atlasFile, float scale,
                                              engine::Vec2 position, int z);
