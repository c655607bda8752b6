// The play-script parser, and formatting what it parsed back into lines that parse again.
#include <cstdint>
#include <string>

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const lumisette::ParsedScript parsed =
        lumisette::parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.error) return 0;
    std::string text;
    for (const auto& command : parsed.commands) text += lumisette::formatScriptLine(command) + "\n";
    if (lumisette::parseScript(text).error) __builtin_trap();
    return 0;
}
