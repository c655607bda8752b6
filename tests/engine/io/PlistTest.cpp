/*
 * Feeds property lists in XML and binary form to the engine's parser and checks the values,
 * defaults and refusals that come back. XML starts as text and goes through bytesOf; binary input
 * is built with libplist or laid out byte by byte. Tests that expect a refusal put a LogCapture
 * around the call, so the lines counted belong to that input alone. The last tests also send
 * values through the XML writer and parse them again.
 */
#include "io/Plist.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>

#include "LogCapture.h"
#include "TempDirectory.h"
#include "io/FileUtils.h"

using engine::parsePlist;
using engine::PlistValue;

namespace {

// Takes the length from the string, so a zero byte inside a std::string survives. A plain literal
// passed here would end at its first zero.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Shared by several tests: the size checks rely on its nine top-level keys, and the corrupt cases
// cut it in half. Adding a key means changing those counts.
const char* kEmitter = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>120</integer>
  <key>duration</key><real>-1</real>
  <key>speed</key><string>42.5</string>
  <key>textureFileName</key><string>spark (1).png</string>
  <key>blend</key><true/>
  <key>offset</key><integer>-7</integer>
  <key>names</key><array><string>zero</string><string>one</string></array>
  <key>nested</key><dict><key>inner</key><real>0.25</real></dict>
  <key>textureImageData</key><data>AAEC/w==</data>
</dict>
</plist>)";

TEST(Plist, ReadsEveryTypeWithTypedAccessorsAndDefaults) {
    const auto parsed = parsePlist(bytesOf(kEmitter));
    // An ASSERT, since dereferencing an empty optional on the next line would be undefined.
    ASSERT_TRUE(parsed.has_value());
    const PlistValue& root = *parsed;
    ASSERT_TRUE(root.isDictionary());
    EXPECT_EQ(root.size(), 9u);
    EXPECT_EQ(root.asDictionary().front().first, "maxParticles");  // file order kept

    EXPECT_EQ(root["maxParticles"].asInt(), 120);
    EXPECT_FLOAT_EQ(root["maxParticles"].asFloat(), 120.0f);
    EXPECT_FLOAT_EQ(root["duration"].asFloat(), -1.0f);
    EXPECT_FLOAT_EQ(root["speed"].asFloat(), 42.5f);  // numbers written as strings
    EXPECT_EQ(root["textureFileName"].asString(), "spark (1).png");
    EXPECT_TRUE(root["blend"].asBool());
    EXPECT_EQ(root["offset"].asInt(), -7);
    ASSERT_EQ(root["names"].asArray().size(), 2u);
    EXPECT_EQ(root["names"][1].asString(), "one");
    EXPECT_FLOAT_EQ(root["nested"]["inner"].asFloat(), 0.25f);
    // The base64 text AAEC/w== decodes to the four bytes 00 01 02 FF.
    EXPECT_EQ(root["textureImageData"].asData(), (PlistValue::Data{0, 1, 2, 255}));

    // Missing keys, wrong types and out-of-range indices read as the default.
    EXPECT_EQ(root.find("absent"), nullptr);
    EXPECT_FLOAT_EQ(root["absent"].asFloat(3.5f), 3.5f);
    EXPECT_EQ(root["names"].asString("fallback"), "fallback");
    // "names" has two entries, so index 7 gives a null value, and a null value reads as the empty
    // string.
    EXPECT_EQ(root["names"][7].asString(), "");
    // Unlike "42.5" above, this string is no number, so the caller's default comes back.
    EXPECT_EQ(root["textureFileName"].asInt(9), 9);
    // Looking up a key in an integer gives null instead of failing, so chained lookups need no
    // check at each step.
    EXPECT_TRUE(root["maxParticles"]["deeper"].isNull());
    EXPECT_TRUE(root["blend"].asArray().empty());
}

// A byte-order mark before an XML list (the language table, settings saved by some editors).
TEST(Plist, AByteOrderMarkBeforeAnXmlListIsAccepted) {
    const auto parsed = parsePlist(bytesOf(std::string("\xEF\xBB\xBF") + kEmitter));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->size(), 9u);
    EXPECT_EQ((*parsed)["names"][1].asString(), "one");
    EXPECT_FALSE(parsePlist(bytesOf("\xEF\xBB\xBF"), true)) << "a mark alone is no list";
}

