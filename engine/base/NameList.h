#pragma once

#include <cstring>

namespace engine {

/// Whether the space-separated `list` (GL and EGL extension strings) holds `name` as a whole
/// word; a null list holds nothing.
inline bool listHasName(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name)) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace engine
