// What the art tests share: a fixture that boots a scene through the game and taps its
// controls, the walks through every scene state the player can reach by a control, and the
// tappable controls shown in a state with their hit boxes in window points.

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "base/Rect.h"

class OrnamentsScene;
class StickerView;

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace lumisette::test {

constexpr int kWindowW = 768, kWindowH = 1024;

/// Whether the node and all its parents are visible and not scaled to nothing.
bool shown(const engine::Node* node);
/// The node's content box in window points (after every parent's scale, the layer's squash).
engine::Rect worldBox(const engine::Node* node);

/// A tappable control shown in a scene state: its picture (or "label \"text\"") and hit box.
struct Control {
    std::string name;
    engine::Rect box;
};
/// The tappable controls shown now, in scene-graph order; a slider is one control.
std::vector<Control> shownControls(const Harness& h);

class SceneWalk : public ::testing::Test {
protected:
    /// Called at every state of a walk with the state's name.
    using Visit = std::function<void(const std::string& state)>;

    void enter(engine::Scene* (*createScene)(), double settle);
    template <class T>
    T* layer() const {
        return dynamic_cast<T*>(currentLayer());
    }
    void tap(const engine::Node* node);
    void tapPicture(const std::string& file);

    /// The splash's play button, the main screen (switches shut, open, turned off; the language
    /// popup) and both selection pages.
    void walkMenus(const Visit& visit);
    /// With the ornaments' tattoo popup open: picks the first tattoo, returns its sticker view.
    StickerView* pickFirstTattoo(OrnamentsScene& scene);

    /// Mehndi pages and hidden panel, ornament categories, pages, the tattoo popup and the
    /// sticker layer.
    void walkBodyArt(const Visit& visit);
    /// Make-up tool pages with each tool's items, dress-up categories with both side pages, the
    /// photo shoot and its popup.
    void walkFaceAndPhoto(const Visit& visit);
    /// The spa's six stages, reached by its arrows.
    void walkSpa(const Visit& visit);

    std::unique_ptr<Harness> h;

private:
    engine::Node* currentLayer() const;
};

}  // namespace lumisette::test
