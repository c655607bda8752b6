#pragma once

#include <string>

// The scenes' one way to ask the host for something. Static operations only, no state.
// Each host operation looks a static method up by name and JNI signature and calls it when
// found; a missing one is skipped silently.
class demoClass {
public:
    // Promotion and home-screen state
    static void ZentPromotion_ShowMoreButton();
    static void ZentPromotion_HideMoreButton();
    static void ZentPromotion_ShowHomeScreenPopup(bool onHome);
    static void MoreAppBTNOnClickListener(bool flag);  // flag is ignored
    static void LoadZentPromotion();
    static void Initialize_AdmobBanner();

    // Advertisements
    static void ShowFullScreenAd();
    static void Show_Banner();
    static void Hide_Banner();
    static void Show_Small_Ad();
    static void Hide_Small_Ad();
    static bool isAdVisible();

    // Exit prompt, input, connectivity, store
    static void getInstance();
    /// Opens the privacy-policy web page; the host knows the address.
    static void OpenPrivacyPolicy();
    static void setMultiTouchOn(bool on);
    static void CheckInternetConnection();
    static void rateThisApp();
    static bool isNewVersionOfAppInstalled();
    static float GetSoundDuration(const std::string& file);

    // Leaderboard
    static void signIn();
    static void signOut();
    static void submitScore(int score, const std::string& board);
    static void showLeaderboard(const std::string& board);
    static bool isGameAvailable(const std::string& name);
    static bool isSignInLeaderboard();

    // Nothing to do on this platform
    static void My_LanguageCodeIs(int id);
    static void Open_Share_Sheet();
    static void saveToGallry(const std::string& path);
    static void StartAnimation();
    static void StopAnimation();
    static void OpenCamera();
    static void CloseCamera();
    static void ScaleMyView_Global();
    static std::string addPath();
};
