// The skeleton reader, json and atlas: the input is the json's length in two bytes (little
// endian), the json, then the atlas.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "nodes/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    engine::setStderrLogging(false);
    const std::size_t jsonSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    const std::string_view json(reinterpret_cast<const char*>(data + 2), jsonSize);
    const std::string_view atlas(json.data() + jsonSize, size - 2 - jsonSize);
    // Pages are looked for where there are none: the reader, not the picture, is under test.
    engine::SkeletonData::createFromText(json, atlas, "/nonexistent-fuzz-pages/");
    engine::AutoreleasePool::current().drain();
    return 0;
}
