/*
 * Turns events into one-line JSON objects and sends them to a file or to a callback, whichever the
 * factory function set up.
 */
#include "Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "io/AtomicFile.h"

namespace lumisette {

std::unique_ptr<Trace> Trace::open(const std::string& path, std::string* why) {
    std::string problem;
    std::FILE* file = engine::openFileForWriting(path, &problem);
    if (!file) {
        if (why) *why = problem;
        engine::logError("runner", "cannot write the trace to %s: %s", path.c_str(),
                         problem.c_str());
        return nullptr;
    }
    return std::unique_ptr<Trace>(new Trace(file));
}

std::unique_ptr<Trace> Trace::toLines(LineSink sink) {
    return std::unique_ptr<Trace>(new Trace(std::move(sink)));
}

Trace::~Trace() {
    if (m_file) std::fclose(m_file);
}

void Trace::emit(double time, const std::string& kind, const nlohmann::json& fields) {
    // Microsecond rounding keeps the 1/60 s frame times readable.
    nlohmann::ordered_json line;
    line["t"] = std::round(time * 1e6) / 1e6;
    line["kind"] = kind;
    // The default `fields` is a JSON null, which adds nothing. A field named `t` or `kind` would
    // overwrite the value set above.
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    // Invalid UTF-8 is replaced here, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (m_sink) return m_sink(text);
    // Flushed per line, so lines already written survive a crash of the program. The first
    // failure's reason is the one kept.
    const bool written = std::fputs(text.c_str(), m_file) >= 0 && std::fputc('\n', m_file) != EOF &&
                         std::fflush(m_file) == 0;
    if (!written && m_writeProblem.empty()) m_writeProblem = std::strerror(errno);
}

}  // namespace lumisette
