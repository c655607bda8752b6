/*
 * Answers the game's host calls on a desktop by matching the method name, after the call observer
 * has seen the call, and reports each one as found, even a name it merely logs. A link takes a
 * longer path: the parental gate gets a callback, and the link opener runs only once that callback
 * is told true. One flag, held from question to answer, keeps a second question from starting.
 */
#include "DesktopHost.h"

#include <utility>

#include "base/Log.h"
#include "scene/Director.h"

namespace lumisette {

HostValue DesktopHost::callStatic(const HostCall& call) {
    if (m_observers.call) m_observers.call(call);
    const std::string& m = call.method;
    engine::Director& director = engine::Director::shared();
    if (m == "getInstance") {
        engine::logDebug("host", "exit prompt: quitting");
        if (m_observers.quit) m_observers.quit();
    } else if (m == "openPrivacyPolicy") {
        openLinkPastTheGate(m_privacyPolicyUrl);
    } else if (m == "multitouchon" || m == "multitouchoff") {
        director.setMultipleTouchEnabled(m == "multitouchon");
    } else if (m == "CheckInstalledAppVersion") {
        return {.found = true, .boolValue = false};
    } else if (m == "getTotalDuration") {
        return {.found = true, .floatValue = 0.0f};
    } else {
        // Ads, the more-apps control, leaderboard, rating: nothing to show on the desktop.
        engine::logDebug("host", "%s (nothing to show here)", m.c_str());
    }
    return {.found = true};
}

void DesktopHost::openLinkPastTheGate(const std::string& url) {
    if (!m_parentalGate) {
        engine::logDebug("host", "parental gate not passed: %s not opened", url.c_str());
        return;
    }
    if (m_asking) {
        engine::logDebug("host", "parental gate still asking: %s not asked again", url.c_str());
        return;
    }
    // Set before the gate runs, because a gate may answer at once, inside the call; set
    // afterwards, the flag would stay true and block later links.
    m_asking = true;
    m_parentalGate([this, url, answered = false](bool passed) mutable {
        // A repeated answer stops here, before it can clear the flag of a newer question or open
        // the link twice.
        if (std::exchange(answered, true)) return;
        m_asking = false;
        if (!passed) {
            engine::logDebug("host", "parental gate not passed: %s not opened", url.c_str());
            return;
        }
        engine::logDebug("host", "parental gate passed: opening %s", url.c_str());
        m_openLink(url);
    });
}

void DesktopHost::screenTracked(const std::string& name) {
    if (m_observers.screen) m_observers.screen(name);
}

}  // namespace lumisette
