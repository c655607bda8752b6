// Buttons, labels, backgrounds, particles, settings counters, hit tests and the loading
// overlay of the toolkit.

#include <cstdio>
#include <map>

#include "actions/Actions.h"
#include "app/AppGlobals.h"
#include "io/SettingsStore.h"
#include "nodes/Label.h"
#include "nodes/Menu.h"
#include "nodes/ParticleSystem.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "toolkit/SceneToolkit.h"

using engine::Director;

// Creates scene pieces that need more than a bare sprite and hands each back configured and
// already added to the given parent. The other functions keep integer counters in the settings
// store, test a point against a node, format a number, and show or remove the loading overlay. The
// overlay is itself built with createBackground and createSprite, and its removal finds the pieces
// again by the tags set when they were added.
engine::ParticleSystem* AddParticle(engine::Node* parent, const std::string& file,
                                    engine::Vec2 position, bool stopAtOnce, bool autoRemove,
                                    int z) {
    engine::ParticleSystem* emitter = engine::ParticleSystem::create(file);
    emitter->setPosition(position);
    parent->addChild(emitter, z);
    emitter->setAutoRemoveOnFinish(autoRemove);
    if (stopAtOnce) emitter->stopSystem();
    return emitter;
}

// The axes are scaled separately, so the picture's proportions can change: a 1136 x 640 window
// gives factors of about 1.109 across and 0.833 up.
engine::Sprite* createBackground(engine::Node* parent, const std::string& name,
                                 const std::string& tallName) {
    const engine::Size win = Director::shared().winSize();
    engine::Sprite* background;
    if (!tallName.empty() && isIphone5) {
        background = engine::Sprite::create(tallName);
    } else {
        background = engine::Sprite::create(name);
        background->setScaleX(designScaleX());
        background->setScaleY(designScaleY());
    }
    background->setPosition(win.width / 2, win.height / 2);
    parent->addChild(background, 0);
    return background;
}

// The scale goes on the item but (x, y) goes on the menu, so the returned item's own position is
// relative to that menu, not to `parent`.
engine::MenuItemImage* createButton(engine::Node* parent, const std::string& normal,
                                    const std::string& selected,
                                    engine::MenuItemImage::Callback handler, float x, float y) {
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(normal, selected, {}, std::move(handler));
    item->setScaleX(designScaleX());
    item->setScaleY(designScaleY());
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(x, y);
    parent->addChild(menu, 0);
    return item;
}

namespace {

// Shared by both label creators. The 0.7 anchor sets the label off centre: at scale 1, a height of
// 40 is split 28 to 12 around y.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font,
                        float size, float x, float y, int tag) {
    engine::Label* label = engine::Label::create(text, font, size);
    label->setAnchorPoint({0.5f, 0.7f});
    label->setPosition(x, y);
    label->setScaleX(designScaleX());
    label->setScaleY(designScaleY());
    label->setTag(tag);
    parent->addChild(label, 1);
    return label;
}

}  // namespace

engine::Label* createLabel(engine::Node* parent, const std::string& text,
                           const std::string& fontFile, float size, float x, float y,
                           engine::Color3B colour, int tag) {
    return addLabel(parent, text, fontFile, size, x, y, tag);
}

engine::Label* createLabelSystem(engine::Node* parent, const std::string& text,
                                 const std::string& fontName, float size, float x, float y,
                                 engine::Color3B colour, int tag) {
    engine::Label* label = addLabel(parent, text, fontName, size, x, y, tag);
    label->setColor(colour);
    return label;
}

// A key never written reads as 0, so the first call stores 1. Each call flushes, which adds up in
// a loop.
void IncrementItem(const std::string& key) {
    engine::SettingsStore& store = Director::shared().settings();
    store.setInt(key, store.getInt(key) + 1);
    store.flush();
}

// There is no floor at 0: a key never written becomes -1.
void DecrementItem(const std::string& key) {
    engine::SettingsStore& store = Director::shared().settings();
    store.setInt(key, store.getInt(key) - 1);
    store.flush();
}

int GetValueForKey(const std::string& key) {
    return Director::shared().settings().getInt(key);
}

bool isObjectIntersect(engine::Vec2 point, engine::Node* node, engine::Node* container) {
    // A bounding box is expressed in the parent's space, so it can be compared with `point`
    // directly only in this case.
    if (node->parent() == container) return node->boundingBox().containsPoint(point);
    engine::Vec2 centre = node->position();
    // A node without a parent has its position taken as a world position.
    if (engine::Node* parent = node->parent()) centre = parent->convertToWorldSpace(centre);
    centre = container->convertToNodeSpace(centre);
    const engine::Size size = node->contentSize();
    // With centre (100, 50) and size 40 x 20 the box starts at (80, 40). The node's scale is left
    // out, and the box fits only a node anchored at its middle.
    const engine::Rect box{{centre.x - size.width / 2, centre.y - size.height / 2}, size};
    return box.containsPoint(point);
}

std::string getFormatedString(const std::string& format, int n) {
    // This first pass only measures. "%d coins" with 12 gives 8, so the buffer takes 9 characters
    // for the terminator, which the final resize drops. `format` may consume at most one int.
    const int length = std::snprintf(nullptr, 0, format.c_str(), n);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), n);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void AddLoadingScreen(engine::Node* node) {
    const engine::Size win = Director::shared().winSize();

    engine::Sprite* background = createBackground(node, "Loading_Bgipad.png");
    // createBackground adds at z-order 0, so the picture is raised here. It must stay below
    // 564646566, the order of the spinner and title.
    background->setLocalZOrder(455564566);
    background->setTag(kLoadingBackgroundTag);
    if (isIphone) {
        background->setScaleX(designScaleX() * 1.15f);
    } else if (isIphone5) {
        background->setScaleX(designScaleX() * 1.3f);
    }

    engine::Sprite* spinner =
        createSprite(node, "Loading_Loading.png", win.width * 0.5f, 200, 564646566);
    spinner->setTag(kLoadingSpinnerTag);
    // 20 degrees every 0.1 s makes a full turn in 1.8 s.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 20)));

    static const std::map<int, const char*> kTitles = {
        {2, "Title_Arabic.png"},
        {10, "Title_German.png"},
        {13, "Title_Engilsi.png"},
        {15, "Title_Spanish.png"},
        {19, "Title_French.png"},
        {21, "Title_Hindi.png"},
        {26, "Title_Japanese.png"},
        {29, "Title_Korean.png"},
        {34, "Title_Dutch.png"},
        {41, "Title_Russian.png"},
        {54, "Title_Chinese(Simplified).png"},
    };
    // A language with no entry, such as 1, gets no title, so RemoveLoadingScreen has to check each
    // tag.
    if (auto title = kTitles.find(LanguageID); title != kTitles.end()) {
        createSprite(node, title->second, win.width * 0.5f, 550, 564646566)
            ->setTag(kLoadingTitleTag);
    }
}

void RemoveLoadingScreen(engine::Node* node) {
    for (int tag : {kLoadingBackgroundTag, kLoadingSpinnerTag, kLoadingTitleTag}) {
        if (node->getChildByTag(tag)) node->removeChildByTag(tag, true);
    }
}
