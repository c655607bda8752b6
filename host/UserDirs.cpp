/*
 * Finds a desktop folder such as the pictures folder in the user's user-dirs.dirs. One function
 * locates and reads the file, the other parses its text without touching the disk, so it can be
 * run on any text and home.
 */
#include "UserDirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lumisette {

std::string userDirFromText(const std::string& text, const std::string& home,
                            const std::string& name) {
    const std::string key = "XDG_" + name + "_DIR=";
    std::string found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(" \t");
        // A commented-out line begins with '#', so it does not match the key.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (const auto end = value.find_last_not_of(" \t\r"); end != std::string::npos)
            value.erase(end + 1);
        // A shell word, as the file is sourced: in double quotes a backslash takes the next
        // character as it is.
        std::string path = value;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            path.clear();
            for (std::size_t i = 1; i + 1 < value.size(); ++i) {
                // A backslash right before the closing quote has nothing left to take and stays as
                // it is.
                if (value[i] == '\\' && i + 2 < value.size()) ++i;
                path += value[i];
            }
        }
        // "$HOME/Pictures" with home "/home/u" becomes "/home/u/Pictures"; "$HOMEWORK" is another
        // name and is left alone, to be refused below as not absolute.
        if (path.starts_with("$HOME") && (path.size() == 5 || path[5] == '/')) {
            if (home.empty()) continue;
            path = home + path.substr(5);
        }
        found = path;
    }
    auto clean = [](const std::string& path) {
        std::string normal = std::filesystem::path(path).lexically_normal().string();
        while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
        // lexically_normal keeps a trailing slash, so it is dropped to let "/home/u/" equal
        // "/home/u"; the root stays "/".
        return normal;
    };
    if (found.empty() || found.front() != '/') return {};
    const std::string dir = clean(found);
    return !home.empty() && dir == clean(home) ? std::string() : dir;
}

std::string userDir(const std::string& name) {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && *config == '/' ? std::string(config) : std::string(home) + "/.config") +
        "/user-dirs.dirs";
    // A few hundred bytes as the desktop writes it; anything else is not read.
    std::error_code error;
    // On failure file_size returns the largest value, so that also ends here. Testing for a
    // regular file first keeps a pipe from being opened and waited on.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > 64 * 1024 || error) {
        return {};
    }
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return userDirFromText(text.str(), home, name);
}

}  // namespace lumisette
