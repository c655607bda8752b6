#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lumisette {

/// A photo is 1-2 MB; anything past this is refused unread.
inline constexpr std::uintmax_t kMaxLookPhotoBytes = 32u << 20;

/// The look a saved photo carries, ready to restore; empty with `problem` filled when the
/// file cannot be read, is not a regular file (a directory, a device, a fifo: opened without
/// blocking), is larger than kMaxLookPhotoBytes (refused unread), is no PNG, has no look, or
/// its look is of another version or bad.
std::function<void()> readLookFromPhoto(const std::string& path, std::string& problem);

}  // namespace lumisette
