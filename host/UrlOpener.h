#pragma once

#include <string>

namespace lumisette {

/// The web page the privacy-policy link opens unless the desktop host is given another.
inline constexpr const char* kDefaultPrivacyPolicyUrl = "https://lumisette.org/privacy";

/// Starts `opener` (looked up on PATH) with `url` as its one argument, without a shell, so
/// nothing in the address is interpreted. Does not wait for it; the child is reaped in the
/// background. False (and a log line) when it cannot be started or the address is empty.
bool openUrl(const std::string& url, const std::string& opener = "xdg-open");

}  // namespace lumisette
