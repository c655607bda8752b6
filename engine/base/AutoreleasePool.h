#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds references handed over by `autorelease` until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object) { m_objects.push_back(object); }
    /// Releases every held reference; objects released during the drain are handled too.
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
