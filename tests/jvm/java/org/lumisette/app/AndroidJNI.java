package org.lumisette.app;

/** The JNI bridge class: the game's callbacks, the host's own static methods, test entries. */
public final class AndroidJNI {
    public static native void getMoreAppImgPath(String[] paths, String[] urls);
    public static native void getMoreAppBtnImgPath(String[] paths, String[] urls);
    public static native void getMoreAppExtras(int[] extras);
    public static native void getMorePath(String path);
    public static native void isMoreAppShowFromService(boolean value);
    public static native void isshowFullAdAtLevelScreenFromService(boolean value);
    public static native void FullAdClosedCallback(boolean value);
    public static native void PauseView();
    public static native void ResumeView();
    public static native void ScaleMyView(String text);
    public static native void InternetTrueCallback();
    public static native void InternetFalseCallback();
    public static native void SignInSuccessfully();
    public static native void SignOutSuccessfully();

    public static void rateThisApp() { Calls.add("AndroidJNI.rateThisApp"); }
    public static void taskbarRemoveCallback() { Calls.add("AndroidJNI.taskbarRemoveCallback"); }

    // Test entries (tests/jvm/JvmTestEntry.cpp).
    static native void nativeInitForTest(String dataDir);
    static native boolean nativeLaunchForTest();
    static native void nativeStep(int frames);
    static native void nativeShutdownForTest();
    static native String nativeGlobal(String name);
    static native int nativeListSize(String name);
    static native String nativeListItem(String name, int index);
    static native String nativeCallFacade();
}
