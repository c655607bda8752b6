/*
 * Makes listeners on the heap, each through its `create`, since the constructors are private.
 * Every new object has `autorelease` called on it before it is returned, so the raw pointer is not
 * the caller's to delete.
 */
#include "input/EventListener.h"

namespace engine {
namespace {
template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}
}  // namespace

TouchOneByOneListener* TouchOneByOneListener::create() {
    return autoreleased(new TouchOneByOneListener());
}

TouchAllAtOnceListener* TouchAllAtOnceListener::create() {
    return autoreleased(new TouchAllAtOnceListener());
}

KeyboardListener* KeyboardListener::create() {
    return autoreleased(new KeyboardListener());
}

AccelerationListener* AccelerationListener::create(
    std::function<void(const Acceleration&)> handler) {
    auto* listener = autoreleased(new AccelerationListener());
    listener->onAcceleration = std::move(handler);
    return listener;
}

}  // namespace engine
