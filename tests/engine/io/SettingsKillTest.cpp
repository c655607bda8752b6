// The settings survive a crash at any moment of an update: a child process applies an update
// and is killed (SIGKILL) just before one system call of its write, once for every call in
// turn; the file left behind must then be the old store or the new one, whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempDirectory.h"
#include "io/AtomicFile.h"
#include "io/SettingsStore.h"

using engine::AtomicWriteStep;
using engine::SettingsStore;

namespace {

void writeOld(SettingsStore& store) {
    store.setBool("IsLocalAppLanguage", true);
    store.setInt("MyMultiLanguageID", 41);
    store.setString("note", std::string(2000, 'o'));
}

// The update: changed, added and grown values, large enough to take real writing.
void applyUpdate(SettingsStore& store) {
    store.setInt("MyMultiLanguageID", 10);
    store.setInt("SpineResetData", 1000);
    store.setString("note", std::string(300000, 'n'));
}

bool isOld(const SettingsStore& s) {
    return s.getInt("MyMultiLanguageID") == 41 && !s.contains("SpineResetData") &&
           s.getString("note") == std::string(2000, 'o') && s.getBool("IsLocalAppLanguage");
}

bool isNew(const SettingsStore& s) {
    return s.getInt("MyMultiLanguageID") == 10 && s.getInt("SpineResetData") == 1000 &&
           s.getString("note") == std::string(300000, 'n') && s.getBool("IsLocalAppLanguage");
}

std::vector<AtomicWriteStep> stepsOfAnUpdate(const std::string& path) {
    std::vector<AtomicWriteStep> steps;
    SettingsStore store(path);
    engine::setAtomicWriteStepHook([&](AtomicWriteStep s) { steps.push_back(s); });
    applyUpdate(store);
    EXPECT_TRUE(store.flush());
    engine::setAtomicWriteStepHook({});
    return steps;
}

TEST(SettingsKill, AnUpdateKilledAtAnyWriteSyncOrRenameLeavesTheOldOrTheNewStore) {
    TempDirectory dir;
    const std::string path = dir.file("settings.plist");
    std::string oldBytes, newBytes;
    std::vector<AtomicWriteStep> steps;
    {
        SettingsStore store(path);
        writeOld(store);
        ASSERT_TRUE(store.flush());
        oldBytes = dir.read("settings.plist");
        TempDirectory scratch;  // the same update elsewhere: its steps and its result
        std::filesystem::copy_file(path, scratch.file("settings.plist"));
        steps = stepsOfAnUpdate(scratch.file("settings.plist"));
        newBytes = scratch.read("settings.plist");
    }
    ASSERT_GE(steps.size(), 5u);  // create, write(s), sync, rename, sync of the directory
    EXPECT_EQ(steps.front(), AtomicWriteStep::Create);
    EXPECT_EQ(steps.back(), AtomicWriteStep::SyncDirectory);
    ASSERT_NE(oldBytes, newBytes);

    // Killed before step k, for every k; k == steps.size() is the update that completes.
    bool sawOld = false, sawNew = false;
    for (std::size_t k = 0; k <= steps.size(); ++k) {
        SCOPED_TRACE("killed before step " + std::to_string(k));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::size_t seen = 0;
            engine::setAtomicWriteStepHook([&](AtomicWriteStep) {
                if (seen++ == k) ::raise(SIGKILL);
            });
            SettingsStore store(path);
            applyUpdate(store);
            store.flush();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (k < steps.size()) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string left = dir.read("settings.plist");
        EXPECT_TRUE(left == oldBytes || left == newBytes);
        LogCapture log;  // a damaged store would say so here
        const SettingsStore reread(path);
        EXPECT_TRUE(isOld(reread) || isNew(reread));
        EXPECT_EQ(log.count("unreadable"), 0u);
        sawOld |= isOld(reread);
        sawNew |= isNew(reread);
        // Back to the old store for the next round (a leftover temporary file stays).
        dir.write("settings.plist", oldBytes);
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

}  // namespace
