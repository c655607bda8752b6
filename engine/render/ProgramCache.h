#pragma once

#include <map>
#include <string>

#include "base/RefPtr.h"
#include "render/Program.h"

namespace engine {

/// Programs by name, so sprites that share a shader share one compiled program.
class ProgramCache {
public:
    Program* find(const std::string& name) const;
    void add(const std::string& name, Program* program);
    void clear() { m_programs.clear(); }

private:
    std::map<std::string, RefPtr<Program>> m_programs;
};

}  // namespace engine
