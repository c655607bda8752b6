#include "UrlOpener.h"
#include "base/Log.h"

extern "C" int lumisette_open_link(const char* url);  // web/js/host.js

namespace lumisette {

// In the page a link opens in a new tab (from the parental gate's click, so no pop-up blocker
// stops it); the opener program has no meaning here.
bool openUrl(const std::string& url, const std::string&) {
    if (url.empty() || !lumisette_open_link(url.c_str())) {
        engine::logDebug("host", "openUrl: not a web address; nothing opened: %s", url.c_str());
        return false;
    }
    engine::logDebug("host", "opening %s in a new tab", url.c_str());
    return true;
}

}  // namespace lumisette
