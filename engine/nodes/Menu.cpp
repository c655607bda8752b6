/*
 * Follows one touch from beginning to end and turns it into highlighting and at most one
 * activation. The listener's callbacks feed four handlers that share the pressed item, the
 * highlighted item and the tracking flag. A touch that ends, is cancelled or is cut short by
 * leaving the stage clears this state through the same function, which makes the menu ready for
 * the next touch.
 */
#include "nodes/Menu.h"

#include "input/EventListener.h"
#include "scene/Director.h"

namespace engine {

Menu::Menu() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacity(true);
    setContentSize(Director::shared().winSize());
    m_listener = TouchOneByOneListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    m_listener->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };
    Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(m_listener.get(), this);
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    menu->autorelease();
    for (MenuItemImage* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    // Last drawn is on top, so it is asked first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    // Refusing a second finger keeps the pressed and highlighted items tied to one touch.
    if (m_tracking || !m_enabled) return false;
    // A hidden ancestor hides the menu too, so the whole chain up to the root is checked.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    MenuItemImage* item = itemAt(touch.location);
    if (!item) return false;
    m_tracking = true;
    m_pressed = item;
    m_highlighted = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    MenuItemImage* item = itemAt(touch.location);
    // Also covers moving about outside the items, where both sides are null.
    if (item == m_highlighted.get()) return;
    if (m_highlighted) m_highlighted->unselected();
    m_highlighted = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(const Touch& touch) {
    RefPtr<Menu> keep(this);  // the handler may remove the menu
    // endTouch() clears the member, so this copy is what keeps the item alive and known until it
    // is activated.
    RefPtr<MenuItemImage> pressed = m_pressed;
    const bool onSameItem = pressed && itemAt(touch.location) == pressed.get();
    // The touch is closed before the handler runs, so a handler that removes the menu or opens
    // another screen finds no highlight or tracking left over.
    endTouch();
    if (onSameItem) pressed->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    endTouch();
}

void Menu::endTouch() {
    if (m_highlighted) m_highlighted->unselected();
    if (m_pressed) m_pressed->unselected();
    m_highlighted = RefPtr<MenuItemImage>();
    m_pressed = RefPtr<MenuItemImage>();
    m_tracking = false;
}

// Without this, a menu taken off stage during a touch could come back still tracking and refuse
// new touches.
void Menu::onExit() {
    endTouch();
    Node::onExit();
}

}  // namespace engine
