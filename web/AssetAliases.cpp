/*
 * Goes through the alias list a line at a time and turns each usable line into a symbolic link, so
 * a bad line costs only itself.
 */
#include "AssetAliases.h"

#include <unistd.h>

#include <fstream>

#include "base/Log.h"

namespace lumisette {
namespace {

constexpr const char* kTag = "runner";

// A slash could lead out of the folder, and the two dot names are directories.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

int linkAssetAliases(const std::string& listPath, const std::string& dir) {
    std::ifstream list(listPath);
    if (!list) {
        engine::logDebug(kTag, "no asset alias list %s", listPath.c_str());
        return 0;
    }
    int made = 0;
    int number = 0;
    for (std::string line; std::getline(list, line);) {
        ++number;
        const auto tab = line.find('\t');
        const std::string name = line.substr(0, tab);
        // Without a tab the whole line becomes the name and the target stays empty, which the
        // check below refuses; blank lines end there too.
        const std::string target = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        if (!plainName(name) || !plainName(target)) {
            engine::logDebug(kTag, "%s:%d: not two file names: '%s'", listPath.c_str(), number,
                             line.c_str());
            continue;
        }
        // symlink succeeds even when its target is missing, so without this test a dangling link
        // would be made and counted.
        if (::access((dir + "/" + target).c_str(), R_OK) != 0) {
            engine::logDebug(kTag, "%s:%d: %s repeats %s, which is not there", listPath.c_str(),
                             number, name.c_str(), target.c_str());
            continue;
        }
        // Relative, so the link stays inside the folder wherever it is.
        if (::symlink(target.c_str(), (dir + "/" + name).c_str()) != 0) {
            // An existing name also ends here, since symlink replaces nothing; a repeated name
            // keeps its first link.
            engine::logDebug(kTag, "%s:%d: cannot link %s to %s", listPath.c_str(), number,
                             name.c_str(), target.c_str());
            continue;
        }
        ++made;
    }
    return made;
}

}  // namespace lumisette
