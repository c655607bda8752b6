#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A fresh directory under the system's temporary folder, removed with its contents.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    /// The directory, ending with '/'.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    /// Names in `sub` (a folder inside, or the directory itself) that end in ".tmp".
    std::vector<std::string> temporaries(const std::string& sub = "") const;

private:
    std::string m_path;
};
