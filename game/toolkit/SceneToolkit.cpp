// Sprites, design scale, sound cues and the scale and move effects of the toolkit.

#include "toolkit/SceneToolkit.h"

#include <array>
#include <utility>

#include "actions/Actions.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

using engine::Director;

// The two factors are independent, so a window that is not 4:3 stretches pictures unevenly. At
// 1920 x 1080 this gives 1920 / 1024 = 1.875, while `designScaleY` gives 1080 / 768, about 1.406.
float designScaleX() {
    const engine::Size win = Director::shared().winSize();
    return win.height <= win.width ? win.width / 1024.0f : win.width / 768.0f;
}

float designScaleY() {
    const engine::Size win = Director::shared().winSize();
    return win.width <= win.height ? win.height / 1024.0f : win.height / 768.0f;
}

// Each call advances the shared engine, so an added or dropped draw shifts the results of those
// after it.
std::uint32_t gameRandom() {
    return engine::Random::shared().nextU32();
}

namespace {

// The uniform scale the pulses return to.
float baseScale() {
    // One value for both axes: factors of 1.875 and 1.406 give about 1.64, so a sprite that
    // `placed` stretched per axis has equal scales once a pulse has ended.
    return (designScaleX() + designScaleY()) / 2;
}

engine::Sprite* placed(engine::Sprite* sprite, float x, float y) {
    sprite->setPosition(x, y);
    sprite->setScaleX(designScaleX());
    sprite->setScaleY(designScaleY());
    return sprite;
}

}  // namespace

void playOnce(const std::string& file) {
    Director::shared().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

bool hits(const engine::Node* node, engine::Vec2 point) {
    return node->boundingBox().containsPoint(point);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& name, engine::Vec2 position) {
    return createSprite(parent, name, position.x, position.y);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& name, engine::Vec2 position,
                             int z) {
    return createSprite(parent, name, position.x, position.y, z);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& name, float x, float y) {
    engine::Sprite* sprite = placed(engine::Sprite::create(name), x, y);
    // Passing the sprite's own z-order leaves it as creation set it.
    parent->addChild(sprite, sprite->localZOrder());
    return sprite;
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& name, float x, float y,
                             int z) {
    engine::Sprite* sprite = placed(engine::Sprite::create(name), x, y);
    parent->addChild(sprite, z);
    return sprite;
}

std::vector<engine::RefPtr<engine::Texture>> askForPictures(const std::vector<std::string>& names) {
    engine::TextureLoader& cache = engine::Director::shared().textureLoader();
    std::vector<engine::RefPtr<engine::Texture>> pictures;
    for (const std::string& name : names) {
        // Pictures that fail to load are skipped, so the result can be shorter than `names` and
        // its indices need not match.
        if (engine::Texture* picture = cache.addImage(name)) pictures.emplace_back(picture);
    }
    return pictures;
}

engine::Sprite* createSprite(engine::Node* parent, engine::Texture* texture, float x, float y,
                             int z) {
    engine::Sprite* sprite = placed(engine::Sprite::createWithTexture(texture), x, y);
    parent->addChild(sprite, 0);
    sprite->setLocalZOrder(z);
    return sprite;
}

void TapSound() {
    playOnce("Other button.mp3");
}
void TapButtonSound() {
    playOnce("tap button.mp3");
}
void PopupOpenSound() {
    playOnce("window pop up open.mp3");
}
void PopupCloseSound() {
    playOnce("window pop up close.mp3");
}
void PutSound() {
    playOnce("put sound.mp3");
}
void ToolEntrySound() {
    playOnce("tool entry.mp3");
}

void PlaySparkle() {
    static constexpr std::array<const char*, 4> kSparkles = {"Sparkle 2.mp3", "Sparkle 3.mp3",
                                                             "Sparkle 4.mp3", "Sparkle 5.mp3"};
    // The mask yields 0 to 3, exactly the indices of the four names; a draw of 6 gives 2, "Sparkle
    // 4.mp3". Changing the number of names means changing the mask too.
    playOnce(kSparkles[gameRandom() & 3u]);
}

void ScaleInOutEffectOnce(engine::Node* node) {
    const float base = baseScale();
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.2f, base * 1.1f),
                                           engine::ScaleTo::create(0.2f, base));
    pulse->setTag(kPulseActionTag);
    node->runAction(pulse);
}

