#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/Image.h"
#include "base/Size.h"

namespace engine {

class FileUtils;

/// The asset set's table of picture sizes ("picture-sizes.txt": one "<width> <height> <name>"
/// per line), read once, so that a picture that is missing or unreadable can still be drawn
/// as a placeholder of its size: a control whose picture is lost keeps its touch box.
class PictureSizes {
public:
    /// Pixel size of `name`; nullopt when the table does not list it (or there is no table).
    std::optional<Size> find(const FileUtils& files, const std::string& name);

private:
    std::optional<std::map<std::string, Size>> m_sizes;  // loaded at the first lookup
};

/// An opaque, plainly wrong picture of the given size: magenta and white squares in a dark frame.
Image placeholderPicture(int width, int height);

}  // namespace engine
