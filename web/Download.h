#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumisette {

/// Offers `bytes` to the reader of the page as a file to download, named `name`.
void offerDownload(const std::string& name, const std::vector<std::uint8_t>& bytes,
                   const char* type = "image/png");

}  // namespace lumisette
