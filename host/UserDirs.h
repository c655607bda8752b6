#pragma once

#include <string>

namespace lumisette {

/// The folder `user-dirs.dirs` names for `name` ("PICTURES" for XDG_PICTURES_DIR), read from
/// `text` as xdg-user-dirs writes it: `XDG_PICTURES_DIR="$HOME/Pictures"` or an absolute path
/// (in quotes, or a word without), `$HOME` expanded to `home`, the last line for a name
/// counting. Empty when the
/// text names none, names the home folder itself (the desktop's way of switching one off) or
/// something that is not an absolute path.
std::string userDirFromText(const std::string& text, const std::string& home,
                            const std::string& name);

/// The same from the user's own file, `$XDG_CONFIG_HOME/user-dirs.dirs` (when that variable
/// is absolute) or `~/.config/user-dirs.dirs`; empty without HOME or without the file.
std::string userDir(const std::string& name);

}  // namespace lumisette
