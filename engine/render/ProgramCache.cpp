/*
 * Keeps shader programs by name: adding a name again replaces its program, and a null program is
 * ignored.
 */
#include "render/ProgramCache.h"

namespace engine {

Program* ProgramCache::find(const std::string& name) const {
    auto it = m_programs.find(name);
    return it == m_programs.end() ? nullptr : it->second.get();
}

void ProgramCache::add(const std::string& name, Program* program) {
    if (program) m_programs[name] = program;
}

}  // namespace engine
