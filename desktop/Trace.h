#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace lumisette {

/// Writes the run's events as JSON lines: `{"t": seconds, "kind": ..., ...}`.
class Trace {
public:
    /// Returns null (and logs, and says why in `problem`) when the file cannot be opened.
    static std::unique_ptr<Trace> open(const std::string& path, std::string* problem = nullptr);
    /// Hands each line (without its newline) to `sink` instead of a file (the browser's page).
    using LineSink = std::function<void(const std::string& line)>;
    static std::unique_ptr<Trace> toLines(LineSink sink);
    ~Trace();

    /// `fields` must be a JSON object; `t` and `kind` are added in front.
    void emit(double time, const std::string& kind, const nlohmann::json& fields = {});
    /// Why a line could not be written (a full disk, say); empty while every line was.
    const std::string& writeProblem() const { return m_writeProblem; }

private:
    explicit Trace(std::FILE* file) : m_file(file) {}
    explicit Trace(LineSink sink) : m_sink(std::move(sink)) {}
    std::FILE* m_file = nullptr;
    LineSink m_sink;
    std::string m_writeProblem;
};

}  // namespace lumisette
