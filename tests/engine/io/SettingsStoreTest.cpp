/*
 * Exercises a key-value settings store kept in a property list file, mostly by writing through one
 * store object and reading through a fresh one on the same path, so that what is checked has
 * passed through the disk. The file is either produced by flush or planted byte for byte before a
 * store is constructed. Damage is detected and logged during construction, so a log capture has to
 * be opened before the store it watches. The tests for damaged files check together what the store
 * still reads, what is kept beside it and what the next flush leaves.
 */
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
    // The hook is set through a free function and outlives a test that stops at a failed ASSERT,
    // where it would still refer to that test's dead locals, so the fixture clears it.
    ~SettingsStoreTest() override { engine::setAtomicWriteFaultHook({}); }
    std::string path() const { return dir.file("UserDefault.xml"); }
    TempDirectory dir;
};

TEST_F(SettingsStoreTest, AnyKeyAndValueTextRoundTripsThroughAFlush) {
    // XML parsers turn a literal CR LF into LF, so the "\r\n" cases catch a carriage return
    // written unescaped. The value holding "</string><key>" would end its own element if written
    // raw.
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
        // "default" is not among the values, so a lost entry cannot pass for the stored empty
        // string.
        EXPECT_EQ(reread.getString(key, "default"), value);
    }
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndConvertAcrossTypes) {
    {
        SettingsStore store(path());
        store.setBool("IsLocalAppLanguage", true);
        store.setInt("MyMultiLanguageID", 7);
        store.setInt("negative", -123456);
        // 0.1f has no exact binary form, so the stored text needs enough digits to parse back to
        // the same float.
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
    // The default is the opposite of the stored false, so a lost key would fail here.
    EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", true));

    // From here on values are read as another type than they were set with, after a reload: true
    // reads as 1 or "true", 7 as 7.0f, "7" or true, and the text "12" as 12.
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
    // A value that is present but does not convert is treated as missing: the caller's 5 comes
    // back, not 0.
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
    // The hook is given the temporary file's path once that file is written; returning false
    // abandons the flush before the rename, as a crash at that moment would.
    engine::setAtomicWriteFaultHook([&](const std::string& temp) {
        abandoned = temp;
        return false;
    });
    {
        LogCapture log;
        SettingsStore store(path());
        store.setInt("SpineIndex", 2);
        // The new text is far longer than the old, so even a partial overwrite would show in the
        // byte comparison below.
        store.setString("note", std::string(5000, 'n'));
        EXPECT_FALSE(store.flush());
    }
    // Left in place, the hook would also make the survivor's flush fail.
    engine::setAtomicWriteFaultHook({});

    // The new contents reached the disk, but only in the temporary file.
    ASSERT_FALSE(abandoned.empty());
    // This has to come before the survivor is constructed, since constructing a store on this path
    // removes the leftover.
    EXPECT_TRUE(std::filesystem::exists(abandoned));
    EXPECT_EQ(dir.read("UserDefault.xml"), before);
    SettingsStore survivor(path());
    EXPECT_EQ(survivor.getInt("SpineIndex"), 1);
    EXPECT_EQ(survivor.getString("note"), "before");
    // The next launch removes what the killed write left (each write has a name of its own,
    // so nothing else would ever remove it).
    EXPECT_FALSE(std::filesystem::exists(abandoned));

    // The next flush works.
    survivor.setInt("SpineIndex", 3);
    ASSERT_TRUE(survivor.flush());
    // Read through a new store, because the survivor would answer 3 from memory even if nothing
    // had reached the file.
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
        // Replaces the file repaired by the previous round, so each case starts from damage again.
        dir.write("UserDefault.xml", contents);
        LogCapture log;
        SettingsStore store(path());
        // A file of zero bytes counts as damaged too and is logged once like the others.
        EXPECT_EQ(log.count("SettingsStore"), 1u);
        EXPECT_EQ(store.getInt("SpineResetData", -1), -1);
        store.setInt("SpineResetData", 1000);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(path()).getInt("SpineResetData"), 1000);
    }
}

// Files next to the store named "<name>.corrupt-<time>", with their contents.
std::vector<std::pair<std::string, std::string>> keptAside(const TempDirectory& dir,
                                                           const std::string& name) {
    std::vector<std::pair<std::string, std::string>> kept;
    // Only the top level is listed, so a copy placed beside a link's target instead of beside the
    // link would not be found. The order of entries is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(name + ".corrupt-")) kept.emplace_back(file, dir.read(file));
    }
    return kept;
}

