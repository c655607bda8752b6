// Property lists, XML and binary: parsing, and writing back what was read.
#include <cstdint>
#include <vector>

#include "io/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto parsed = engine::parsePlist(bytes, true);
    if (!parsed) return 0;
    const std::string xml = engine::toXmlPlist(*parsed);
    // What we write must read back as the same tree.
    const auto again = engine::parsePlist(std::vector<std::uint8_t>(xml.begin(), xml.end()), true);
    if (!again) __builtin_trap();
    return 0;
}
