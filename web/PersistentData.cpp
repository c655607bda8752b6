/*
 * Forwards mounting and write-back to the page's script, and gives that script a way into the
 * engine's log.
 */
#include "PersistentData.h"

#include <emscripten/emscripten.h>

#include "base/Log.h"

extern "C" {
// web/js/data.js
void lumisette_data_mount(const char* directory, void (*ready)());
void lumisette_data_write_back();

// Called from JavaScript alone, so without the keep-alive mark the linker could drop it.
EMSCRIPTEN_KEEPALIVE void lumisette_data_log(const char* text) {
    engine::logDebug("data", "%s", text);
}
}

namespace lumisette {

void mountPersistentData(const char* directory, void (*ready)()) {
    lumisette_data_mount(directory, ready);
}

void writeBackPersistentData() {
    lumisette_data_write_back();
}

}  // namespace lumisette
