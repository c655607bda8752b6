#pragma once

namespace lumisette {

/// Keeps `directory` in the browser's IndexedDB across visits: mounts it, fills it with what the
/// last visit left and then runs `ready` (the game must not start before: its settings are
/// there). Without IndexedDB (a private window, say) the folder lasts for this visit only; the
/// problem is logged and `ready` runs all the same.
void mountPersistentData(const char* directory, void (*ready)());

/// Writes the folder back to IndexedDB, after each file the game wrote. The files themselves
/// stay written atomically (a temporary file renamed over the old one), and a write-back stores
/// the folder in one transaction, so a closed tab leaves the old file or the new one. One
/// write-back runs at a time; one asked for meanwhile runs after it. The page's
/// `window.lumisette.dataSaving` is true until none is left.
void writeBackPersistentData();

}  // namespace lumisette
