#pragma once

#include "base/RefPtr.h"
#include "input/EventListener.h"
#include "scene/Node.h"

/// A scene's listeners and its touch and back-key gates, written once. Scenes keep their
/// gate names (`EnableKeyBack`, `Touch_Method`, …) as one-line forwards to these.
class SceneInput {
public:
    /// The back key, heard while `scene` is on stage: released keys go to its `onKeyReleased`.
    /// Starts off when `backAfter` is given, and comes on that many seconds later (the scene's
    /// timer "EnableKeyBack").
    template <class S>
    void listenForKeys(S* scene, float backAfter = -1) {
        m_keys = engine::KeyboardListener::create();
        m_keys->onKeyReleased = [scene](engine::KeyCode key) { scene->onKeyReleased(key); };
        add(m_keys.get(), scene);
        if (backAfter < 0) return;
        disableKeyBack();
        scene->scheduleOnce([this](float) { enableKeyBack(); }, backAfter, "EnableKeyBack");
    }
    /// Touches one at a time to the scene's `onTouchesBegan` (claims), `onTouchesMoved` and
    /// `onTouchesEnded`.
    template <class S>
    void listenForTouches(S* scene) {
        m_touches = engine::TouchOneByOneListener::create();
        m_touches->onTouchBegan = [scene](const engine::Touch& t) {
            return scene->onTouchesBegan(t);
        };
        m_touches->onTouchMoved = [scene](const engine::Touch& t) { scene->onTouchesMoved(t); };
        m_touches->onTouchEnded = [scene](const engine::Touch& t) { scene->onTouchesEnded(t); };
        add(m_touches.get(), scene);
    }
    /// Both, keys first: the listener block every scene opens with.
    template <class S>
    void listen(S* scene, float backAfter) {
        listenForKeys(scene, backAfter);
        listenForTouches(scene);
    }

    /// The back-key listener on or off; nothing before it listens.
    void enableKeyBack() { setEnabled(m_keys.get(), true); }
    void disableKeyBack() { setEnabled(m_keys.get(), false); }
    /// The scene's own touch listener on or off.
    void enableTouch() { setEnabled(m_touches.get(), true); }
    void disableTouch() { setEnabled(m_touches.get(), false); }
    /// The own touch listener off now and on again after `delay` seconds (the timer
    /// "EnableTouch" on `owner`; asking again moves it).
    void pauseTouch(engine::Node* owner, float delay) {
        disableTouch();
        owner->scheduleOnce([this](float) { enableTouch(); }, delay, "EnableTouch");
    }
    /// The application's switch: while off nothing at all is delivered, keys neither.
    static void setAllInput(bool on);
    /// The switch off now and on after `delay` seconds; the timer "EnableTouch" on `owner`
    /// starts again behind the others.
    static void pauseAllInput(engine::Node* owner, float delay) {
        setAllInput(false);
        owner->unschedule("EnableTouch");
        owner->scheduleOnce([](float) { setAllInput(true); }, delay, "EnableTouch");
    }

    engine::KeyboardListener* keys() const { return m_keys.get(); }
    engine::TouchOneByOneListener* touches() const { return m_touches.get(); }

private:
    static void add(engine::EventListener* listener, engine::Node* owner);
    static void setEnabled(engine::EventListener* listener, bool on) {
        if (listener) listener->setEnabled(on);
    }

    engine::RefPtr<engine::KeyboardListener> m_keys;
    engine::RefPtr<engine::TouchOneByOneListener> m_touches;
};

/// The back-key gates under the names the scenes keep (`EnableKeyBack`, `DisableKeyBack`),
/// and the listeners they switch: a scene derives from one of the two below.
class KeyBackGates {
public:
    void EnableKeyBack() { input.enableKeyBack(); }
    void DisableKeyBack() { input.disableKeyBack(); }

protected:
    SceneInput input;
};

/// With touch gates (`Touch_Method`, `EnableTouch`, `DisableTouch`) that switch the whole
/// application's event dispatching, for a scene `S` (a node).
template <class S>
class AllInputGates : public KeyBackGates {
public:
    /// Event dispatching off for the whole application; `EnableTouch` after `t` s.
    void Touch_Method(float t) { SceneInput::pauseAllInput(static_cast<S*>(this), t); }
    void EnableTouch() { SceneInput::setAllInput(true); }
    void DisableTouch() { SceneInput::setAllInput(false); }
};

/// With touch gates that switch only the scene's own touch listener, for a scene `S`.
template <class S>
class OwnTouchGates : public KeyBackGates {
public:
    /// Touches off now; `EnableTouch` after `delay` s.
    void Touch_Method(float delay) { input.pauseTouch(static_cast<S*>(this), delay); }
    void EnableTouch() { input.enableTouch(); }
    void DisableTouch() { input.disableTouch(); }
};
