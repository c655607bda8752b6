// The appearance state: initial values, the three resets (what each clears and what it
// keeps), the dress-up hand-over and the make-up memory restore.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/AppGlobals.h"
#include "face/AppearanceState.h"

namespace {

// Every global a reset may touch, by name, so a case can say which ones it expects changed.
struct Global {
    // The identifier spelled as in the code. It keys the maps of expected changes, so a name
    // mistyped in a test matches no global and its comparison fails.
    std::string name;
    // Points at the live global, so reads see its current value and writes change what the resets
    // work on. The alternative held also decides how the sentinel is written and how the value is
    // turned into text.
    std::variant<int*, float*, std::string*> value;
};

// Takes name and address from the same token, so the two cannot drift apart when a global is
// renamed.
#define GLOBAL(g) \
    Global {      \
#g, &g    \
    }
// The list is built once, on first use, and holds addresses, so it stays valid while the values
// change. A global added here is filled, compared and checked for its start value in the tests
// below; one left out can be changed by a reset without any case noticing. It also includes
// globals that no reset case expects to change, such as makeup_BindiHue and counter, so that
// touching them fails a test.
const std::vector<Global>& resettable() {
    static const std::vector<Global> all = {
        GLOBAL(character_hair),
        GLOBAL(character_eyelance),
        GLOBAL(character_eyebro),
        GLOBAL(character_eyeshadow),
        GLOBAL(character_eyelash),
        GLOBAL(character_blushes),
        GLOBAL(character_lipstick),
        GLOBAL(character_earings),
        GLOBAL(character_tikka),
        GLOBAL(character_bindi),
        GLOBAL(character_necklace),
        GLOBAL(makeup_hairHue),
        GLOBAL(makeup_earingHue),
        GLOBAL(makeup_TikkoHue),
        GLOBAL(makeup_BindiHue),
        GLOBAL(makeup_necaleshHue),
        GLOBAL(makeup_dressHue),
        GLOBAL(makeup_shoesHue),
        GLOBAL(makeup_handobjectHue),
        GLOBAL(makeup_crownHue),
        GLOBAL(makeup_braceletHue),
        GLOBAL(dress_hairGlob),
        GLOBAL(dress_necklesGlob),
        GLOBAL(dress_earingGlob),
        GLOBAL(dress_dressGLob),
        GLOBAL(dress_bindiGlob),
        GLOBAL(dress_tikkaGlob),
        GLOBAL(dress_braceletGlob),
        GLOBAL(dress_crownGlob),
        GLOBAL(dress_hanobjectGlob),
        GLOBAL(thumbHair),
        GLOBAL(thumbNecklace),
        GLOBAL(thumbEaring),
        GLOBAL(thumbDress),
        GLOBAL(thumbBindi),
        GLOBAL(thumbTikko),
        GLOBAL(thumbHand_object),
        GLOBAL(subtag1),
        GLOBAL(subtag2),
        GLOBAL(subtag3),
        GLOBAL(subtag4),
        GLOBAL(subtag5),
        GLOBAL(subtag6),
        GLOBAL(subtag7),
        GLOBAL(subtag8),
        GLOBAL(subtag9),
        GLOBAL(subtag10),
        GLOBAL(subtag11),
        GLOBAL(maintag1),
        GLOBAL(maintag2),
        GLOBAL(maintag3),
        GLOBAL(maintag4),
        GLOBAL(maintag5),
        GLOBAL(maintag6),
        GLOBAL(maintag7),
        GLOBAL(maintag8),
        GLOBAL(maintag9),
        GLOBAL(maintag10),
        GLOBAL(maintag11),
        GLOBAL(counter),
        GLOBAL(counter1),
        GLOBAL(counter2),
        GLOBAL(counter3),
        GLOBAL(counter4),
        GLOBAL(counter5),
        GLOBAL(counter6),
        GLOBAL(counter7),
        GLOBAL(counter8),
        GLOBAL(counter9),
        GLOBAL(counter10),
        GLOBAL(counter11),
        GLOBAL(subcount),
        GLOBAL(whattomove),
        GLOBAL(getCPictool),
        GLOBAL(getToolTag),
        GLOBAL(getToolcount),
        GLOBAL(tapNone),
        GLOBAL(ccout),
        GLOBAL(subtoolName),
        GLOBAL(getCPictoolDress),
        GLOBAL(maintag),
        GLOBAL(dsubcount),
        GLOBAL(dccout),
        GLOBAL(dcoment),
    };
    return all;
}
#undef GLOBAL

// A value no initial value or reset produces.
void fillWithSentinels() {
    for (const Global& g : resettable()) {
        // The visitor gets a typed pointer, so one lambda serves all three alternatives: ints
        // become 77, floats 77.0f and strings "sentinel".
        std::visit(
            [](auto* v) {
                using T = std::remove_pointer_t<decltype(v)>;
                // The choice is made at compile time because T(77) would not compile for
                // std::string.
                if constexpr (std::is_same_v<T, std::string>)
                    *v = "sentinel";
                else
                    *v = T(77);
            },
            g.value);
    }
}

// Gives the three types one comparable form. Strings are quoted, so an empty one shows as two
// quote marks and the string "1" differs from the number 1. Floats go through std::to_string with
// six decimals, so 0.2f reads 0.200000.
std::string textOf(const Global& g) {
    return std::visit(
        [](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return "\"" + *v + "\"";
            else
                return std::to_string(*v);
        },
        g.value);
}

// Each global whose text differs from its sentinel, with its new value.
std::map<std::string, std::string> changedFromSentinels() {
    std::map<std::string, std::string> changed;
    for (const Global& g : resettable()) {
        const std::string text = textOf(g);
        // The three texts are what textOf yields for an untouched int, float and string. The test
        // is on value, not on writes: a global set back to 77 would count as unchanged, and one
        // the test assigned itself counts as changed.
        if (text != "77" && text != "77.000000" && text != "\"sentinel\"") changed[g.name] = text;
    }
    return changed;
}

// Gives all the names the same expected text, which must be in textOf's form: quoted for strings,
// six decimals for floats.
std::map<std::string, std::string> valued(const std::vector<std::string>& names,
                                          const std::string& text) {
    std::map<std::string, std::string> out;
    for (const auto& n : names) out[n] = text;
    return out;
}

std::map<std::string, std::string> merged(
    std::initializer_list<std::map<std::string, std::string>> parts) {
    std::map<std::string, std::string> out;
    // insert keeps the entry already present, so if a name occurred in two parts the earlier one
    // would win without notice. Keep the parts disjoint.
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// These eleven share one expected value wherever they are used: -1 at process start and after the
// Full and MainScreen resets, and the tested choice in the last restore test.
const std::vector<std::string> kCharacterChoices = {
    "character_hair",    "character_eyelance", "character_eyebro",   "character_eyeshadow",
    "character_eyelash", "character_blushes",  "character_lipstick", "character_earings",
    "character_tikka",   "character_bindi",    "character_necklace"};

// Runs first in its own process (ctest runs each test alone): the values at process start.
TEST(AppearanceState, StartsFromItsInitialValues) {
    // Lists the start values that are not a plain zero, plus some empty strings spelled out. A
    // global missing here is expected to be 0 or an empty string.
    std::map<std::string, std::string> expected = merged({
        valued(kCharacterChoices, "-1"),
        valued({"makeup_hairHue", "makeup_earingHue", "makeup_TikkoHue", "makeup_BindiHue",
                "makeup_necaleshHue", "makeup_dressHue", "makeup_shoesHue", "makeup_handobjectHue",
                "makeup_crownHue", "makeup_braceletHue"},
               std::to_string(0.2f)),
        valued({"subtag1", "subtag2", "subtag3", "subtag4", "subtag5", "subtag6", "subtag7",
                "subtag8", "subtag9", "subtag10", "subtag11", "counter", "subcount", "getCPictool",
                "getCPictoolDress", "dsubcount"},
               "1"),
        valued({"thumbHair", "thumbNecklace", "thumbEaring", "thumbDress", "thumbBindi",
                "thumbTikko", "thumbHand_object", "subtoolName"},
               "\"\""),
    });
    for (const Global& g : resettable()) {
        const auto it = expected.find(g.name);
        const bool isText = std::holds_alternative<std::string*>(g.value);
        // The fallback "0" fits ints only, since a zero float reads 0.000000. A float that starts
        // at zero therefore needs its own entry in the expected map.
        EXPECT_EQ(textOf(g), it != expected.end() ? it->second : isText ? "\"\"" : "0") << g.name;
    }
    // These four are not in the list above, which can hold only int, float and string pointers, so
    // they are checked by hand.
    EXPECT_TRUE(isnew1);
    EXPECT_TRUE(isnew2);
    EXPECT_EQ(soundCou, 0u);
    EXPECT_EQ(epoint, (engine::Vec2{0, 0}));
}

struct ResetCase {
    const char* name;
    void (*reset)();
    std::map<std::string, std::string> changed;  // everything else keeps its value
};

class Resets : public ::testing::TestWithParam<ResetCase> {};

// Comparing whole maps catches both directions: a listed global the reset forgets is missing from
// the result, and an unlisted one it touches appears as an extra entry. The fill must come first,
// since a global already holding its reset value could not show that it was written.
TEST_P(Resets, ChangeExactlyTheirGlobals) {
    fillWithSentinels();
    GetParam().reset();
    EXPECT_EQ(changedFromSentinels(), GetParam().changed);
}

// Formatted by the same call as in textOf, so the texts match exactly although 0.2f has no exact
// binary form.
const std::string kHue = std::to_string(0.2f);

// The resets overlap without one containing the other. Full zeroes subtag1 to subtag8 and keeps 9
// to 11, while MainScreen zeroes all eleven but keeps dress_bindiGlob, dress_tikkaGlob,
// makeup_TikkoHue and makeup_handobjectHue. LevelScreen clears just counter1 to counter11, not the
// unnumbered counter. The lambda at the end supplies the test name suffix, which googletest limits
// to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllThree, Resets,
    ::testing::Values(
        ResetCase{"Full", FullAppearanceReset,
                  merged({valued(kCharacterChoices, "-1"),
                          valued({"makeup_hairHue", "makeup_earingHue", "makeup_necaleshHue",
                                  "makeup_dressHue", "makeup_TikkoHue", "makeup_handobjectHue",
                                  "makeup_shoesHue", "makeup_crownHue", "makeup_braceletHue"},
                                 kHue),
                          valued({"dress_hairGlob", "dress_necklesGlob", "dress_earingGlob",
                                  "dress_dressGLob", "dress_bindiGlob", "dress_tikkaGlob",
                                  "dress_braceletGlob", "dress_crownGlob", "dress_hanobjectGlob",
                                  "subtag1", "subtag2", "subtag3", "subtag4", "subtag5", "subtag6",
                                  "subtag7", "subtag8"},
                                 "0")})},
        ResetCase{
            "MainScreen", MainScreenAppearanceReset,
            merged(
                {valued(kCharacterChoices, "-1"),
                 valued({"subtag1", "subtag2", "subtag3", "subtag4", "subtag5", "subtag6",
                         "subtag7", "subtag8", "subtag9", "subtag10", "subtag11", "dress_hairGlob",
                         "dress_crownGlob", "dress_dressGLob", "dress_earingGlob",
                         "dress_necklesGlob", "dress_braceletGlob", "dress_hanobjectGlob"},
                        "0"),
                 valued({"makeup_earingHue", "makeup_dressHue", "makeup_hairHue", "makeup_shoesHue",
                         "makeup_crownHue", "makeup_braceletHue", "makeup_necaleshHue"},
                        kHue)})},
        ResetCase{"LevelScreen", LevelScreenAppearanceReset,
                  valued({"counter1", "counter2", "counter3", "counter4", "counter5", "counter6",
                          "counter7", "counter8", "counter9", "counter10", "counter11"},
                         "0")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppearanceState, BindiColourSurvivesEveryReset) {
    // Differs from the start value 0.2, so a reset that restored the default would show.
    makeup_BindiHue = 4.5f;
    FullAppearanceReset();
    MainScreenAppearanceReset();
    LevelScreenAppearanceReset();
    EXPECT_FLOAT_EQ(makeup_BindiHue, 4.5f);
}

// For each piece picked, counterN receives a page number and subtagN the item: earring 3 gives
// counter8 = 4 and subtag8 = 3, necklace 11 gives counter11 = 6 and subtag11 = 11. The expected
// map also holds the four inputs, because the test itself moved them off their sentinels. The
// other dress_ globals are 77 here, thus not zero, and still must move nothing.
TEST(HandOver, DressUpJewelleryBecomesTheMakeUpMemoryOfItsPage) {
    fillWithSentinels();
    dress_earingGlob = 3;
    dress_tikkaGlob = 4;
    dress_bindiGlob = 0;  // nothing picked there: its memory stays
    dress_necklesGlob = 11;
    DressUpToMakeUpHandOver();
    EXPECT_EQ(changedFromSentinels(), (std::map<std::string, std::string>{
                                          {"dress_earingGlob", "3"},
                                          {"dress_tikkaGlob", "4"},
                                          {"dress_bindiGlob", "0"},
                                          {"dress_necklesGlob", "11"},
                                          {"counter8", "4"},
                                          {"subtag8", "3"},
                                          {"counter9", "5"},
                                          {"subtag9", "4"},
                                          {"counter11", "6"},
                                          {"subtag11", "11"},
                                      }));
}

TEST(HandOver, BindiGoesToPageFiveAndNothingElseMoves) {
    fillWithSentinels();
    // Zero means nothing picked, which silences the other three pieces and leaves bindi as the
    // sole source of changes.
    dress_earingGlob = dress_tikkaGlob = dress_necklesGlob = 0;
    dress_bindiGlob = 7;
    DressUpToMakeUpHandOver();
    EXPECT_EQ(counter10, 5);
    EXPECT_EQ(subtag10, 7);
    // One field from each of the other three categories, still at its sentinel.
    EXPECT_EQ(counter8, 77);
    EXPECT_EQ(subtag9, 77);
    EXPECT_EQ(subtag11, 77);
}

// Each choice from eyelance on equals its category number, so a restore that read a neighbouring
// category's choice would put the wrong item in subtagN. For example, eyelance 2 must give
// maintag2 = 1 and subtag2 = 2, and necklace 11 must give maintag11 = 0 and subtag11 = 11.
TEST(MemoryRestore, ChoicesAboveOneSetTheirSlotAndItem) {
    fillWithSentinels();
    character_hair = 5;  // hair has no restore entry
    character_eyelance = 2;
    character_eyebro = 3;
    character_eyeshadow = 4;
    character_eyelash = 5;
    character_blushes = 6;
    character_lipstick = 7;
    character_earings = 8;
    character_tikka = 9;
    character_bindi = 10;
    character_necklace = 11;
    RestoreMakeUpMemory();

    // Both arrays copy the values, so they have to be built after the restore. They start at
    // category 2, hence the k - 2 index below.
    const int slots[] = {maintag2, maintag3, maintag4, maintag5,  maintag6,
                         maintag7, maintag8, maintag9, maintag10, maintag11};
    const int items[] = {subtag2, subtag3, subtag4, subtag5,  subtag6,
                         subtag7, subtag8, subtag9, subtag10, subtag11};
    for (int k = 2; k <= 11; ++k) {
        EXPECT_EQ(slots[k - 2], k % 2 == 0 ? 1 : 0) << "category " << k;  // slot 1 on even k
        EXPECT_EQ(items[k - 2], k) << "category " << k;
    }
    // Hair was set to 5, well above the threshold, so these sentinels show that the category
    // itself is skipped and not that its choice was too low.
    EXPECT_EQ(subtag1, 77);
    EXPECT_EQ(maintag1, 77);
}

// Covers the boundary value 1 and also -1, which the Full and MainScreen resets leave in every
// choice, so a restore right after either of them leaves slots and items as they are.
TEST(MemoryRestore, ChoicesOfOneOrLessLeaveTheirCategoryAlone) {
    for (int choice : {1, 0, -1}) {
        // Refilled for each choice, so a change made in one round cannot hide in or leak into the
        // next.
        fillWithSentinels();
        for (int* c :
             {&character_hair, &character_eyelance, &character_eyebro, &character_eyeshadow,
              &character_eyelash, &character_blushes, &character_lipstick, &character_earings,
              &character_tikka, &character_bindi, &character_necklace}) {
            *c = choice;
        }
        RestoreMakeUpMemory();
        // Only the eleven choices written by the loop may differ from their sentinels; any slot or
        // item touched by the restore would be an extra entry.
        EXPECT_EQ(changedFromSentinels(), valued(kCharacterChoices, std::to_string(choice)))
            << "choice " << choice;
    }
}

}  // namespace
