#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "Script.h"

namespace lumisette {

/// Writes the player's input as a play script, so a window session can be replayed headless
/// with `--script`.
class InputRecorder {
public:
    /// Null (and logged) when the file cannot be written.
    static std::unique_ptr<InputRecorder> open(const std::string& path);
    ~InputRecorder();

    void write(const ScriptCommand& command);

private:
    explicit InputRecorder(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
};

}  // namespace lumisette
