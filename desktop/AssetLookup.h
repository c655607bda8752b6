#pragma once

#include <string>
#include <vector>

namespace lumisette {

/// Where the runner looks for its asset set when no `--assets` names one: beside its own
/// executable (`relativeToExecutable` from the executable's folder, as installed), then
/// `buildTree`, the set of the build that made it. The first place holding a set is chosen;
/// empty when none does. `looked` gets every place tried, in order.
std::string findAssetDir(const std::string& executable, const std::string& relativeToExecutable,
                         const std::string& buildTree, std::vector<std::string>& looked);

/// The running executable's path (/proc/self/exe); empty when it cannot be read.
std::string runningExecutable();

}  // namespace lumisette
