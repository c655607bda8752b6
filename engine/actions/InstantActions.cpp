#include "actions/InstantActions.h"

#include "actions/ActionSupport.h"
#include "base/RefPtr.h"
#include "scene/Node.h"

namespace engine {

using detail::autoreleased;

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float) {
    // The function may stop this action, and with it whatever holds it: keep it alive.
    RefPtr<CallFunc> self(this);
    if (m_function) m_function();
}

Show* Show::create() {
    return autoreleased(new Show);
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    m_target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide);
}
void Hide::update(float) {
    m_target->setVisible(false);
}

Place* Place::create(Vec2 position) {
    return autoreleased(new Place(position));
}
void Place::update(float) {
    m_target->setPosition(m_position);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf);
}

void RemoveSelf::update(float) {
    // The ActionManager holds the target for the length of this step, so the node outlives the
    // call even when its parent held the last reference.
    RefPtr<RemoveSelf> self(this);
    m_target->removeFromParent(true);
}

}  // namespace engine
