/*
 * Drops all analytics calls except sendScreen, which passes the screen's name to the installed
 * host, or does nothing when there is none.
 */
#include "platform/GoogleAnalytics.h"

#include "platform/Host.h"

void GoogleAnalytics::setTrackUncaughtExceptions(bool) {}
void GoogleAnalytics::setDispatchInterval(int) {}
void GoogleAnalytics::setTrackerWithTrackingId(const std::string&) {}
void GoogleAnalytics::setCustomDimension(int, const std::string&) {}

void GoogleAnalytics::sendScreen(const std::string& name) {
    if (lumisette::Host* host = lumisette::currentHost()) host->screenTracked(name);
}

void GoogleAnalytics::sendEvent(const std::string&, const std::string&, const std::string&, int) {}
