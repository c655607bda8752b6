// Native entries that only the JVM test uses: boot the game headless inside the JVM, step
// frames, call the facade and read the globals back.
#include <jni.h>

#include <string>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameLauncher.h"
#include "io/FileUtils.h"
#include "platform/BridgeGlobals.h"
#include "platform/HostClasses.h"
#include "platform/JniHost.h"
#include "platform/demoClass.h"
#include "scene/Application.h"
#include "scene/Director.h"

namespace {

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// beyond the 16-bit range differently. NewString takes an explicit length, counted in 16-bit
// units, so such a character counts as two.
jstring javaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = lumisette::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
}

// Points at the global list itself, so callers see its current content and must not free it. An
// unknown name gives null, which both list entries check for.
const std::vector<std::string>* stringList(const std::string& name) {
    if (name == "MoreAppImgPath") return &MoreAppImgPath;
    if (name == "MoreAppImgUrl") return &MoreAppImgUrl;
    if (name == "MoreAppBTNImgPath") return &MoreAppBTNImgPath;
    if (name == "MoreAppBTNImgUrl") return &MoreAppBTNImgUrl;
    return nullptr;
}

// Turns one named piece of state into text, so a single JNI entry can serve values of different
// types. An unknown name gives "?", which keeps a mistyped name apart from an empty value.
std::string global(const std::string& name) {
    auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    if (name == "MoreAppPath") return MoreAppPath;
    if (name == "MoreAppExtras") {
        std::string text;
        // The space goes in only once there is text before it, so 3 and 5 give "3 5" and an empty
        // list gives "".
        for (auto v : MoreAppExtras) text += (text.empty() ? "" : " ") + std::to_string(v);
        return text;
    }
    if (name == "rates") {
        return std::to_string(MoreInterstitialDisplayRate) + " " +
               std::to_string(MoreInterstitialRefreshRate) + " " +
               std::to_string(MoreBTNRefreshRate);
    }
    if (name == "ScalePixels") return std::to_string(ScalePixels);
    if (name == "IsScaleWithAnimation") return flag(IsScaleWithAnimation);
    if (name == "isMoreAppShowFromService") return flag(isMoreAppShowFromService);
    if (name == "isshowFullAdAtLevelScreenFromService") {
        return flag(isshowFullAdAtLevelScreenFromService);
    }
    if (name == "FullAdClosed") return flag(FullAdClosed);
    if (name == "paused") return flag(engine::Director::shared().isPaused());
    if (name == "scene") return engine::Director::shared().runningScene() ? "running" : "none";
    if (name == "LanguageID") return std::to_string(LanguageID);
    return "?";
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeInitForTest)(JNIEnv* env, jclass,
                                                                         jstring dataDir) {
    engine::Director& director = engine::Director::shared();
    const std::string dir = lumisette::toUtf8(env, dataDir);
    // Both paths are set before the native init, so any file access it makes through the director
    // already uses the test's directory.
    director.fileUtils().setWritablePath(dir);
    director.fileUtils().setSearchPaths({dir});
    lumisette_native_init();
}

JNIEXPORT jboolean JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeLaunchForTest)(JNIEnv*, jclass) {
    engine::Application* app = engine::Application::instance();
    // JNI_FALSE therefore has two causes: no application object exists yet, or the launch itself
    // reported failure.
    if (!app) return JNI_FALSE;
    app->initGLContextAttrs();
    return app->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeStep)(JNIEnv*, jclass, jint frames) {
    // Passes a fixed 1/60 s per frame instead of measured time, so 60 frames advance the game by
    // one second however fast the test runs. Zero or a negative count does nothing.
    for (jint i = 0; i < frames; ++i) engine::Director::shared().mainLoop(1.0f / 60);
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeShutdownForTest)(JNIEnv*, jclass) {
    // The director is reset while the application object still exists; only then is that object
    // deleted. Deleting a null instance would do nothing.
    engine::Director::shared().reset();
    delete engine::Application::instance();
}

JNIEXPORT jstring JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeGlobal)(JNIEnv* env, jclass,
                                                                       jstring name) {
    return javaString(env, global(lumisette::toUtf8(env, name)));
}

JNIEXPORT jint JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeListSize)(JNIEnv* env, jclass,
                                                                      jstring name) {
    const auto* list = stringList(lumisette::toUtf8(env, name));
    // -1 marks an unknown name, while 0 is a known list that is empty.
    return list ? jint(list->size()) : -1;
}

JNIEXPORT jstring JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeListItem)(JNIEnv* env, jclass,
                                                                         jstring name, jint i) {
    const auto* list = stringList(lumisette::toUtf8(env, name));
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // two items, 0 and 1 return text, while -1 and 2 return null to Java.
    if (!list || i < 0 || std::size_t(i) >= list->size()) return nullptr;
    return javaString(env, (*list)[std::size_t(i)]);
}

// Calls every facade operation that reaches the host, in a fixed order; returns the results
// of the two that answer.
JNIEXPORT jstring JNICALL LUMISETTE_JNI_NAME(AndroidJNI, nativeCallFacade)(JNIEnv* env, jclass) {
    demoClass::ZentPromotion_ShowMoreButton();
    demoClass::ZentPromotion_HideMoreButton();
    demoClass::ZentPromotion_ShowHomeScreenPopup(true);
    demoClass::ZentPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    demoClass::MoreAppBTNOnClickListener(true);
    demoClass::getInstance();
    demoClass::setMultiTouchOn(true);
    demoClass::setMultiTouchOn(false);
    demoClass::CheckInternetConnection();
    demoClass::Show_Banner();
    demoClass::Hide_Banner();
    demoClass::Show_Small_Ad();
    demoClass::Hide_Small_Ad();
    demoClass::rateThisApp();
    // Kept in a local so that the call happens at this place in the sequence, not when the result
    // text is built at the end.
    const bool installed = demoClass::isNewVersionOfAppInstalled();
    const float duration = demoClass::GetSoundDuration("AMAZING .mp3");
    demoClass::signIn();
    // A failed JNI method lookup leaves an exception pending, which has to be cleared before most
    // other JNI calls, so the calls after this one rely on the facade having dealt with it.
    demoClass::signOut();  // the test host lacks it
    demoClass::submitScore(42, "board");
    // Mixes two-byte and four-byte UTF-8 sequences with a lone 0xFF, which is never valid UTF-8.
    // The literal is split before the "e" because a hex escape takes every hex digit that follows,
    // and "e" is one.
    demoClass::showLeaderboard(
        "Gr\xC3\xB6\xC3\x9F"
        "e \xF0\x9F\x98\x80 \xFF");
    // std::to_string prints six decimals, so an installed app and a duration of 1.5 give "true
    // 1.500000".
    return javaString(env,
                      std::string(installed ? "true" : "false") + " " + std::to_string(duration));
}

}  // extern "C"
