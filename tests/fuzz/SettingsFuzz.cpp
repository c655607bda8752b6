// The settings store loading any file as its settings: reading, keeping a damaged file aside,
// salvaging, writing back. Each input gets a fresh directory.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "io/SettingsStore.h"

namespace {

const std::filesystem::path& directory() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lumisette-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        engine::setStderrLogging(false);
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = directory();
    const std::string path = (dir / "settings.plist").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        engine::SettingsStore store(path);
        store.getInt("SpineResetData");
        store.getBool("IsLocalAppLanguage");
        store.getFloat("Scale_Ratio");
        store.getString("1000");
        for (const std::string& key : store.keys()) store.getString(key);
        store.setInt("SpineResetData", 1000);
        if (!store.flush()) std::abort();
    }
    // What the store wrote must load as it is, with nothing to keep aside.
    const engine::SettingsStore reread(path);
    if (reread.getInt("SpineResetData") != 1000) __builtin_trap();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ignored))
        std::filesystem::remove(entry.path(), ignored);
    return 0;
}
