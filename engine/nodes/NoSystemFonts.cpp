#include "nodes/SystemFonts.h"

namespace engine {

// The browser has no installed fonts to look up: labels use fonts by file (the asset set
// carries the game's font); without one a label is logged and draws nothing.
std::string systemFontFile(const std::string&, bool) {
    return {};
}

}  // namespace engine
