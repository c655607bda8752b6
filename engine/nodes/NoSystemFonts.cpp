#include "nodes/SystemFonts.h"

namespace engine {

// The browser has no installed fonts to look up: labels use fonts by file, and the page's
// bundle carries the fallback font at its desktop path.
std::string systemFontFile(const std::string&, bool) {
    return {};
}

}  // namespace engine
