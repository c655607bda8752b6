/*
 * Holds up to three child sprites, one per state, and shows at most one of them at a time. Changes
 * to a picture, the enabled flag or the selected flag end in the same refresh, which picks the
 * visible sprite from the current state. The selected flag follows the finger, while the callback
 * runs only through a separate activation.
 */
#include "nodes/MenuItemImage.h"

#include "base/RefPtr.h"
#include "scene/Sprite.h"

namespace engine {

MenuItemImage::MenuItemImage() {
    setAnchorPoint({0.5f, 0.5f});
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    item->autorelease();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->m_callback = std::move(callback);
    return item;
}

void MenuItemImage::replaceImage(Sprite*& slot, const std::string& fileName) {
    if (slot) removeChild(slot);
    // The tree owned the old sprite, so the slot must not keep its pointer, even when no new
    // picture follows.
    slot = nullptr;
    if (fileName.empty()) return;
    Sprite* sprite = Sprite::create(fileName);
    // The pictures fill the item's content rect from its bottom-left corner.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    addChild(sprite);
    slot = sprite;
}

void MenuItemImage::setNormalImage(const std::string& fileName) {
    replaceImage(m_normal, fileName);
    // Only the normal picture sets the size; a larger selected or disabled picture does not widen
    // the touch area.
    setContentSize(m_normal ? m_normal->contentSize() : Size{});
    updateImages();
}

void MenuItemImage::setSelectedImage(const std::string& fileName) {
    replaceImage(m_selected, fileName);
    updateImages();
}

void MenuItemImage::setDisabledImage(const std::string& fileName) {
    replaceImage(m_disabled, fileName);
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Clearing the flag keeps an item disabled under a finger from coming back highlighted when it
    // is enabled again.
    if (!enabled) m_isSelected = false;
    updateImages();
}

void MenuItemImage::selected() {
    if (!m_enabled) return;
    m_isSelected = true;
    updateImages();
}

void MenuItemImage::unselected() {
    m_isSelected = false;
    updateImages();
}

void MenuItemImage::activate() {
    if (!m_enabled || !m_callback) return;
    RefPtr<MenuItemImage> keep(this);  // the handler may remove the item or its menu
    Callback callback = m_callback;    // ... or replace its own callback
    callback(this);
}

// The normal picture stands in for a state without one of its own. If it is absent too, shown is
// null and no sprite matches, so all of them are hidden.
void MenuItemImage::updateImages() {
    Sprite* shown = m_normal;
    if (!m_enabled && m_disabled) shown = m_disabled;
    if (m_enabled && m_isSelected && m_selected) shown = m_selected;
    for (Sprite* sprite : {m_normal, m_selected, m_disabled}) {
        if (sprite) sprite->setVisible(sprite == shown);
    }
}

}  // namespace engine
