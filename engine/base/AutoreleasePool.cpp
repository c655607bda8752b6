#include "base/AutoreleasePool.h"

#include "base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // A destructor may autorelease again; keep draining until nothing is left.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace engine
