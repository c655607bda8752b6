#pragma once

// The scene toolkit: free functions the scenes use to build sprites scaled to the window, to
// answer a tap with a sound and a pulse, and a few helpers for buttons, labels, backgrounds,
// particles, settings counters, sound cues and a loading overlay. No state of its own: the
// design scale is computed anew from the window size on every call.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "nodes/MenuItemImage.h"
#include "nodes/Slider.h"
#include "render/Texture.h"
#include "scene/Scene.h"

namespace engine {
class Label;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// Action tags, so a running effect can be found again on its node.
inline constexpr int kPulseActionTag = 5556;       // ScaleInOutEffectOnce, ScaleInOutEffect
inline constexpr int kMoveEffectActionTag = 5555;  // MoveToPositionEffect, ToolBackToPositionEffect
inline constexpr int kTapEffectActionTag = 555;    // TapEffect

// Node tags of the loading overlay.
inline constexpr int kLoadingBackgroundTag = 7777;
inline constexpr int kLoadingSpinnerTag = 7778;
inline constexpr int kLoadingTitleTag = 7779;

/// Horizontal design factor: W / 1024 in a landscape (or square) window, else W / 768.
float designScaleX();
/// Vertical design factor: H / 1024 in a portrait (or square) window, else H / 768.
float designScaleY();

/// The game's `arc4random()` / `rand()`: a draw from the engine's one seeded random engine.
std::uint32_t gameRandom();

// Sprites: created from a picture, placed, scaled by the design scale and added to `parent`.
// A missing picture gives a picture-less sprite (logged by the texture cache).
engine::Sprite* createSprite(engine::Node* parent, const std::string& name, engine::Vec2 position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& name, engine::Vec2 position,
                             int z);
engine::Sprite* createSprite(engine::Node* parent, const std::string& name, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& name, float x, float y,
                             int z);
/// Asks the texture cache for pictures a scene shows a little later (a popup after its delay),
/// so that where pictures are decoded ahead they are ready by then instead of decoded in the
/// frame that shows them. The cache keeps them until the scene is replaced; whoever needs them
/// beyond that (across a scene change) holds the references returned.
std::vector<engine::RefPtr<engine::Texture>> askForPictures(const std::vector<std::string>& names);
/// From an already loaded texture; added with z-order 0, then given z-order `z`.
engine::Sprite* createSprite(engine::Node* parent, engine::Texture* texture, float x, float y,
                             int z);

// Sound cues: each plays once at pitch 1, pan 0, gain 1; muting works through the volume.
/// A new scene holding `layer` once its `init` succeeded; `layer` (new) is autoreleased.
template <class L>
engine::Scene* sceneHolding(L* layer) {
    engine::Scene* scene = engine::Scene::create();
    layer->autorelease();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

/// An effect once, at full volume, centred, at normal pitch.
void playOnce(const std::string& file);
/// `node`'s box (in its parent's space) holds `point`; visibility does not count.
bool hits(const engine::Node* node, engine::Vec2 point);

void TapSound();  // "Other button.mp3"
void TapButtonSound();
void PopupOpenSound();
void PopupCloseSound();
void PutSound();
void ToolEntrySound();
/// One of "Sparkle 2.mp3" … "Sparkle 5.mp3", by the two lowest bits of a random draw.
void PlaySparkle();

/// One pulse to 1.1 x the design scale and back (0.2 s each), tagged 5556. Sets the absolute
/// scale; a second call while one runs starts a second pulse beside it.
void ScaleInOutEffectOnce(engine::Node* node);
/// An endless pulse (0.5 s out, 0.5 s back), tagged 5556.
void ScaleInOutEffect(engine::Node* node);
/// Unless a 5556 action already runs: after `delay` s, pulse by +0.1 from the current scales,
/// repeated endlessly.
void ScaleInOutEffect(engine::Node* node, float delay);
/// A back-out eased pop to 1.1 x and back, tagged 555.
void TapEffect(engine::Node* node);
/// After `delay` s, a back-out eased move to `position` over 1 s (tagged 5555).
void MoveToPositionEffect(engine::Node* node, engine::Vec2 position, float delay);
/// The tool moves back to `position` (sine-out, 1 s, after `delay`; tagged 5555) and is then
/// parked off screen; `stand` shows when the tool's sequence ends.
void ToolBackToPositionEffect(engine::Node* tool, engine::Node* stand, engine::Vec2 position,
                              float delay);

/// A particle emitter from a .plist, placed and added at `z`.
engine::ParticleSystem* AddParticle(engine::Node* parent, const std::string& file,
                                    engine::Vec2 position, bool stopAtOnce, bool autoRemove, int z);
/// A full-window picture at the window centre: `tallName` unscaled when given and the screen
/// is tall, else `name` scaled by the design scale. Added at z-order 0.
engine::Sprite* createBackground(engine::Node* parent, const std::string& name,
                                 const std::string& tallName = {});
/// An image button in a one-item menu at (x, y), added to `parent`. `handler` is called with
/// the item on a tap; callers bind it to `parent`'s method.
engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normal,
                                    const std::string& selected,
                                    engine::MenuItemImage::Callback handler, float x, float y);
/// A TrueType label, anchor (0.5, 0.7), scaled, tagged, at z-order 1; `colour` is not applied.
engine::Label* createLabel(engine::Node* parent, const std::string& text,
                           const std::string& fontFile, float size, float x, float y,
                           engine::Color3B colour, int tag);
/// As `createLabel` with a system font name, and the colour applied.
engine::Label* createLabelSystem(engine::Node* parent, const std::string& text,
                                 const std::string& fontName, float size, float x, float y,
                                 engine::Color3B colour, int tag);

// Integer counters in the settings store; each change is written back and flushed.
void IncrementItem(const std::string& key);
void DecrementItem(const std::string& key);
/// 0 when the key was never written.
int GetValueForKey(const std::string& key);

/// Whether `point` (in `container`'s space) hits `node`: its bounding box when `container` is
/// its parent, else its unscaled content rect centred on its position converted into
/// `container`'s space.
bool isObjectIntersect(engine::Vec2 point, engine::Node* node, engine::Node* container);
/// `format` with `n` substituted by printf rules.
std::string getFormatedString(const std::string& format, int n);

/// Adds the loading overlay (background 7777, spinner 7778, title of `LanguageID` 7779).
void AddLoadingScreen(engine::Node* node);
/// Removes whichever of the overlay's three children are present, with clean-up.
void RemoveLoadingScreen(engine::Node* node);

/// The standing hue slider of the body-art scenes: values 0–6.8, held to 0.2–6.5, at 0.2,
/// hanging from `position` and turned upright; added to `parent` at `z`.
engine::Slider* addHueSlider(engine::Node* parent, engine::Vec2 position, int z,
                             engine::Slider::ValueChanged changed);
