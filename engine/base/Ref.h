#pragma once

namespace engine {

/// Intrusive reference count. A new object starts with one reference, owned by whoever called
/// `new`; `create` functions hand that reference to the frame's autorelease pool instead.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_references; }
    /// Drops one reference; the object deletes itself when none is left.
    void release();
    /// Hands one reference to the current autorelease pool, which drops it when it drains.
    Ref* autorelease();
    int referenceCount() const { return m_references; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int m_references = 1;
};

/// Allocates a T, hands its first reference to the autorelease pool and returns it.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

}  // namespace engine
