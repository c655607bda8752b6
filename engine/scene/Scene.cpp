/*
 * Builds window-sized root nodes and derives readable names for them. displayName asks className
 * for the first child's type, or the scene's own when it is childless.
 */
#include "scene/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "scene/Director.h"

namespace engine {

Scene::Scene() {
    // The size is read once here; a later window change doesn't resize the scene.
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
}

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->autorelease();
    return scene;
}

std::string Scene::displayName() const {
    const auto& kids = children();
    return kids.empty() ? className(*this) : className(*kids.front());
}

std::string className(const Node& node) {
    // typeid on a polymorphic reference gives the dynamic type; "engine::Scene" ends up as
    // "Scene".
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces are ours, not the game's: show the bare class name.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