void ScaleInOutEffect(engine::Node* node) {
    // Taken once at the call: a pulse already running keeps this scale if the window size changes
    // later.
    const float base = baseScale();
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, base * 1.1f), engine::ScaleTo::create(0.5f, base)));
    pulse->setTag(kPulseActionTag);
    node->runAction(pulse);
}

void ScaleInOutEffect(engine::Node* node, float delay) {
    // The tag is present during the delay as well, so a repeated call is dropped from the first
    // one on. Otherwise it could read a scale in mid-pulse below and take that as the resting
    // size.
    if (node->getActionByTag(kPulseActionTag)) return;
    // The resting scale is read now, not after the delay, and each axis keeps its own. The growth
    // is a fixed 0.1, so a node at 0.5 swells by a fifth and one at 2.0 by a twentieth.
    const float sx = node->scaleX(), sy = node->scaleY();
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.5f, sx + 0.1f, sy + 0.1f),
                                           engine::ScaleTo::create(0.5f, sx, sy));
    // Endless once started: the delay hands over to a repeat-forever under the same tag, so
    // the node carries a 5556 action from the call on.
    auto* forever = engine::RepeatForever::create(pulse);
    forever->setTag(kPulseActionTag);
    // No node runs the repeat until the delay is over; the reference copied into the callback
    // keeps it alive until then.
    engine::RefPtr<engine::RepeatForever> held(forever);
    auto* run = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([node, held] { node->runAction(held.get()); }));
    run->setTag(kPulseActionTag);
    node->runAction(run);
}

void TapEffect(engine::Node* node) {
    // The easing wraps the whole 0.4 s sequence, not each step, so it bends the timing across
    // both. The pop aims at 1.1 x each axis's own factor but settles on the shared average,
    // whatever scale the node had before.
    auto* pop = engine::Sequence::create(
        engine::ScaleTo::create(0.2f, designScaleX() * 1.1f, designScaleY() * 1.1f),
        engine::ScaleTo::create(0.2f, baseScale()));
    auto* eased = engine::EaseBackOut::create(pop);
    eased->setTag(kTapEffectActionTag);
    node->runAction(eased);
}

// The tag goes on the action run on the node, so the move can be found and stopped by it.
void MoveToPositionEffect(engine::Node* node, engine::Vec2 position, float delay) {
    // Only the move is eased; the delay stays outside, so it lasts its full `delay` seconds.
    auto* run = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, position)));
    run->setTag(kMoveEffectActionTag);
    node->runAction(run);
}

void ToolBackToPositionEffect(engine::Node* tool, engine::Node* stand, engine::Vec2 position,
                              float delay) {
    // `Place` takes no time and leaves the tool's visibility alone, so the tool needs a new
    // position, not a `Show`, to be seen again.
    auto* back = engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseSineOut::create(engine::MoveTo::create(1.0f, position)),
        engine::Place::create({200000, 200000}));
    back->setTag(kMoveEffectActionTag);
    // The delay plus 1 s for the move: a `delay` of 0.5 gives 1.5. An action affects the node that
    // runs it, so the stand needs its own sequence, timed by this length. That one has no tag:
    // stopping the tool's move by its tag does not stop the stand from showing.
    const float whole = back->duration();
    tool->runAction(back);
    stand->runAction(
        engine::Sequence::create(engine::DelayTime::create(whole), engine::Show::create()));
}

engine::Slider* addHueSlider(engine::Node* parent, engine::Vec2 position, int z,
                             engine::Slider::ValueChanged changed) {
    engine::Slider* slider =
        engine::Slider::create("hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png");
    slider->setAnchorPoint({0.5f, 1.0f});
    slider->setMinimumValue(0);
    slider->setMaximumValue(6.8f);
    slider->setValue(0.2f);
    // The allowed range is narrower than the track's 0 to 6.8, so the value stops 0.2 short of the
    // low end and 0.3 short of the high one. The starting value sits on the lower limit.
    slider->setMaximumAllowedValue(6.5f);
    slider->setMinimumAllowedValue(0.2f);
    slider->setPosition(position);
    slider->setRotation(90);
    // Connected after the value and limits are set, so none of those set-up calls can reach
    // `changed`.
    slider->setValueChangedCallback(std::move(changed));
    parent->addChild(slider, z);
    return slider;
}
