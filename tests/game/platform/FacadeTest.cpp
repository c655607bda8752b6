/*
 * Checks that the static demoClass and GoogleAnalytics functions turn into the right calls on the
 * host object. The fixture installs a recording test host before each test and removes it
 * afterwards; a test then calls an operation and compares the recorded class, method, signature
 * and arguments. Screens are recorded in a list of their own, apart from the method calls. The
 * later tests cover the other paths: operations that never reach the host, answers handed back
 * from it, methods it lacks, and no host at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.h"
#include "platform/GoogleAnalytics.h"
#include "platform/Host.h"
#include "platform/HostClasses.h"
#include "platform/demoClass.h"

using lumisette::HostCall;
using lumisette::test::testHost;
namespace hostclass = lumisette::hostclass;

namespace {

class Facade : public testing::Test {
protected:
    void SetUp() override {
        // The test host is shared between tests, so calls recorded by an earlier one must go
        // before it is installed.
        testHost().clear();
        lumisette::setHost(&testHost());
    }
    // Detaches the shared host, so nothing after the test can record into it through the facade.
    void TearDown() override { lumisette::setHost(nullptr); }
};

}  // namespace

TEST_F(Facade, EachOperationCallsItsHostMethodOnce) {
    struct Case {
        const char* name;
        // A common type for plain functions and for lambdas, which supply the arguments an
        // operation needs.
        std::function<void()> op;
        HostCall expected;
    };
    // Signatures are in JNI form: "()V" takes nothing and returns nothing, "()Z" returns a
    // boolean, "(Ljava/lang/String;)F" takes a string and returns a float. The argument list must
    // match the signature in order and type; submitScore(42, "board") therefore expects the board
    // first and the score second, the reverse of the C++ call.
    const Case cases[] = {
        {"ShowMore",
         demoClass::ZentPromotion_ShowMoreButton,
         {hostclass::MainActivity, "showMore", "()V", {}}},
        {"HideMore",
         demoClass::ZentPromotion_HideMoreButton,
         {hostclass::MainActivity, "hideMore", "()V", {}}},
        {"HomeTrue",
         [] { demoClass::ZentPromotion_ShowHomeScreenPopup(true); },
         {hostclass::MainActivity, "mainScreenTrue", "()V", {}}},
        {"HomeFalse",
         [] { demoClass::ZentPromotion_ShowHomeScreenPopup(false); },
         {hostclass::MainActivity, "mainScreenFalse", "()V", {}}},
        {"FullAd",
         demoClass::ShowFullScreenAd,
         {hostclass::ZentActivity, "showInterstitialAd", "()V", {}}},
        {"MoreClick",
         [] { demoClass::MoreAppBTNOnClickListener(true); },
         {hostclass::MainActivity, "MoreAppBTNOnClickListenerF", "()V", {}}},
        {"Exit", demoClass::getInstance, {hostclass::MainActivity, "getInstance", "()V", {}}},
        {"TouchOn",
         [] { demoClass::setMultiTouchOn(true); },
         {hostclass::GLSurfaceView, "multitouchon", "()V", {}}},
        {"TouchOff",
         [] { demoClass::setMultiTouchOn(false); },
         {hostclass::GLSurfaceView, "multitouchoff", "()V", {}}},
        {"Internet",
         demoClass::CheckInternetConnection,
         {hostclass::ZentActivity, "isInternetAvailable", "()V", {}}},
        {"Banner", demoClass::Show_Banner, {hostclass::MainActivity, "adshow", "()V", {}}},
        {"NoBanner", demoClass::Hide_Banner, {hostclass::MainActivity, "adhide", "()V", {}}},
        {"Rect", demoClass::Show_Small_Ad, {hostclass::ZentActivity, "showRectAd", "()V", {}}},
        {"NoRect", demoClass::Hide_Small_Ad, {hostclass::ZentActivity, "hideRectAd", "()V", {}}},
        {"Rate", demoClass::rateThisApp, {hostclass::AndroidJNI, "rateThisApp", "()V", {}}},
        {"Version",
         [] { demoClass::isNewVersionOfAppInstalled(); },
         {hostclass::MainActivity, "CheckInstalledAppVersion", "()Z", {}}},
        {"Duration",
         [] { demoClass::GetSoundDuration("AMAZING .mp3"); },
         {hostclass::MediaManager,
          "getTotalDuration",
          "(Ljava/lang/String;)F",
          {std::string("AMAZING .mp3")}}},
        {"SignIn", demoClass::signIn, {hostclass::MainActivity, "signin", "()V", {}}},
        {"SignOut", demoClass::signOut, {hostclass::MainActivity, "signout", "()V", {}}},
        {"Score",
         [] { demoClass::submitScore(42, "board"); },
         {hostclass::MainActivity,
          "submitScore",
          "(Ljava/lang/String;I)V",
          {std::string("board"), std::int32_t{42}}}},
        {"Board",
         [] { demoClass::showLeaderboard("board"); },
         {hostclass::MainActivity,
          "showLeaderboard",
          "(Ljava/lang/String;)V",
          {std::string("board")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing inside the loop makes the count below belong to this operation alone.
        testHost().clear();
        c.op();
        // Fatal on purpose: the next line indexes the first call, which must exist. A failure here
        // also ends the cases that follow.
        ASSERT_EQ(testHost().calls().size(), 1u);
        EXPECT_EQ(testHost().calls()[0], c.expected);
    }
}

TEST_F(Facade, OperationsWithoutAHostMethodCallNothing) {
    demoClass::LoadZentPromotion();
    demoClass::Initialize_AdmobBanner();
    demoClass::My_LanguageCodeIs(13);
    demoClass::Open_Share_Sheet();
    demoClass::saveToGallry("Image_Save.png");
    demoClass::StartAnimation();
    demoClass::StopAnimation();
    demoClass::OpenCamera();
    demoClass::CloseCamera();
    demoClass::ScaleMyView_Global();
    // These queries give fixed answers: the three checks are true and the path is empty, without
    // the host being asked.
    EXPECT_TRUE(demoClass::isAdVisible());
    EXPECT_TRUE(demoClass::isGameAvailable("x"));
    EXPECT_TRUE(demoClass::isSignInLeaderboard());
    EXPECT_EQ(demoClass::addPath(), "");
    GoogleAnalytics::setTrackUncaughtExceptions(true);
    GoogleAnalytics::setDispatchInterval(20);
    GoogleAnalytics::setTrackerWithTrackingId("UA-0");
    GoogleAnalytics::setCustomDimension(1, "v");
    GoogleAnalytics::sendEvent("a", "b", "c", 1);
    EXPECT_TRUE(testHost().calls().empty());
    EXPECT_TRUE(testHost().screens().empty());
    // The contrast to the calls above: a screen does reach the host, but through screens(), so it
    // never appears in calls().
    GoogleAnalytics::sendScreen("Lumisette : Main_Scren");
    EXPECT_EQ(testHost().screens(), std::vector<std::string>{"Lumisette : Main_Scren"});
}

TEST_F(Facade, ResultsComeFromTheHostAndMissingMethodsGiveFalseAndZero) {
    // Needed for its log, which the logged() checks below read.
    auto h = lumisette::test::makeGameHarness();
    testHost().answer("CheckInstalledAppVersion", {.boolValue = true});
    testHost().answer("getTotalDuration", {.floatValue = 2.5f});
    EXPECT_TRUE(demoClass::isNewVersionOfAppInstalled());
    EXPECT_FLOAT_EQ(demoClass::GetSoundDuration("a.mp3"), 2.5f);
    // The result is logged as a number, so true prints as 1 and 2.5 prints with six decimals.
    EXPECT_TRUE(h->logged("CheckInstalledAppVersion==========1"));
    EXPECT_TRUE(h->logged("abc=======2.500000"));

    testHost().clear();
    testHost().setMissing("CheckInstalledAppVersion");
    testHost().setMissing("getTotalDuration");
    // An operation without a result must cope with a missing method too; it simply returns.
    testHost().setMissing("showInterstitialAd");
    EXPECT_FALSE(demoClass::isNewVersionOfAppInstalled());
    EXPECT_FLOAT_EQ(demoClass::GetSoundDuration("a.mp3"), 0.0f);
    demoClass::ShowFullScreenAd();
    // One lookup each: a failed lookup is not retried.
    EXPECT_EQ(testHost().methods(),
              (std::vector<std::string>{"CheckInstalledAppVersion", "getTotalDuration",
                                        "showInterstitialAd"}));
    // The fallback values are logged just like real answers, so a missing method reads as 0 in the
    // log.
    EXPECT_TRUE(h->logged("CheckInstalledAppVersion==========0"));
    EXPECT_TRUE(h->logged("abc=======0.000000"));
}

TEST_F(Facade, WithoutAHostEveryCallIsSkipped) {
    // Undoes what SetUp installed. The test host object still exists, so its empty call list at
    // the end shows that nothing was sent to it.
    lumisette::setHost(nullptr);
    demoClass::ZentPromotion_ShowMoreButton();
    EXPECT_FALSE(demoClass::isNewVersionOfAppInstalled());
    EXPECT_FLOAT_EQ(demoClass::GetSoundDuration("a.mp3"), 0.0f);
    GoogleAnalytics::sendScreen("x");
    EXPECT_TRUE(testHost().calls().empty());
}
