#pragma once

#include <functional>
#include <string>

#include "UrlOpener.h"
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

    /// The address "openPrivacyPolicy" opens with the system's URL opener.
    void setPrivacyPolicyUrl(std::string url) { m_privacyPolicyUrl = std::move(url); }
    const std::string& privacyPolicyUrl() const { return m_privacyPolicyUrl; }

private:
    Observers m_observers;
    std::string m_privacyPolicyUrl = kDefaultPrivacyPolicyUrl;
};

}  // namespace lumisette
