#pragma once

#include <initializer_list>

#include "base/RefPtr.h"
#include "nodes/MenuItemImage.h"
#include "scene/Node.h"

namespace engine {

class TouchOneByOneListener;
struct Touch;

/// Holds menu items and hands them touches. It sits at (0, 0) like a layer, items at their own
/// positions in its space, and cascades its opacity to them. A touch that begins on an enabled,
/// visible item is claimed and swallowed; the item is highlighted while the finger is on it and
/// fires when the touch ends on the item it began on.
class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items = {});
    static Menu* createWithItem(MenuItemImage* item) { return create({item}); }

    void addItem(MenuItemImage* item) { addChild(item); }
    /// A disabled menu claims no touch.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onExit() override;

protected:
    Menu();

private:
    /// The topmost enabled, visible item under `worldPoint`, or null.
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void onTouchCancelled(const Touch& touch);
    void endTouch();

    RefPtr<TouchOneByOneListener> m_listener;
    RefPtr<MenuItemImage> m_pressed;      // the item the current touch began on
    RefPtr<MenuItemImage> m_highlighted;  // the item under the finger now
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
