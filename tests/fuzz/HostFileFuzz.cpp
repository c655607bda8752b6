// The host file: each line split into a callback name and its words and delivered to the
// game's callbacks, as the runner does at launch (no scene runs, no host is installed).
#include <cstdint>
#include <sstream>
#include <string>

#include "HostCallbacks.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setStderrLogging(false);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line);) lumisette::deliverHostCallbackLine(line);
    return 0;
}