TEST(Plist, ReadsBinaryPlistsAndFilesThroughFileUtils) {
    // Setting or appending an item hands it to its container, so the single plist_free of the
    // dictionary releases the whole tree.
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "Language", plist_new_string("Français"));
    plist_dict_set_item(dictionary, "Count", plist_new_uint(14));
    plist_dict_set_item(dictionary, "Titles", plist_new_array());
    // plist_dict_get_item lends the node; the dictionary still owns it, so it isn't freed here.
    plist_array_append_item(plist_dict_get_item(dictionary, "Titles"), plist_new_string("T"));
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(dictionary, &binary, &length);
    // The binary form is a buffer of its own, so the tree can go before the ASSERT that may leave
    // the test.
    plist_free(dictionary);
    ASSERT_NE(binary, nullptr);
    TempDirectory dir;
    dir.write("Multi Language.plist", std::vector<std::uint8_t>(binary, binary + length));
    std::free(binary);
    engine::FileUtils files;
    // The file is then asked for by its bare name and found through this search path.
    files.addSearchPath(dir.path());
    const auto parsed = engine::readPlist(files, "Multi Language.plist");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["Language"].asString(), "Français");
    EXPECT_EQ((*parsed)["Count"].asInt(), 14);
    EXPECT_EQ((*parsed)["Titles"][0].asString(), "T");

    // Starts after the successful read, so the count covers only the missing file.
    LogCapture log;
    EXPECT_FALSE(engine::readPlist(files, "missing.plist").has_value());
    EXPECT_EQ(log.count("missing.plist"), 1u);
}

TEST(Plist, CorruptInputGivesNulloptAndALogLine) {
    const std::string xml = kEmitter;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "particles, please"},
        {"truncated XML", xml.substr(0, xml.size() / 2)},
        {"unbalanced tags", "<plist><dict><key>a</key><array></dict></plist>"},
        {"scalar root", "<plist version=\"1.0\"><string>x</string></plist>"},
        {"binary header only", "bplist00"},
        {"binary garbage", std::string("bplist00\xff\xff\xff\x01\x02", 13)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A fresh capture for each case: a line logged for an earlier input can't satisfy the
        // check below.
        LogCapture log;
        EXPECT_FALSE(parsePlist(bytesOf(text)).has_value());
        EXPECT_GE(log.lines().size(), 1u);
    }
}

// The innermost array is empty, so depth 2 gives <array><array></array></array> and `depth` is
// exactly the number of array levels.
std::string nestedArrays(int depth) {
    std::string text = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
}

// The binary counterpart of nestedArrays. The root is already level one, so the loop starts at 1:
// a depth of 64 appends 63 children.
std::vector<std::uint8_t> binaryNestedArrays(int depth) {
    plist_t root = plist_new_array();
    plist_t inner = root;
    for (int i = 1; i < depth; ++i) {
        plist_t child = plist_new_array();
        plist_array_append_item(inner, child);
        // Only a borrowed pointer to the deepest array; each child belongs to its parent, and
        // freeing the root frees them all.
        inner = child;
    }
    char* binary = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &binary, &length);
    plist_free(root);
    // Copied into a vector so that libplist's malloc'ed buffer can be released before returning.
    std::vector<std::uint8_t> bytes(binary, binary + length);
    std::free(binary);
    return bytes;
}

// Conversion recurses once per level: a file nested 50,000 deep overflowed the stack.
TEST(Plist, NestingPastTheLimitIsRefusedWithAClearLine) {
    // The cases and the message below spell out 64, so a changed limit stops the test here, before
    // they fail in less obvious ways.
    ASSERT_EQ(engine::kMaxPlistDepth, 64);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"XML at the limit", bytesOf(nestedArrays(64)), true},
        {"XML one past it", bytesOf(nestedArrays(65)), false},
        {"XML 50,000 deep", bytesOf(nestedArrays(50000)), false},
        {"binary at the limit", binaryNestedArrays(64), true},
        {"binary one past it", binaryNestedArrays(65), false},
        {"binary 2,000 deep", binaryNestedArrays(2000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto parsed = parsePlist(c.bytes);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        // Exactly one line even at 50,000 levels: the refusal is reported once, not again at each
        // level on the way out.
        EXPECT_EQ(log.count("nested deeper than 64 levels"), c.accepted ? 0u : 1u);
    }
}

