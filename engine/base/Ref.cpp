/*
 * Counts references down to self-deletion, at once or through the pool.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"

namespace engine {

void Ref::release() {
    if (--m_references == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
