/*
 * Stores the installed host as a bare pointer, null at start.
 */
#include "platform/Host.h"

namespace lumisette {
namespace {
Host* g_host = nullptr;
}  // namespace

Host* currentHost() {
    return g_host;
}

void setHost(Host* host) {
    g_host = host;
}

}  // namespace lumisette
