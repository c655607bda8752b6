#pragma once

#include <functional>
#include <string>

#include "platform/Host.h"

namespace lumisette {

/// The host for the desktop runner: what a desktop user would expect of each host method.
/// Advertisements and the more-apps control show nothing (they are logged); the exit prompt
/// asks the runner to quit; multi-touch switches the engine's multi-touch delivery.
class DesktopHost final : public Host {
public:
    struct Observers {
        std::function<void(const HostCall&)> call;       ///< every call (the trace's host events)
        std::function<void(const std::string&)> screen;  ///< every tracked screen
        std::function<void()> quit;                      ///< the exit prompt
    };

    explicit DesktopHost(Observers observers) : m_observers(std::move(observers)) {}
    HostValue callStatic(const HostCall& call) override;
    void screenTracked(const std::string& name) override;

private:
    Observers m_observers;
};

}  // namespace lumisette
