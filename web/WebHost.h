#pragma once

#include <memory>

#include "DesktopHost.h"

namespace lumisette {

/// The host in a web page: the desktop host (advertisements and more-apps logged, the same
/// trace events), with the parental gate asked in a dialog over the canvas (web/js/host.js)
/// and a link that passed it opened in a new tab (web/OpenUrl.cpp), from the answer's click so
/// that no pop-up blocker stops it.
std::unique_ptr<DesktopHost> createWebHost(DesktopHost::Observers observers);

}  // namespace lumisette
