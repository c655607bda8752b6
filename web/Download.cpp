/*
 * Passes the name and bytes to the page's script as raw pointers, which stay the caller's and are
 * not freed here.
 */
#include "Download.h"

extern "C" {
// web/js/data.js
void lumisette_offer_download(const char* name, const std::uint8_t* bytes, std::size_t size,
                              const char* type);
}

namespace lumisette {

void offerDownload(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   const char* type) {
    lumisette_offer_download(name.c_str(), bytes.data(), bytes.size(), type);
}

}  // namespace lumisette
