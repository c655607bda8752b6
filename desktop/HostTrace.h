#pragma once

#include <functional>
#include <string>
#include <utility>

#include "DesktopHost.h"
#include "Session.h"

namespace lumisette {

/// The host's calls and tracked screens as the trace's "host" and "screen" events, the same in
/// every runner (the window, headless, the web page); the exit prompt runs `quit`.
inline DesktopHost::Observers tracedHostObservers(Session& session, std::function<void()> quit) {
    return {
        .call =
            [&session](const HostCall& call) {
                session.emit("host", {{"method", call.method},
                                      {"signature", call.signature},
                                      {"class", call.classPath}});
            },
        .screen =
            [&session](const std::string& name) {
                session.emit("screen", {{"name", name}});
            },
        .quit = std::move(quit),
    };
}

}  // namespace lumisette
