#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace lumisette {

/// The host for tests: records every call in order and answers from a table.
class RecordingHost final : public Host {
public:
    HostValue callStatic(const HostCall& call) override;
    void screenTracked(const std::string& name) override { m_screens.push_back(name); }

    /// The value returned for `method` (found = true is implied).
    void answer(const std::string& method, HostValue value);
    /// Calls to `method` fail their lookup, as a host without it would; they are still recorded.
    void setMissing(const std::string& method) { m_missing.insert(method); }
    void clear();

    const std::vector<HostCall>& calls() const { return m_calls; }
    /// Method names of the calls, in order.
    std::vector<std::string> methods() const;
    const std::vector<std::string>& screens() const { return m_screens; }

private:
    std::vector<HostCall> m_calls;
    std::vector<std::string> m_screens;
    std::map<std::string, HostValue> m_answers;
    std::set<std::string> m_missing;
};

}  // namespace lumisette
