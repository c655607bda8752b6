#include "io/PlistSalvage.h"

#include <string>
#include <string_view>

#include "io/Plist.h"

namespace engine {
namespace {

struct Cuts {
    std::vector<std::size_t> ends;  ///< byte offsets just after a complete root entry
    std::string closing;            ///< the end tags that close the root after a cut
};

/// The open elements while scanning, and the root dictionary's depth inside them.
struct TagWalk {
    Cuts cuts;
    std::vector<std::string_view> open;  // element names, outermost first
    std::size_t rootDepth = 0;           // depth inside the root dictionary, once found

    /// One element tag (the text between '<' and '>'), which ends just before `after`;
    /// false where the scan stops (the damage starts there, or the root closed).
    bool take(std::string_view tag, std::size_t after) {
        const bool closing = !tag.empty() && tag[0] == '/';
        const bool selfClosing = !closing && !tag.empty() && tag.back() == '/';
        if (closing) tag.remove_prefix(1);
        if (selfClosing) tag.remove_suffix(1);
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n"));
        if (closing) {
            if (open.empty() || open.back() != name) return false;  // the damage starts here
            open.pop_back();
        } else if (!selfClosing) {
            open.push_back(name);
            if (rootDepth == 0 && name == "dict") {
                rootDepth = open.size();
                for (auto it = open.rbegin(); it != open.rend(); ++it) {
                    cuts.closing += "</" + std::string(*it) + ">";
                }
            }
        }
        if (rootDepth > 0 && open.size() == rootDepth && (closing || selfClosing) &&
            name != "key") {
            cuts.ends.push_back(after);
        }
        return rootDepth == 0 || open.size() >= rootDepth;  // else the root closed
    }
};

/// Scans the tags: the root dictionary's depth and each point where one of its values ends.
Cuts findCuts(std::string_view text) {
    TagWalk walk;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const auto skipTo = [&](std::string_view end) {
            const std::size_t found = text.find(end, at);
            return found == std::string_view::npos ? found : found + end.size();
        };
        if (text.substr(at, 4) == "<!--") {
            at = skipTo("-->");
        } else if (text.substr(at, 9) == "<![CDATA[") {
            at = skipTo("]]>");
        } else if (text.substr(at, 2) == "<?" || text.substr(at, 2) == "<!") {
            at = skipTo(">");
        } else {
            const std::size_t end = text.find('>', at);
            if (end == std::string_view::npos) break;
            const std::string_view tag = text.substr(at + 1, end - at - 1);
            at = end + 1;
            if (!walk.take(tag, at)) break;
            continue;
        }
        if (at == std::string_view::npos) break;
    }
    return std::move(walk.cuts);
}

std::optional<PlistValue> parseCut(std::string_view text, const Cuts& cuts, std::size_t cut) {
    std::string repaired(text.substr(0, cuts.ends[cut]));
    repaired += cuts.closing;
    auto parsed = parsePlist(std::vector<std::uint8_t>(repaired.begin(), repaired.end()), true);
    if (parsed && parsed->isDictionary() && parsed->size() > 0) return parsed;
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> salvageXmlPlistDictionary(const std::vector<std::uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const Cuts cuts = findCuts(text);
    if (cuts.ends.empty()) return std::nullopt;
    // A prefix that parses stays parseable when shortened to an earlier cut, so the longest
    // readable one is found by bisection, in a few parses even for a large file.
    std::optional<PlistValue> best;
    std::size_t low = 0, high = cuts.ends.size();  // cuts below `low` are known readable
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (auto parsed = parseCut(text, cuts, mid)) {
            best = std::move(parsed);
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return best;
}

}  // namespace engine
