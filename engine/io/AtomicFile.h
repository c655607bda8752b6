#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where a write to `path` lands, the rule every writer follows: a missing path or a regular
/// file is written as `path`; a symbolic link is followed to the regular file it names (the
/// link stays a link, its target gets the bytes); anything else (a directory, a device, a
/// fifo, a socket, or a link to one of these or to nothing) is refused. Returns the path to
/// write, or empty with `problem` saying why.
std::string resolveWriteTarget(const std::string& path, std::string& problem);

/// Writes `bytes` to the target of `path` through a temporary file of a fresh name beside it
/// ("<target>.XXXXXX.tmp", made with O_EXCL, never followed): write, fsync, rename. Readers
/// see the old file or the whole new one, never a mix; a replaced file keeps its permissions.
/// Returns false (logged as a warning) when the target is refused or on any failure.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
/// The same, saying why in `problem` instead of logging (for worker threads).
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string& problem);

/// The file name a temporary of writeFileAtomically's belongs to ("photo.png" for
/// "photo.png.ab12cd.tmp", and for "photo.png.tmp" of older versions); empty for any other name.
std::string_view temporaryOf(std::string_view name);
/// Removes what killed writes to `path` left beside it: regular files whose temporaryOf is
/// its name; never a link or a folder. Returns how many were removed.
int removeLeftoverTemporaries(const std::string& path);

/// Opens the target of `path` for a stream (a trace, a recording), truncated, under the same
/// rule. Null (logged as a warning, and said in `problem` when given) when refused or not openable;
/// the caller closes it.
std::FILE* openFileForWriting(const std::string& path, std::string* problem = nullptr);

/// Fault injection for tests: the hook runs after the temporary file is synced and before the
/// rename; returning false abandons the write there, as a crash at that moment would.
/// Pass an empty function to remove it.
void setAtomicWriteFaultHook(std::function<bool(const std::string& tempPath)> hook);

/// The system calls of one atomic write, in their order (a write may take several calls).
enum class AtomicWriteStep { Create, Write, Sync, Rename, SyncDirectory };
/// For crash tests: the hook runs just before each step's system call, so a test can kill the
/// process at any of them. Pass an empty function to remove it.
void setAtomicWriteStepHook(std::function<void(AtomicWriteStep step)> hook);

}  // namespace engine
