/*
 * Drives the callbacks the host makes into the game and checks the globals, log lines and host
 * calls they leave behind. Most tests enter through the session's hostCallback with a method name
 * and text arguments; two call AndroidJNI directly, to pass one chosen string or to post from a
 * second thread. The fixture launches the game first, so a scene is already running in its tests.
 * bridgeLog() moves a shared cursor, so a test may call it once just to discard old lines before
 * comparing fresh ones.
 */
#include <gtest/gtest.h>

#include <thread>

#include "GameTestSupport.h"
#include "app/AppGlobals.h"
#include "platform/AndroidJNI.h"
#include "platform/BridgeGlobals.h"
#include "platform/EngineThread.h"
#include "platform/HostClasses.h"
#include "scene/Director.h"

using lumisette::test::Harness;
using lumisette::test::testHost;
using Strings = std::vector<std::string>;

namespace {

class Callbacks : public testing::Test {
protected:
    // False means the callback was refused: an unknown name, or an argument that does not parse,
    // such as "maybe" for a flag or "five" for a rate.
    bool host(const std::string& name, const Strings& args = {}) {
        return h->session().hostCallback(name, args);
    }
    /// The texts logged under the callbacks' tag since the last call.
    Strings bridgeLog() {
        Strings texts;
        // Starting at the cursor returns a line once; lines under other tags are dropped here and
        // passed over for good.
        for (std::size_t i = seen; i < h->logs().size(); ++i) {
            if (h->logs()[i].tag == "AndroidJNI") texts.push_back(h->logs()[i].text);
        }
        seen = h->logs().size();
        return texts;
    }

    std::unique_ptr<Harness> h = lumisette::test::makeGameHarness({.launch = true});
    // Must stay below h: members are initialised in declaration order and this one reads h. It
    // also skips what the launch logged.
    std::size_t seen = h->logs().size();
};

}  // namespace