// Found by fuzzing: a string or key holding a zero byte made libplist's accessors fail an
// assertion and end the process, at launch for a settings file. Such a list is refused.
TEST(Plist, AStringOrKeyHoldingAZeroByteIsRefused) {
    // Ends inside an open <key>, so each case begins with the rest of the key's name.
    const std::string head = "<plist version=\"1.0\"><dict><key>";
    // The raw zeros come from std::string(1, '\0'), because a zero written in a literal would cut
    // the text short when it is appended.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"raw in a string",
         head + "k</key><string>a" + std::string(1, '\0') + "b</string></dict></plist>"},
        {"raw in a key", head + "k" + std::string(1, '\0') + "</key><true/></dict></plist>"},
        {"reference in a key", head + "k&#0;</key><true/></dict></plist>"},
        {"hex reference in a string", head + "k</key><string>&#x00;</string></dict></plist>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(parsePlist(bytesOf(text)).has_value());
        EXPECT_EQ(log.count("a string holds a zero byte"), 1u);
    }
    // The same text without the zero reads, and "&#10;" is an ordinary reference.
    const auto fine =
        parsePlist(bytesOf(head + "k&#10;</key><string>a&#48;</string></dict></plist>"));
    ASSERT_TRUE(fine.has_value());
    // "&#10;" is a newline and "&#48;" the digit 0, so the key is "k\n" and the value "a0". A
    // reference is refused for the character it stands for, not for a 0 among its digits.
    EXPECT_EQ((*fine)["k\n"].asString(), "a0");
}

// Found by fuzzing: a key named twice was kept twice, and the settings store then wrote the
// stale value back over the one the game had just set.
TEST(Plist, AKeyNamedTwiceKeepsItsLastValueAtItsFirstPlace) {
    // Binary: {a: 1, b: true, a: 2}, both "a" entries referring to one key object.
    const std::vector<std::uint8_t> bytes = {
        'b',  'p', 'l', 'i', 's', 't', '0', '0',  //
        0xD3, 1,   4,   1,   2,   5,   3,         // 0 at 8: dict of 3, keys 1 4 1, values 2 5 3
        0x51, 'a',                                // 1 at 15
        0x10, 1,                                  // 2 at 17
        0x10, 2,                                  // 3 at 19
        0x51, 'b',                                // 4 at 21
        0x09,                                     // 5 at 23: true
        8,    15,  17,  19,  21,  23,             // offset table at 24
        0,    0,   0,   0,   0,   0,   1,   1,    // trailer: offset and reference sizes
        0,    0,   0,   0,   0,   0,   0,   6,    // objects
        0,    0,   0,   0,   0,   0,   0,   0,    // top object
        0,    0,   0,   0,   0,   0,   0,   24};  // offset table
    // The entries read in order are a → object 2 (the number 1), b → object 5 (true), a → object 3
    // (the number 2). Three go in and two come out.
    const auto parsed = parsePlist(bytes);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->size(), 2u);
    // Index 0 checks the place: the later value 2 moves into the first "a" instead of following
    // "b".
    EXPECT_EQ(parsed->asDictionary()[0].first, "a");
    EXPECT_EQ((*parsed)["a"].asInt(), 2);
    PlistValue root = *parsed;
    // Must replace the one entry. If a second "a" with 2 still followed it, the last value would
    // win on reading back and give 2, not 3.
    root.set("a", PlistValue(3));
    EXPECT_EQ((*parsePlist(bytesOf(engine::toXmlPlist(root))))["a"].asInt(), 3);
}

TEST(Plist, XmlWriterRoundTripsNestedValues) {
    // Starts as a null value; the first set makes it a dictionary.
    PlistValue root;
    root.set("list",
             PlistValue(PlistValue::Array{PlistValue(1), PlistValue(2.5), PlistValue("x")}));
    root.set("flag", PlistValue(false));
    root.set("blob", PlistValue(PlistValue::Data{9, 8, 7}));
    const std::string xml = engine::toXmlPlist(root);
    const auto back = parsePlist(bytesOf(xml));
    ASSERT_TRUE(back.has_value());
    // Exact equality holds for the real number too, as 2.5 has an exact binary form.
    EXPECT_EQ((*back)["list"], root["list"]);
    EXPECT_EQ((*back)["flag"], root["flag"]);
    EXPECT_EQ((*back)["blob"], root["blob"]);
    // A scalar can't be the root of a list: the writer gives an empty string, just as the parser
    // refuses such a root.
    EXPECT_EQ(engine::toXmlPlist(PlistValue("scalar")), "");
}

}  // namespace
