/*
 * Tries an installed asset folder and then the build's own, returning the first that passes the
 * asset check, and reads the running program's path from procfs.
 */
#include "AssetLookup.h"

#include <filesystem>
#include <system_error>

#include "Session.h"

namespace lumisette {

std::string findAssetDir(const std::string& executable, const std::string& relativeToExecutable,
                         const std::string& buildTree, std::vector<std::string>& looked) {
    namespace fs = std::filesystem;
    std::vector<std::string> places;
    if (!executable.empty()) {
        // Normalised as text alone, without touching the disk: /opt/app/bin/run with
        // ../share/assets gives /opt/app/share/assets.
        places.push_back(
            (fs::path(executable).parent_path() / relativeToExecutable).lexically_normal());
    }
    places.push_back(buildTree);
    for (const std::string& place : places) {
        looked.push_back(place);
        if (assetDirProblem(place).empty()) return place;
    }
    return {};
}

std::string runningExecutable() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace lumisette
