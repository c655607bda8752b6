#pragma once

#include <functional>
#include <string>

#include "ParentalGate.h"
#include "UrlOpener.h"
#include "platform/Host.h"

namespace lumisette {

/// The host for the desktop runner: what a desktop user would expect of each host method.
/// Advertisements and the more-apps control show nothing (they are logged); the exit prompt
/// asks the runner to quit; multi-touch switches the engine's multi-touch delivery. A link out
/// of the game (the privacy page) opens only after the parental gate let it through.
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

    /// Asked before any link opens; without one, no link opens. While a question is open, a
    /// second link asked for is not asked again (a page's dialog stays up while the game runs).
    void setParentalGate(ParentalGate gate) { m_parentalGate = std::move(gate); }
    /// What opens a link that passed the gate (the system's URL opener by default).
    void setLinkOpener(std::function<void(const std::string&)> open) {
        m_openLink = std::move(open);
    }

private:
    Observers m_observers;
    std::string m_privacyPolicyUrl = kDefaultPrivacyPolicyUrl;
    ParentalGate m_parentalGate;
    bool m_asking = false;
    std::function<void(const std::string&)> m_openLink = [](const std::string& url) {
        openUrl(url);
    };

    void openLinkPastTheGate(const std::string& url);
};

}  // namespace lumisette
