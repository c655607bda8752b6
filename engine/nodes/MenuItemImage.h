#pragma once

#include <functional>
#include <string>

#include "scene/Node.h"

namespace engine {

class Sprite;

/// A button made of pictures: normal, selected (shown while a finger holds it) and disabled.
/// Its content size is the normal picture's; its anchor is its centre. A `Menu` delivers its
/// touches; on its own it hears nothing.
class MenuItemImage : public Node {
public:
    using Callback = std::function<void(MenuItemImage*)>;

    /// Empty `selected` or `disabled` names show the normal picture in that state. Missing
    /// files are logged by the texture cache; the item then has no picture (and no size).
    static MenuItemImage* create(const std::string& normal, const std::string& selected = {},
                                 const std::string& disabled = {}, Callback callback = {});

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setNormalImage(const std::string& fileName);
    void setSelectedImage(const std::string& fileName);
    void setDisabledImage(const std::string& fileName);
    Sprite* normalImage() const { return m_normal; }
    Sprite* selectedImage() const { return m_selected; }
    Sprite* disabledImage() const { return m_disabled; }

    /// A disabled item shows its disabled picture and claims no touch.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_isSelected; }

    // Called by the menu.
    void selected();
    void unselected();
    /// Calls the callback (if enabled).
    void activate();

protected:
    MenuItemImage();

private:
    /// Replaces the sprite in `slot` (a child) with one showing `fileName` (none when empty).
    void replaceImage(Sprite*& slot, const std::string& fileName);
    void updateImages();

    Sprite* m_normal = nullptr;  // children, owned through the tree
    Sprite* m_selected = nullptr;
    Sprite* m_disabled = nullptr;
    Callback m_callback;
    bool m_enabled = true;
    bool m_isSelected = false;
};

}  // namespace engine
