#pragma once

#include <string>

namespace engine {

/// The file of the installed font that `pattern` (a fontconfig name such as "DejaVu Sans:bold")
/// names; when `exactFamily` only if the match is of that family (fontconfig always answers
/// something, often an unrelated font). Empty when there is none, and always where the
/// platform has no font lookup (the browser).
std::string systemFontFile(const std::string& pattern, bool exactFamily);

}  // namespace engine
