#pragma once

#include <functional>
#include <string>

namespace lumisette {

/// The look a saved photo carries, ready to restore; empty with `problem` filled when the
/// file cannot be read, is no PNG, has no look, or its look is of another version or bad.
std::function<void()> readLookFromPhoto(const std::string& path, std::string& problem);

}  // namespace lumisette
