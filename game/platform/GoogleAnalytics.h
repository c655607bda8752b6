#pragma once

#include <string>

// Screen tracking. Nothing is tracked on this platform; `sendScreen` is reported to the
// host so that the runner's trace and the tests can see which scene showed itself.
class GoogleAnalytics {
public:
    static void setTrackUncaughtExceptions(bool flag);
    static void setDispatchInterval(int seconds);
    static void setTrackerWithTrackingId(const std::string& id);
    static void setCustomDimension(int index, const std::string& value);
    static void sendScreen(const std::string& name);
    static void sendEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value);
};