// The result is well formed, with depth as its only oddity: depth 2 gives
// "<array><array></array></array>" as the value of "deep". It has no MyMultiLanguageID, so the
// case using it expects 0.
std::string nestedSettings(int depth) {
    std::string text =
        "<plist version=\"1.0\"><dict><key>IsLocalAppLanguage</key><true/>"
        "<key>deep</key>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</dict></plist>";
}

// The first write used to replace a damaged file with no copy kept, although a truncated file
// still held the player's language choice.
TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideBeforeAnyWriteAndItsReadableEntriesKept) {
    // The order of entries matters, because the cases cut this text at markers found in it: the
    // language must stand before the list and Scale_Ratio. If an edit removes a marker, find
    // returns npos and substr takes the whole, undamaged text.
    const std::string sound = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>IsLocalAppLanguage</key>
	<true/>
	<key>MyMultiLanguageID</key>
	<integer>41</integer>
	<key>list</key>
	<array><string>a</string><dict><key>x</key><real>0.5</real></dict></array>
	<key>Scale_Ratio</key>
	<real>1</real>
</dict>
</plist>
)";
    struct Case {
        const char* name;
        std::string contents;
        int language;  // MyMultiLanguageID read back; 0 when nothing could be kept
    };
    // In the oversized case the filler alone is kMaxSettingsBytes long, so the file exceeds the
    // limit. It expects 0 although 41 stands near its start: nothing is salvaged from a file that
    // large.
    const Case cases[] = {
        {"truncated in the last value", sound.substr(0, sound.find("<real>1")), 41},
        {"truncated inside the array", sound.substr(0, sound.find("<real>0.5")), 41},
        {"truncated after the first entry", sound.substr(0, sound.find("<key>MyMulti")), 0},
        {"overwritten after the language", sound.substr(0, sound.find("<key>list")) + "\x01\x02zz",
         41},
        {"nested 50,000 deep", nestedSettings(50000), 0},
        {"garbage", "\x01\x02 not a plist", 0},
        {"larger than 1 MiB",
         sound.substr(0, sound.find("</dict>")) + "<key>big</key><string>" +
             std::string(SettingsStore::kMaxSettingsBytes, 'x') + "</string></dict></plist>",
         0},
    };
    // Each as a file, and as a link to a file elsewhere (as a dotfile manager makes): the
    // copy kept holds the damaged bytes themselves, not a second link to what the flush
    // then replaces.
    for (const bool linked : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (linked ? ", behind a link" : ""));
            std::filesystem::remove_all(dir.file("dotfiles"));
            // Removes a link itself, not its target. A link left from the previous round would
            // make create_symlink fail, or send a plain write to the linked file.
            std::filesystem::remove(path());
            // Copies from earlier rounds would spoil the count of exactly one below. The list is
            // complete before the first removal, so deleting does not disturb the directory scan.
            for (const auto& [file, contents] : keptAside(dir, "UserDefault.xml"))
                std::filesystem::remove(dir.file(file));
            if (linked) {
                dir.write("dotfiles/UserDefault.xml", c.contents);
                std::filesystem::create_symlink(dir.file("dotfiles/UserDefault.xml"), path());
            } else {
                dir.write("UserDefault.xml", c.contents);
            }
            LogCapture log;
            SettingsStore store(path());
            EXPECT_EQ(log.count("kept as " + path() + ".corrupt-"), 1u);
            const auto kept = keptAside(dir, "UserDefault.xml");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0].second, c.contents);  // whole, before anything was written
            EXPECT_FALSE(std::filesystem::is_symlink(dir.file(kept[0].first)));
            EXPECT_EQ(store.getInt("MyMultiLanguageID"), c.language);
            store.setInt("SpineResetData", 1000);
            ASSERT_TRUE(store.flush());
            // The flush has to write to the link's target; a rename onto the link's own path would
            // leave a plain file there.
            EXPECT_EQ(std::filesystem::is_symlink(path()), linked);
            const SettingsStore reread(path());
            EXPECT_EQ(reread.getInt("SpineResetData"), 1000);
            EXPECT_EQ(reread.getInt("MyMultiLanguageID"), c.language);
            EXPECT_EQ(keptAside(dir, "UserDefault.xml").size(), 1u);  // a sound file stays put
            EXPECT_EQ(keptAside(dir, "UserDefault.xml")[0].second, c.contents);
        }
    }
}

