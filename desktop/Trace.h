#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace lumisette {

/// Writes the run's events as JSON lines: `{"t": seconds, "kind": ..., ...}`.
class Trace {
public:
    /// Returns null (and logs) when the file cannot be opened.
    static std::unique_ptr<Trace> open(const std::string& path);
    ~Trace();

    /// `fields` must be a JSON object; `t` and `kind` are added in front.
    void emit(double time, const std::string& kind, const nlohmann::json& fields = {});

private:
    explicit Trace(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
};

}  // namespace lumisette
