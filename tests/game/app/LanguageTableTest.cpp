/*
 * Checks how the launch loads MultiLanguage.plist and how ZentMultiLanguageString looks texts up
 * in it. A test builds a table with tableWith and strings, and launchWith puts it into an asset
 * directory of its own and launches. The table has to be on disk, and its directory on the search
 * path, before the launch reads it, so launchWith needs a harness that has not launched yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "app/ZentMultiLanguageString.h"
#include "io/FileUtils.h"
#include "io/Plist.h"
#include "io/SettingsStore.h"
#include "scene/Director.h"

namespace fs = std::filesystem;
using engine::PlistValue;

namespace {

// A harness whose only asset directory is `dir`, holding `plistText` as the language table
// (nothing when empty).
class LanguageTable : public testing::Test {
protected:
    void launchWith(const std::string& plistText) {
        dir = fs::path(harness->dataDir()) / "assets";
        fs::create_directories(dir);
        if (!plistText.empty()) std::ofstream(dir / "MultiLanguage.plist") << plistText;
        engine::Director::shared().fileUtils().setSearchPaths({dir.string()});
        ASSERT_TRUE(harness->launch());
    }

    std::unique_ptr<lumisette::test::Harness> harness = lumisette::test::makeGameHarness();
    fs::path dir;
};

std::string tableWith(std::initializer_list<std::pair<std::string, PlistValue>> entries) {
    PlistValue root(PlistValue::Dictionary{});
    for (const auto& [key, value] : entries) root.set(key, value);
    return engine::toXmlPlist(root);
}

// strings(60) holds "text 0" to "text 59", so the text that comes back tells which index was used.
PlistValue strings(int count) {
    PlistValue::Array array;
    for (int i = 0; i < count; ++i) array.emplace_back("text " + std::to_string(i));
    return PlistValue(array);
}

}  // namespace

TEST_F(LanguageTable, ReadsTheDefaultLanguageTextAndNeverOutsideTheTable) {
    launchWith(tableWith({{"Play", strings(60)}, {"Short", strings(13)}, {"Word", "plain"}}));
    ASSERT_NE(towerPositions, nullptr);
    EXPECT_EQ(towerPositions->size(), 3u);
    EXPECT_EQ(ZentMultiLanguageString("Play"), "text 13");
    // Thirteen strings have the indices 0 to 12, so language 13 is one past the end and gives an
    // empty text.
    EXPECT_EQ(ZentMultiLanguageString("Short"), "");
    EXPECT_EQ(ZentMultiLanguageString("Word"), "");
    EXPECT_EQ(ZentMultiLanguageString("Absent"), "");
}

TEST_F(LanguageTable, LookupRefreshesTheLanguageFromTheSettings) {
    launchWith(tableWith({{"Play", strings(60)}}));
    harness->settings().setBool("IsLocalAppLanguage", true);
    harness->settings().setInt("MyMultiLanguageID", 41);
    // The text is still that of 13 although "text 41" exists, while LanguageID is 41 once the call
    // returns.
    EXPECT_EQ(ZentMultiLanguageString("Play"), "text 13");
    EXPECT_EQ(LanguageID, 41);
    harness->settings().setBool("IsLocalAppLanguage", false);
    ZentMultiLanguageString("Play");
    EXPECT_EQ(LanguageID, 13);
}

TEST_F(LanguageTable, MissingOrCorruptTableLeavesAnEmptyTableAndTheLaunchGoesOn) {
    for (const std::string& text : {std::string(), std::string("<plist><dict><key>")}) {
        SCOPED_TRACE(text);
        // A new harness for each text, since the one before has already launched.
        harness = lumisette::test::makeGameHarness();
        launchWith(text);
        ASSERT_NE(towerPositions, nullptr);
        EXPECT_TRUE(towerPositions->isDictionary());
        EXPECT_EQ(towerPositions->size(), 0u);
        EXPECT_EQ(ZentMultiLanguageString("Play"), "");
        harness->stepFrames(2);
        EXPECT_EQ(harness->sceneName(), "SplashScreen");
        EXPECT_TRUE(harness->logged("MultiLanguage.plist"));
    }
}
