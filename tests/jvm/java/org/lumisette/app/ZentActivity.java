package org.lumisette.app;

/** Stands in for the promotion activity. */
public final class ZentActivity {
    public static void showInterstitialAd() { Calls.add("ZentActivity.showInterstitialAd"); }
    public static void isInternetAvailable() { Calls.add("ZentActivity.isInternetAvailable"); }
    public static void showRectAd() { Calls.add("ZentActivity.showRectAd"); }
    public static void hideRectAd() { Calls.add("ZentActivity.hideRectAd"); }
}