TEST_F(Callbacks, ExtrasOverwriteOnlyTheRatesThatArePresent) {
    ASSERT_TRUE(host("getMoreAppExtras", {"5"}));
    EXPECT_EQ(MoreAppExtras, std::vector<int32_t>{5});
    EXPECT_EQ(MoreInterstitialDisplayRate, 5);
    EXPECT_EQ(MoreInterstitialRefreshRate, 3);
    EXPECT_EQ(MoreBTNRefreshRate, 3);
    EXPECT_EQ(bridgeLog(), (Strings{"MoreAppExtras : 5", "img Path 2", "img Path over"}));

    ASSERT_TRUE(host("getMoreAppExtras", {"7", "8", "9", "10"}));
    // Two values after four: the first two rates become 1 and 2, the third keeps the 9 from the
    // call before, and the list is replaced whole.
    ASSERT_TRUE(host("getMoreAppExtras", {"1", "2"}));
    EXPECT_EQ(MoreAppExtras, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(MoreInterstitialDisplayRate, 1);
    EXPECT_EQ(MoreInterstitialRefreshRate, 2);
    EXPECT_EQ(MoreBTNRefreshRate, 9);

    // No arguments empties the list but leaves the rates alone, so the display rate is still 1.
    ASSERT_TRUE(host("getMoreAppExtras"));
    EXPECT_TRUE(MoreAppExtras.empty());
    EXPECT_EQ(MoreInterstitialDisplayRate, 1);
}

TEST_F(Callbacks, ImagePathListsAreReplacedNotExtended) {
    ASSERT_TRUE(host("getMoreAppImgPath", {"p1", "p2", "--", "u1", "u2"}));
    // The "--" argument divides paths from urls. This call has fewer paths and more urls than the
    // one before, so a leftover entry in either list would show.
    ASSERT_TRUE(host("getMoreAppImgPath", {"q1", "--", "v1", "v2", "v3"}));
    EXPECT_EQ(MoreAppImgPath, Strings{"q1"});
    EXPECT_EQ(MoreAppImgUrl, (Strings{"v1", "v2", "v3"}));
    bridgeLog();
    ASSERT_TRUE(host("getMoreAppImgPath", {"a", "--", "b"}));
    EXPECT_EQ(bridgeLog(), (Strings{"img Path", "MoreAppImgPath : a", "img Path 1",
                                    "MoreAppImgPath : b", "img Path over"}));
    ASSERT_TRUE(host("getMoreAppImgPath", {"--"}));
    EXPECT_TRUE(MoreAppImgPath.empty());
    EXPECT_TRUE(MoreAppImgUrl.empty());
}

TEST_F(Callbacks, ButtonImageListsAndTheirLog) {
    ASSERT_TRUE(host("getMoreAppBtnImgPath", {"p1", "p2", "--", "u1"}));
    ASSERT_TRUE(host("getMoreAppBtnImgPath", {"p3", "--", "u2"}));
    EXPECT_EQ(MoreAppBTNImgPath, Strings{"p3"});
    EXPECT_EQ(MoreAppBTNImgUrl, Strings{"u2"});
    bridgeLog();
    ASSERT_TRUE(host("getMoreAppBtnImgPath", {"a", "--", "b"}));
    EXPECT_EQ(bridgeLog(), (Strings{"MoreAppBTNImgPath : a", "MoreAppBTNImgUrl : b", "img Path 2",
                                    "img Path over"}));
}

TEST_F(Callbacks, MorePathIsKeptEvenWhenTheFileIsMissing) {
    ASSERT_TRUE(host("getMorePath", {"/nonexistent/more.png"}));
    EXPECT_EQ(MoreAppPath, "/nonexistent/more.png");
    EXPECT_EQ(bridgeLog(), (Strings{"MoreAppBTNImgPath : /nonexistent/more.png", "img Path 1"}));
    h->stepFrames(5);
    EXPECT_EQ(h->sceneName(), "SplashScreen");
}

TEST_F(Callbacks, FlagsFollowTheHost) {
    ASSERT_TRUE(host("isMoreAppShowFromService", {"true"}));
    ASSERT_TRUE(host("isshowFullAdAtLevelScreenFromService", {"1"}));
    ASSERT_TRUE(host("FullAdClosedCallback", {"true"}));
    EXPECT_TRUE(isMoreAppShowFromService);
    EXPECT_TRUE(isshowFullAdAtLevelScreenFromService);
    EXPECT_TRUE(FullAdClosed);
    ASSERT_TRUE(host("isMoreAppShowFromService", {"false"}));
    EXPECT_FALSE(isMoreAppShowFromService);
    // A refused value leaves the flag as the last accepted call set it.
    EXPECT_FALSE(host("isMoreAppShowFromService", {"maybe"}));
    EXPECT_FALSE(isMoreAppShowFromService);
    EXPECT_FALSE(host("NoSuchCallback"));
    EXPECT_FALSE(host("getMoreAppExtras", {"five"}));
}

TEST_F(Callbacks, ViewScaleParsesADecimalIntegerAndOtherwiseCountsZero) {
    struct Case {
        const char* text;
        int n;
    };
    // Leading blanks and trailing text are tolerated, as in " 12" and "7px"; a number too large
    // for a 32-bit int counts as 0 and is not clamped.
    const Case cases[] = {{"99", 99},  {"abc", 0}, {"", 0},           {"-5", -5},
                          {" 12", 12}, {"7px", 7}, {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Reset for each case, so a true value below comes from this call.
        IsScaleWithAnimation = false;
        AndroidJNI::ScaleMyView(c.text);
        EXPECT_TRUE(IsScaleWithAnimation);
        // The scale is the parsed number plus one: "99" gives 100, "-5" gives -4 and unreadable
        // text gives 1.
        EXPECT_FLOAT_EQ(ScalePixels, float(c.n) + 1.0f);
        EXPECT_EQ(bridgeLog(), Strings{std::to_string(c.n) + " View Scale"});
    }
    // A scene is running: the host is not told to remove its task bar.
    for (const std::string& method : testHost().methods()) {
        EXPECT_NE(method, "taskbarRemoveCallback");
    }
}

TEST(CallbacksBeforeAnyScene, ViewScaleAsksTheHostToRemoveItsTaskBar) {
    auto h = lumisette::test::makeGameHarness();
    ASSERT_EQ(engine::Director::shared().runningScene(), nullptr);
    ASSERT_TRUE(h->session().hostCallback("ScaleMyView", {"99"}));
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    ASSERT_EQ(testHost().calls().size(), 1u);
    EXPECT_EQ(testHost().calls()[0],
              (lumisette::HostCall{
                  lumisette::hostclass::AndroidJNI, "taskbarRemoveCallback", "()V", {}}));
    // The host may lack the method; nothing else happens.
    testHost().setMissing("taskbarRemoveCallback");
    ASSERT_TRUE(h->session().hostCallback("ScaleMyView", {"x"}));
    EXPECT_FLOAT_EQ(ScalePixels, 1.0f);
    EXPECT_TRUE(h->launch());
}

TEST_F(Callbacks, PauseAndResumeViewLeaveTheSoundAlone) {
    // Drops the sounds of the launch, so the empty list below speaks for pause and resume alone.
    h->audio().clearRecords();
    ASSERT_TRUE(host("PauseView"));
    EXPECT_TRUE(engine::Director::shared().isPaused());
    ASSERT_TRUE(host("ResumeView"));
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_TRUE(h->audio().records().empty());
    ASSERT_TRUE(host("InternetTrueCallback"));
    ASSERT_TRUE(host("InternetFalseCallback"));
    ASSERT_TRUE(host("SignInSuccessfully"));
    ASSERT_TRUE(host("SignOutSuccessfully"));
    // The two sign-in callbacks are accepted but log nothing under this tag, and neither do pause
    // and resume.
    EXPECT_EQ(bridgeLog(), (Strings{"Internet True Callback", "Internet False Callback"}));
}

TEST_F(Callbacks, CallbacksFromAnotherThreadWaitForTheNextFrame) {
    std::thread other(
        [] { lumisette::runOnEngine([] { AndroidJNI::getMorePath("/from/thread.png"); }); });
    // Joining first proves the work was already posted, so the empty path below means it is
    // queued, not that the thread was slow.
    other.join();
    EXPECT_EQ(MoreAppPath, "");
    h->stepFrames(1);
    EXPECT_EQ(MoreAppPath, "/from/thread.png");
}
