#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace lumisette {

/// The scenes `--start CLASS` can open in place of the first one, by class name.
struct StartScene {
    std::string name;
    std::function<engine::Scene*()> create;
};

const std::vector<StartScene>& startScenes();
/// Null when no scene has that name.
const StartScene* findStartScene(const std::string& name);
/// The known names, separated by ", ".
std::string startSceneNames();

}  // namespace lumisette
