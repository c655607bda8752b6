/*
 * Hands listener registration and the application-wide input switch to the event dispatcher of the
 * shared director.
 */
#include "toolkit/SceneInput.h"

#include "input/EventDispatcher.h"
#include "scene/Director.h"

void SceneInput::add(engine::EventListener* listener, engine::Node* owner) {
    engine::Director::shared().eventDispatcher().addListenerWithSceneGraphPriority(listener, owner);
}

void SceneInput::setAllInput(bool on) {
    engine::Director::shared().eventDispatcher().setEnabled(on);
}
