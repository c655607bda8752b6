/*
 * Asks a parental question on top of the running scene and reports whether the tapped answer was
 * right. showParentalGate builds a GateLayer and adds it to the scene, or answers no at once when
 * there is no scene. The layer swallows touches; a touch that ends on an answer button goes
 * through touched to give, which calls the callback, and then the layer removes itself.
 */
#include "ParentalGateLayer.h"

#include <array>
#include <string>
#include <utility>

#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "nodes/Label.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace lumisette {
namespace {

constexpr int kGateZ = 1 << 20;  // over whatever the scene shows
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr engine::Color3B kInk{90, 40, 110};

class GateLayer : public engine::Layer {
public:
    // Keeps just the index of the right answer, so build must be given the same question.
    GateLayer(const ParentalQuestion& question, std::function<void(bool)> answer)
        : m_right(question.right), m_answer(std::move(answer)) {}

    void build(const ParentalQuestion& question) {
        const engine::Size win = engine::Director::shared().winSize();
        auto* veil = engine::Sprite::create("Complete_PopupBg.png");
        const engine::Size v = veil->contentSize();
        veil->setPosition(win.width / 2, win.height / 2);
        // Stretches the veil to the window on each axis: a picture 400 wide in a window 800 wide
        // is scaled by 2. An empty picture is left unscaled, which avoids dividing by zero.
        if (v.width > 0 && v.height > 0) veil->setScale(win.width / v.width, win.height / v.height);
        addChild(veil);
        auto* box = engine::Sprite::create("PopUp_Box.png");
        box->setPosition(win.width / 2, win.height / 2);
        addChild(box);

        // "For grown-ups: what is ...?" on two lines, so that it fits the box.
        const std::string& text = question.text;
        // "For grown-ups: what is six plus nine?" splits into "For grown-ups:" and "what is six
        // plus nine?". A text without ": " goes whole on the lower line.
        const auto colon = text.find(": ");
        const std::string head = colon == std::string::npos ? "" : text.substr(0, colon + 1);
        const std::string ask = colon == std::string::npos ? text : text.substr(colon + 2);
        const float mid = win.height / 2;
        if (!head.empty()) addChild(line(head, 34, {win.width / 2, mid + 230}));
        addChild(line(ask, 30, {win.width / 2, mid + 160}));
        for (int i = 0; i < 3; ++i) {
            auto* button = engine::Sprite::create("PopUp_Box.png");
            const engine::Size b = button->contentSize();
            // Offsets of -180, 0 and 180 from the middle; with buttons 150 wide this leaves gaps
            // of 30.
            button->setPosition(win.width / 2 + float(i - 1) * 180, mid - 60);
            if (b.width > 0 && b.height > 0) button->setScale(150 / b.width, 130 / b.height);
            addChild(button);
            m_buttons[std::size_t(i)] = button;
            addChild(
                line(std::to_string(question.answers[std::size_t(i)]), 64, button->position()));
        }

        m_listener = engine::TouchOneByOneListener::create();
        m_listener->setSwallowTouches(true);
        // Claims each touch wherever it lands, so that with swallowing on, the scene below does
        // not react to it.
        m_listener->onTouchBegan = [](const engine::Touch&) { return true; };
        m_listener->onTouchEnded = [this](const engine::Touch& touch) { touched(touch); };
        engine::Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(
            m_listener.get(), this);
    }

private:
    engine::Label* line(const std::string& text, float size, engine::Vec2 at) {
        engine::Label* label = engine::Label::create(text, kFont, size);
        label->setColor(kInk);
        label->setPosition(at);
        return label;
    }

    void touched(const engine::Touch& touch) {
        // The buttons are children of this layer, so their bounding boxes are in its coordinates
        // and the touch must be too.
        const engine::Vec2 at = convertToNodeSpace(touch.location);
        for (int i = 0; i < 3; ++i) {
            // Only the place where the finger lifts counts. A touch that ends beside the buttons
            // leaves the gate open.
            if (!m_buttons[std::size_t(i)]->boundingBox().containsPoint(at)) continue;
            give(i == m_right);
            // The listener that called us belongs to this layer: stay alive until the frame ends.
            retain();
            autorelease();
            removeFromParent();
            return;
        }
    }

    void give(bool passed) {
        // Empties m_answer before the call, so a second finger lifted on a button, or a call back
        // into the gate, cannot answer again.
        if (auto answer = std::exchange(m_answer, nullptr)) answer(passed);
    }

    int m_right;
    std::function<void(bool)> m_answer;
    // In answer order, so an index here can be compared with m_right.
    std::array<engine::Sprite*, 3> m_buttons{};
    engine::RefPtr<engine::TouchOneByOneListener> m_listener;
};

}  // namespace

void showParentalGate(const ParentalQuestion& question, std::function<void(bool)> answer) {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        engine::logDebug("host", "no scene to show the parental gate on: a no");
        // `answer` must hold a function here, since calling an empty std::function throws.
        answer(false);
        return;
    }
    // For the tester reading the log: what the gate asks, its answers in button order.
    engine::logDebug("host", "parental gate asks: %s (%d, %d, %d)", question.text.c_str(),
                     question.answers[0], question.answers[1], question.answers[2]);
    auto* gate = new GateLayer(question, std::move(answer));
    // Hands the first reference to the autorelease pool; adding the gate to the scene below is
    // what keeps it past this frame.
    gate->autorelease();
    gate->init();
    gate->build(question);
    scene->addChild(gate, kGateZ);
}

}  // namespace lumisette
