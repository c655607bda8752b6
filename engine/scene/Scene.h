#pragma once

#include <string>

#include "scene/Node.h"

namespace engine {

/// The root of what is on screen. Sits at (0, 0), window-sized, scales about its centre.
class Scene : public Node {
public:
    static Scene* create();
    /// The name a trace or test shows: the class name of the first child (the game's layer),
    /// or of the scene itself when it has none.
    virtual std::string displayName() const;

protected:
    Scene();
};

/// Demangled dynamic type name of a node, e.g. "Main_Scren".
std::string className(const Node& node);

}  // namespace engine
