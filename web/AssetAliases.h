#pragma once

#include <string>

namespace lumisette {

/// The bundle carries each distinct asset once; the names whose bytes another asset repeats
/// come as a list, "name<TAB>the file it repeats" a line, made here into links inside `dir`.
/// A line that is not two plain file names (no '/', not "." or "..") is logged and skipped,
/// as is one whose file is not there or whose link cannot be made. Returns the number of links
/// made.
int linkAssetAliases(const std::string& listPath, const std::string& dir);

}  // namespace lumisette
