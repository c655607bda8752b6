#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace lumisette {

/// One argument of a host call: a Java string or a Java int.
using HostArg = std::variant<std::string, std::int32_t>;

/// A static method of a host class, addressed as JNI does: class path ("org/…/Name"),
/// method name and JNI signature.
struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;

    bool operator==(const HostCall&) const = default;
};

/// What came back: whether the class and method were found, and the value for the
/// signatures that return one ("()Z", "(…)F").
struct HostValue {
    bool found = false;
    bool boolValue = false;
    float floatValue = 0.0f;
};

/// The app's host layer as the game's facade sees it. Implementations: JNI (a real JVM),
/// desktop (the runner) and recording (tests).
class Host {
public:
    virtual ~Host() = default;
    /// Looks the method up and calls it once; a failed lookup is no error (found = false).
    virtual HostValue callStatic(const HostCall& call) = 0;
    /// A scene reported itself to the screen-tracking facade. The device does nothing.
    virtual void screenTracked(const std::string& name) {}
};

/// The installed host; null until one is set, and then every call is skipped as missing.
/// Not owned.
Host* currentHost();
void setHost(Host* host);

}  // namespace lumisette
