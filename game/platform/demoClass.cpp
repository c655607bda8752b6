/*
 * Forwards the game's requests to static Java methods through whichever host is current. A
 * forwarding method picks a class constant, a method name and a JNI signature and hands them to
 * callHost. Where a reply matters, the result's found flag is tested first, so an unanswered call
 * reads as false or 0. The remaining methods have empty bodies or return a constant and never
 * reach the host.
 */
#include "platform/demoClass.h"

#include "base/Log.h"
#include "platform/Host.h"
#include "platform/HostClasses.h"

namespace {

using lumisette::HostArg;
using lumisette::HostValue;
namespace hostclass = lumisette::hostclass;

// The signature is a JNI descriptor and has to agree with both the Java method and args: same
// count, order and types, with the return type after the closing bracket.
HostValue callHost(const char* classPath, const char* method, const char* signature,
                   std::vector<HostArg> args = {}) {
    lumisette::Host* host = lumisette::currentHost();
    // With no current host the call is dropped and the caller gets a default HostValue.
    if (!host) return {};
    return host->callStatic({classPath, method, signature, std::move(args)});
}

}  // namespace

void demoClass::ZentPromotion_ShowMoreButton() {
    callHost(hostclass::MainActivity, "showMore", "()V");
}

void demoClass::ZentPromotion_HideMoreButton() {
    callHost(hostclass::MainActivity, "hideMore", "()V");
}

void demoClass::ZentPromotion_ShowHomeScreenPopup(bool onHome) {
    // The flag travels in the method name, not as an argument, so both variants keep the same
    // signature.
    callHost(hostclass::MainActivity, onHome ? "mainScreenTrue" : "mainScreenFalse", "()V");
}

void demoClass::MoreAppBTNOnClickListener(bool) {
    callHost(hostclass::MainActivity, "MoreAppBTNOnClickListenerF", "()V");
}

void demoClass::LoadZentPromotion() {}
void demoClass::Initialize_AdmobBanner() {}

void demoClass::ShowFullScreenAd() {
    callHost(hostclass::ZentActivity, "showInterstitialAd", "()V");
}

void demoClass::Show_Banner() {
    callHost(hostclass::MainActivity, "adshow", "()V");
}

void demoClass::Hide_Banner() {
    callHost(hostclass::MainActivity, "adhide", "()V");
}

void demoClass::Show_Small_Ad() {
    callHost(hostclass::ZentActivity, "showRectAd", "()V");
}

void demoClass::Hide_Small_Ad() {
    callHost(hostclass::ZentActivity, "hideRectAd", "()V");
}

bool demoClass::isAdVisible() {
    return true;
}

void demoClass::getInstance() {
    callHost(hostclass::MainActivity, "getInstance", "()V");
}

void demoClass::OpenPrivacyPolicy() {
    callHost(hostclass::MainActivity, "openPrivacyPolicy", "()V");
}

void demoClass::setMultiTouchOn(bool on) {
    callHost(hostclass::GLSurfaceView, on ? "multitouchon" : "multitouchoff", "()V");
}

void demoClass::CheckInternetConnection() {
    callHost(hostclass::ZentActivity, "isInternetAvailable", "()V");
}

void demoClass::rateThisApp() {
    callHost(hostclass::AndroidJNI, "rateThisApp", "()V");
}

bool demoClass::isNewVersionOfAppInstalled() {
    // Z is JNI's boolean return type, so the answer arrives in boolValue.
    const HostValue value = callHost(hostclass::MainActivity, "CheckInstalledAppVersion", "()Z");
    const bool installed = value.found && value.boolValue;
    engine::logDebug("demoClass", "CheckInstalledAppVersion==========%u", unsigned(installed));
    return installed;
}

float demoClass::GetSoundDuration(const std::string& file) {
    const HostValue value =
        callHost(hostclass::MediaManager, "getTotalDuration", "(Ljava/lang/String;)F", {file});
    // An unanswered lookup gives a duration of 0, which a caller cannot tell from a reported
    // length of 0.
    const float duration = value.found ? value.floatValue : 0.0f;
    engine::logDebug("demoClass", "abc=======%f", double(duration));
    return duration;
}

void demoClass::signIn() {
    callHost(hostclass::MainActivity, "signin", "()V");
}

void demoClass::signOut() {
    callHost(hostclass::MainActivity, "signout", "()V");
}

void demoClass::submitScore(int score, const std::string& board) {
    callHost(hostclass::MainActivity, "submitScore", "(Ljava/lang/String;I)V",
             {board, std::int32_t{score}});
}

void demoClass::showLeaderboard(const std::string& board) {
    callHost(hostclass::MainActivity, "showLeaderboard", "(Ljava/lang/String;)V", {board});
}

bool demoClass::isGameAvailable(const std::string&) {
    return true;
}

bool demoClass::isSignInLeaderboard() {
    return true;
}

void demoClass::My_LanguageCodeIs(int) {}
void demoClass::Open_Share_Sheet() {}
void demoClass::saveToGallry(const std::string&) {}
void demoClass::StartAnimation() {}
void demoClass::StopAnimation() {}
void demoClass::OpenCamera() {}
void demoClass::CloseCamera() {}
void demoClass::ScaleMyView_Global() {}

std::string demoClass::addPath() {
    return {};
}
