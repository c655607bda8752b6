/*
 * Gives a test a private directory on disk, with helpers that take names relative to it and a
 * destructor that deletes it all.
 */
#include "TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumisette-io-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern + "/";
}

TempDirectory::~TempDirectory() {
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

void TempDirectory::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    // Lets a name contain folders, such as "dotfiles/UserDefault.xml".
    std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void TempDirectory::write(const std::string& name, const std::string& text) const {
    write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string TempDirectory::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> TempDirectory::temporaries(const std::string& sub) const {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened yields an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(file(sub), error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}