// Editors on some systems start a UTF-8 file with a byte-order mark; the settings are sound.
TEST_F(SettingsStoreTest, AByteOrderMarkBeforeTheSettingsIsAccepted) {
    dir.write(
        "UserDefault.xml",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>MyMultiLanguageID</key><integer>4</integer></dict></plist>\n");
    LogCapture log;
    const SettingsStore store(path());
    EXPECT_EQ(store.getInt("MyMultiLanguageID"), 4);
    EXPECT_TRUE(keptAside(dir, "UserDefault.xml").empty());
    EXPECT_EQ(log.count("unreadable"), 0u);
}

// Python's plistlib (and so the host's side) rejected the file once one string held
// ill-formed UTF-8.
TEST_F(SettingsStoreTest, StringsAreStoredAsValidUtf8) {
    const std::string fffd = "\xEF\xBF\xBD";
    // A cut-off but so far valid sequence becomes one replacement (F0 9F 98 gives one), while
    // bytes that cannot form a sequence are replaced singly: A0 may not follow ED, so ED A0 80
    // gives three. A hex escape takes in every hex digit after it, so the character following one
    // must not be 0-9 or a-f.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ok é 中 😀", "ok é 中 😀"},
        {"stray \x80 byte", "stray " + fffd + " byte"},
        {"cut \xC3", "cut " + fffd},
        {"\xC3( lead without its follower", fffd + "( lead without its follower"},
        {"overlong \xC0\xAF", "overlong " + fffd + fffd},
        {"surrogate \xED\xA0\x80", "surrogate " + fffd + fffd + fffd},
        {"past U+10FFFF \xF4\x90\x80\x80", "past U+10FFFF " + fffd + fffd + fffd + fffd},
        {"cut four \xF0\x9F\x98", "cut four " + fffd},
        {"\xFF\xFE", fffd + fffd},
    };
    {
        SettingsStore store(path());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            store.setString("value " + std::to_string(i), cases[i].first);
            store.setBool("key " + cases[i].first, true);
            // Read before the flush: the replacement is made when the value is set, not when the
            // file is written.
            EXPECT_EQ(store.getString("value " + std::to_string(i)), cases[i].second);
        }
        ASSERT_TRUE(store.flush());
    }
    const SettingsStore reread(path());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reread.getString("value " + std::to_string(i)), cases[i].second);
        // Keys are repaired like values, so the entry set under the raw key is found under its
        // repaired form.
        EXPECT_TRUE(reread.getBool("key " + cases[i].second));
    }
    // The byte FF occurs nowhere in valid UTF-8, so finding one would prove that raw text got
    // through.
    EXPECT_EQ(dir.read("UserDefault.xml").find('\xFF'), std::string::npos);

    // A file written by someone else with raw bytes reads, and is written back, as valid text.
    dir.write("UserDefault.xml",
              "<plist><dict><key>name\xFF</key><string>a\xC3z</string>"
              "</dict></plist>");
    SettingsStore foreign(path());
    EXPECT_EQ(foreign.getString("name" + fffd), "a" + fffd + "z");
    // No value was set on this store, yet the flush must still rewrite the file with the repaired
    // text. The replacement's bytes are EF BF BD, so a C3 found afterwards could only be the
    // foreign one.
    ASSERT_TRUE(foreign.flush());
    EXPECT_EQ(dir.read("UserDefault.xml").find('\xC3'), std::string::npos);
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
    // The entry after the two unsupported ones still loads, so they do not end the reading.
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
    // Sets are reported at once, but the file observer stays silent until a flush writes.
    EXPECT_TRUE(files.empty());
    ASSERT_TRUE(store.flush());
    // Values arrive as text in the order they were set, floats in short form: 1.0f as "1" and 0.1f
    // as "0.1".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Scale_Ratio", "1"},
        {"ratio", "0.1"},
        {"IsAppOpenFirsTime_Spine", "false"},
        {"SpineIndex", "1"},
        {"k", "v w"}};
    EXPECT_EQ(sets, expected);
    // One flush reports one file, under the store's own path and not the temporary name.
    EXPECT_EQ(files, std::vector<std::string>{path()});
}

}  // namespace
