package org.lumisette.app;

import java.nio.file.Files;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/** Loads the game library, boots it, calls every callback and checks what the game kept. */
public final class JvmTestMain {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static void expect(Object actual, Object expected, String what) {
        check(Objects.equals(actual, expected),
                what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static String g(String name) { return AndroidJNI.nativeGlobal(name); }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        String dataDir = Files.createTempDirectory("lumisette-jvm").toString();

        // Before any scene: the view-scale callback asks the host to drop its task bar.
        AndroidJNI.nativeInitForTest(dataDir);
        AndroidJNI.ScaleMyView("99");
        expect(g("ScalePixels"), "100.000000", "ScalePixels after 99");
        expect(g("IsScaleWithAnimation"), "true", "IsScaleWithAnimation");
        expect(Calls.log, List.of("AndroidJNI.taskbarRemoveCallback"), "calls before launch");
        Calls.log.clear();

        check(AndroidJNI.nativeLaunchForTest(), "launch");
        AndroidJNI.nativeStep(2);
        expect(g("scene"), "running", "first scene");
        expect(g("LanguageID"), "13", "LanguageID on a fresh install");
        Calls.log.clear();  // the first scene's own calls (the splash hides the more-apps control)

        AndroidJNI.ScaleMyView("not a number");
        expect(g("ScalePixels"), "1.000000", "ScalePixels of a non-numeric text");
        AndroidJNI.ScaleMyView(null);
        expect(g("ScalePixels"), "1.000000", "ScalePixels of null");
        expect(Calls.log, List.of(), "no task-bar call once a scene runs");

        // Lists: empty, ordinary, a second call replacing, very long, null elements.
        AndroidJNI.getMoreAppImgPath(new String[0], new String[0]);
        expect(AndroidJNI.nativeListSize("MoreAppImgPath"), 0, "empty paths");
        AndroidJNI.getMoreAppImgPath(new String[] {"p1", "p2"}, new String[] {"u1"});
        AndroidJNI.getMoreAppImgPath(new String[] {"q1"}, new String[] {"v1", "v2"});
        expect(AndroidJNI.nativeListSize("MoreAppImgPath"), 1, "paths replaced");
        expect(AndroidJNI.nativeListItem("MoreAppImgPath", 0), "q1", "path 0");
        expect(AndroidJNI.nativeListSize("MoreAppImgUrl"), 2, "urls replaced");
        expect(AndroidJNI.nativeListItem("MoreAppImgUrl", 1), "v2", "url 1");
        String[] many = new String[10000];
        for (int i = 0; i < many.length; i++) many[i] = "/sdcard/more/" + i + ".png";
        AndroidJNI.getMoreAppBtnImgPath(many, many);
        expect(AndroidJNI.nativeListSize("MoreAppBTNImgPath"), 10000, "10000 button paths");
        expect(AndroidJNI.nativeListItem("MoreAppBTNImgUrl", 9999), "/sdcard/more/9999.png",
                "last button url");
        AndroidJNI.getMoreAppBtnImgPath(new String[] {null, "x"}, null);
        expect(AndroidJNI.nativeListItem("MoreAppBTNImgPath", 0), "", "null element");
        expect(AndroidJNI.nativeListSize("MoreAppBTNImgUrl"), 0, "null array");

        AndroidJNI.getMoreAppExtras(new int[] {5});
        expect(g("rates"), "5 3 3", "rates after {5}");
        AndroidJNI.getMoreAppExtras(new int[] {7, 8, 9, 10});
        expect(g("MoreAppExtras"), "7 8 9 10", "extras");
        AndroidJNI.getMoreAppExtras(new int[0]);
        expect(g("MoreAppExtras"), "", "empty extras");
        expect(g("rates"), "7 8 9", "rates kept by empty extras");

        // Strings that are not valid UTF-16 (a lone surrogate) arrive with a replacement.
        AndroidJNI.getMorePath("\uD800/missing/more.png");
        expect(g("MoreAppPath"), "\uFFFD/missing/more.png", "lone surrogate");
        AndroidJNI.getMorePath("/sdcard/\u00e9t\u00e9 \uD83D\uDE00.png");
        expect(g("MoreAppPath"), "/sdcard/\u00e9t\u00e9 \uD83D\uDE00.png", "non-ASCII path");

        AndroidJNI.isMoreAppShowFromService(true);
        AndroidJNI.isshowFullAdAtLevelScreenFromService(true);
        AndroidJNI.FullAdClosedCallback(true);
        expect(g("isMoreAppShowFromService"), "true", "isMoreAppShowFromService");
        expect(g("isshowFullAdAtLevelScreenFromService"), "true", "full ad at level screen");
        expect(g("FullAdClosed"), "true", "FullAdClosed");
        AndroidJNI.PauseView();
        expect(g("paused"), "true", "PauseView");
        AndroidJNI.ResumeView();
        expect(g("paused"), "false", "ResumeView");
        AndroidJNI.InternetTrueCallback();
        AndroidJNI.InternetFalseCallback();
        AndroidJNI.SignInSuccessfully();
        AndroidJNI.SignOutSuccessfully();

        // From another thread a callback waits for the engine's next frame.
        Thread other = new Thread(() -> AndroidJNI.getMorePath("/from/thread.png"));
        other.start();
        other.join();
        expect(g("MoreAppPath"), "/sdcard/\u00e9t\u00e9 \uD83D\uDE00.png", "queued, not yet run");
        AndroidJNI.nativeStep(1);
        expect(g("MoreAppPath"), "/from/thread.png", "run on the next frame");

        // The facade: every host method once, by class; the missing "signout" is skipped.
        Calls.log.clear();
        String results = AndroidJNI.nativeCallFacade();
        expect(results, "true 1.500000", "facade results");
        expect(Calls.log, Arrays.asList(
                "LumisetteActivity.showMore", "LumisetteActivity.hideMore",
                "LumisetteActivity.mainScreenTrue", "LumisetteActivity.mainScreenFalse",
                "ZentActivity.showInterstitialAd", "LumisetteActivity.MoreAppBTNOnClickListenerF",
                "LumisetteActivity.getInstance", "LumisetteGLSurfaceView.multitouchon",
                "LumisetteGLSurfaceView.multitouchoff", "ZentActivity.isInternetAvailable",
                "LumisetteActivity.adshow", "LumisetteActivity.adhide", "ZentActivity.showRectAd",
                "ZentActivity.hideRectAd", "AndroidJNI.rateThisApp",
                "LumisetteActivity.CheckInstalledAppVersion",
                "MediaManager.getTotalDuration AMAZING .mp3", "LumisetteActivity.signin",
                "LumisetteActivity.submitScore board 42",
                "LumisetteActivity.showLeaderboard Gr\u00f6\u00dfe \uD83D\uDE00 \uFFFD"),
                "host calls");

        AndroidJNI.nativeShutdownForTest();
        System.out.println(failures == 0 ? "JVM test passed" : failures + " failure(s)");
        System.exit(failures == 0 ? 0 : 1);
    }
}
