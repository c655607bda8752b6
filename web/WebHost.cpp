/*
 * Builds a desktop host whose parental gate is a question shown in the canvas, answered through
 * the host's callback.
 */
#include "WebHost.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "ParentalGate.h"
#include "ParentalGateLayer.h"

namespace lumisette {

std::unique_ptr<DesktopHost> createWebHost(DesktopHost::Observers observers) {
    auto host = std::make_unique<DesktopHost>(std::move(observers));
    // The gate the desktop draws, in the canvas.
    host->setParentalGate([](std::function<void(bool)> answer) {
        // The clock's milliseconds, fraction dropped (1234.7 gives 1234), are the question's
        // input.
        showParentalGate(makeParentalQuestion(std::uint32_t(emscripten_get_now())),
                         std::move(answer));
    });
    return host;
}

}  // namespace lumisette
