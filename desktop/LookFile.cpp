/*
 * Fetches the look stored as text inside a PNG photo and hands it to parseLook, whose result
 * restores it.
 */
#include "LookFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "PhotoLook.h"
#include "PngText.h"

namespace lumisette {

std::function<void()> readLookFromPhoto(const std::string& path, std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read " + path;
        return {};
    }
    // Read whole and in binary mode, as readPngText works on the complete file in memory.
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    const auto json = readPngText(png, kLookKeyword);
    if (!json) {
        problem = path + " is not a photo that remembers a look";
        return {};
    }
    return parseLook(*json, problem);
}

}  // namespace lumisette
