#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes `bytes` to `path` through "<path>.tmp": write, fflush, fsync, rename. Readers see
/// the old file or the whole new one, never a mix. Returns false (and logs) on any failure.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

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
