#include "Trace.h"

#include <cmath>

#include "base/Log.h"
#include "io/AtomicFile.h"

namespace lumisette {

std::unique_ptr<Trace> Trace::open(const std::string& path) {
    std::string problem;
    std::FILE* file = engine::openFileForWriting(path, &problem);
    if (!file) {
        engine::logError("runner", "cannot write the trace to %s: %s", path.c_str(),
                         problem.c_str());
        return nullptr;
    }
    return std::unique_ptr<Trace>(new Trace(file));
}

Trace::~Trace() {
    std::fclose(m_file);
}

void Trace::emit(double time, const std::string& kind, const nlohmann::json& fields) {
    // Microsecond rounding keeps the 1/60 s frame times readable.
    nlohmann::ordered_json line;
    line["t"] = std::round(time * 1e6) / 1e6;
    line["kind"] = kind;
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) line[key] = value;
    }
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

}  // namespace lumisette
