/*
 * Logs a static call before choosing its reply, so calls set to fail still show up in the log, and
 * a missing mark outranks a stored answer.
 */
#include "RecordingHost.h"

namespace lumisette {

HostValue RecordingHost::callStatic(const HostCall& call) {
    m_calls.push_back(call);
    if (m_missing.contains(call.method)) return {};
    if (auto it = m_answers.find(call.method); it != m_answers.end()) return it->second;
    // A method with no answer set still counts as found.
    return {.found = true};
}

void RecordingHost::answer(const std::string& method, HostValue value) {
    value.found = true;
    m_answers[method] = value;
}

void RecordingHost::clear() {
    m_calls.clear();
    m_screens.clear();
    m_answers.clear();
    m_missing.clear();
}

std::vector<std::string> RecordingHost::methods() const {
    std::vector<std::string> names;
    for (const auto& call : m_calls) names.push_back(call.method);
    return names;
}

}  // namespace lumisette
