#include "surface/GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace engine {

void keepGlDriversLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                // RTLD_NOLOAD: only pins what is already loaded; nothing new comes in. The
                // handle is dropped on purpose: the pin lasts for the process.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace engine
