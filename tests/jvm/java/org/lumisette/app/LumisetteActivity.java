package org.lumisette.app;

/** Stands in for the main activity. "signout" is left out on purpose: a missing method. */
public final class LumisetteActivity {
    public static void showMore() { Calls.add("LumisetteActivity.showMore"); }
    public static void hideMore() { Calls.add("LumisetteActivity.hideMore"); }
    public static void mainScreenTrue() { Calls.add("LumisetteActivity.mainScreenTrue"); }
    public static void mainScreenFalse() { Calls.add("LumisetteActivity.mainScreenFalse"); }
    public static void MoreAppBTNOnClickListenerF() {
        Calls.add("LumisetteActivity.MoreAppBTNOnClickListenerF");
    }
    public static void getInstance() { Calls.add("LumisetteActivity.getInstance"); }
    public static void adshow() { Calls.add("LumisetteActivity.adshow"); }
    public static void adhide() { Calls.add("LumisetteActivity.adhide"); }
    public static boolean CheckInstalledAppVersion() {
        Calls.add("LumisetteActivity.CheckInstalledAppVersion");
        return true;
    }
    public static void signin() { Calls.add("LumisetteActivity.signin"); }
    public static void submitScore(String board, int score) {
        Calls.add("LumisetteActivity.submitScore " + board + " " + score);
    }
    public static void showLeaderboard(String board) {
        Calls.add("LumisetteActivity.showLeaderboard " + board);
    }
}
