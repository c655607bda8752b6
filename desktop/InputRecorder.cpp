/*
 * Appends input commands to a script file as they happen, in the line format that formatScriptLine
 * also gives the monkey's record.
 */
#include "InputRecorder.h"

#include "base/Log.h"
#include "io/AtomicFile.h"

namespace lumisette {

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path) {
    std::string problem;
    std::FILE* file = engine::openFileForWriting(path, &problem);
    if (!file) {
        engine::logError("runner", "cannot record the input to %s: %s", path.c_str(),
                         problem.c_str());
        return nullptr;
    }
    std::fputs("# recorded by lumisette --record; replay with --headless --script\n", file);
    return std::unique_ptr<InputRecorder>(new InputRecorder(file));
}

InputRecorder::~InputRecorder() {
    std::fclose(m_file);
}

void InputRecorder::write(const ScriptCommand& command) {
    const std::string line = formatScriptLine(command);
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
    // Flushed after each command, so the input up to a crash of the game is already out of the
    // process and can be replayed.
    std::fflush(m_file);
}

}  // namespace lumisette
