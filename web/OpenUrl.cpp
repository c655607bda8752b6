#include <emscripten/emscripten.h>

#include "UrlOpener.h"
#include "base/Log.h"

namespace lumisette {

// In the page a link opens in a new tab; the opener program has no meaning here.
bool openUrl(const std::string& url, const std::string&) {
    if (url.empty()) {
        engine::logError("host", "no address to open");
        return false;
    }
    const int opened = EM_ASM_INT(
        { return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
    engine::logInfo("host", "opening %s in a new tab%s", url.c_str(),
                    opened ? "" : " (the browser refused)");
    return true;
}

}  // namespace lumisette
