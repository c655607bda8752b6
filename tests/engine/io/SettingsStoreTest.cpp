#include "io/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "TempDirectory.h"
#include "io/AtomicFile.h"

using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    ~SettingsStoreTest() override { engine::setAtomicWriteFaultHook({}); }
    std::string path() const { return dir.file("UserDefault.xml"); }
    TempDirectory dir;
};

TEST_F(SettingsStoreTest, AnyKeyAndValueTextRoundTripsThroughAFlush) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "value"},
        {"quotes \" and '", "\"double\" and 'single'"},
        {"line\nbreaks\r\n", "first\nsecond\r\nthird\n"},
        {"<&>", "</string><key>injected</key> &amp; &lt;"},
        {"emoji 😀", "Français 中文 हिन्दी 👗💄"},
        {"", "value of the empty key"},
        {"empty value", ""},
        {"tabs\tand  spaces ", "  leading and trailing  "},
        {"long", std::string(20000, 'x') + "end"},
        {"]]> cdata", "<![CDATA[ not really ]]>"},
        {"1000", "SpineDataFlag_1000"},
    };
    {
        SettingsStore store(path());
        for (const auto& [key, value] : cases) store.setString(key, value);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore reread(path());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reread.contains(key));
        EXPECT_EQ(reread.getString(key, "default"), value);
    }
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndConvertAcrossTypes) {
    {
        SettingsStore store(path());
        store.setBool("IsLocalAppLanguage", true);
        store.setInt("MyMultiLanguageID", 7);
        store.setInt("negative", -123456);
        store.setFloat("Scale_Ratio", 0.1f);
        store.setFloat("AdScaleRatio", 1.0f);
        store.setString("numeric text", "12");
        store.setBool("Ad_Gravity_Bottom", true);
        store.setBool("Ad_Gravity_Bottom", false);  // rewrite keeps the latest
        ASSERT_TRUE(store.flush());
    }
    SettingsStore store(path());
    EXPECT_TRUE(store.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 7);
    EXPECT_EQ(store.getInt("negative"), -123456);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.1f);  // exactly the float written
    EXPECT_EQ(store.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", true));

    EXPECT_EQ(store.getInt("IsLocalAppLanguage"), 1);
    EXPECT_EQ(store.getFloat("MyMultiLanguageID"), 7.0f);
    EXPECT_EQ(store.getString("MyMultiLanguageID"), "7");
    EXPECT_EQ(store.getString("IsLocalAppLanguage"), "true");
    EXPECT_EQ(store.getInt("numeric text"), 12);
    EXPECT_TRUE(store.getBool("MyMultiLanguageID"));
}

TEST_F(SettingsStoreTest, MissingKeysReadAsTheDefault) {
    SettingsStore store(path());  // no file yet
    EXPECT_FALSE(store.getBool("isObbLoaded"));
    EXPECT_TRUE(store.getBool("isObbLoaded", true));
    EXPECT_EQ(store.getInt("SpineResetData"), 0);
    EXPECT_EQ(store.getInt("SpineResetData", 1000), 1000);
    EXPECT_EQ(store.getFloat("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store.getString("1000"), "");
    EXPECT_EQ(store.getString("1000", "x"), "x");
    EXPECT_FALSE(store.contains("1000"));
    store.setString("text", "not a number");
    EXPECT_EQ(store.getInt("text", 5), 5);
}

TEST_F(SettingsStoreTest, ACrashBeforeTheRenameLeavesTheOldStoreIntact) {
    {
        SettingsStore store(path());
        store.setInt("SpineIndex", 1);
        store.setString("note", "before");
        ASSERT_TRUE(store.flush());
    }
    const std::string before = dir.read("UserDefault.xml");

    std::string abandoned;
    engine::setAtomicWriteFaultHook([&](const std::string& temp) {
        abandoned = temp;
        return false;
    });
    {
        LogCapture log;
        SettingsStore store(path());
        store.setInt("SpineIndex", 2);
        store.setString("note", std::string(5000, 'n'));
        EXPECT_FALSE(store.flush());
    }
    engine::setAtomicWriteFaultHook({});

    // The new contents reached the disk, but only in the temporary file.
    ASSERT_FALSE(abandoned.empty());
    EXPECT_TRUE(std::filesystem::exists(abandoned));
    EXPECT_EQ(dir.read("UserDefault.xml"), before);
    SettingsStore survivor(path());
    EXPECT_EQ(survivor.getInt("SpineIndex"), 1);
    EXPECT_EQ(survivor.getString("note"), "before");

    // The next flush works despite the leftover temporary file.
    survivor.setInt("SpineIndex", 3);
    ASSERT_TRUE(survivor.flush());
    EXPECT_EQ(SettingsStore(path()).getInt("SpineIndex"), 3);
}

TEST_F(SettingsStoreTest, ACorruptStoreReadsAsEmptyAndTheNextFlushRepairsIt) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x01\x02 not a plist"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><int"},
        {"array root", "<plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"empty file", ""},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        dir.write("UserDefault.xml", contents);
        LogCapture log;
        SettingsStore store(path());
        EXPECT_EQ(log.count("SettingsStore"), 1u);
        EXPECT_EQ(store.getInt("SpineResetData", -1), -1);
        store.setInt("SpineResetData", 1000);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(path()).getInt("SpineResetData"), 1000);
    }
}

TEST_F(SettingsStoreTest, ValuesOfUnknownTypesReadAsTheDefaultWithALogLine) {
    dir.write("UserDefault.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>when</key><date>2020-01-01T00:00:00Z</date>
  <key>list</key><array><integer>1</integer></array>
  <key>kept</key><integer>4</integer>
</dict></plist>)");
    LogCapture log;
    SettingsStore store(path());
    EXPECT_EQ(store.getInt("when", 8), 8);
    EXPECT_EQ(store.getString("list", "d"), "d");
    EXPECT_EQ(store.getInt("kept"), 4);
    EXPECT_EQ(log.count("when"), 1u);
    EXPECT_EQ(log.count("list"), 1u);
}

TEST_F(SettingsStoreTest, ObserversSeeEverySetAndEveryFileWritten) {
    SettingsStore store(path());
    std::vector<std::pair<std::string, std::string>> sets;
    std::vector<std::string> files;
    store.setWriteObserver(
        [&](const std::string& k, const std::string& v) { sets.emplace_back(k, v); });
    store.setFileObserver([&](const std::string& p) { files.push_back(p); });
    store.setFloat("Scale_Ratio", 1.0f);
    store.setFloat("ratio", 0.1f);
    store.setBool("IsAppOpenFirsTime_Spine", false);
    store.setInt("SpineIndex", 1);
    store.setString("k", "v w");
    EXPECT_TRUE(files.empty());
    ASSERT_TRUE(store.flush());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Scale_Ratio", "1"},
        {"ratio", "0.1"},
        {"IsAppOpenFirsTime_Spine", "false"},
        {"SpineIndex", "1"},
        {"k", "v w"}};
    EXPECT_EQ(sets, expected);
    EXPECT_EQ(files, std::vector<std::string>{path()});
}

}  // namespace
