#pragma once

#include <dlfcn.h>
#include <link.h>

namespace engine::test {

/// Keeps every library loaded so far (Mesa's driver, its LLVM, libglvnd's vendor libraries)
/// mapped until the process ends. libglvnd unloads them at exit, before the leak checker runs,
/// and leaks of their own would then show as "<unknown module>", which lsan.supp cannot name.
/// Call once a GL context exists.
inline void keepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // RTLD_NOLOAD: only pins what is already loaded; nothing new comes in.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine::test
