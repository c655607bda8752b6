#pragma once

// Promotion and advertising globals, filled by the host's callbacks (AndroidJNI) on the
// engine thread and read by the more-apps button and the selection screen.

#include <cstdint>
#include <string>
#include <vector>

extern std::vector<std::string> MoreAppImgPath;
extern std::vector<std::string> MoreAppImgUrl;
extern std::vector<std::string> MoreAppBTNImgPath;
extern std::vector<std::string> MoreAppBTNImgUrl;
extern std::vector<int32_t> MoreAppExtras;
extern std::string MoreAppPath;  // local path of the more-apps button picture
extern int MoreInterstitialDisplayRate;
extern int MoreInterstitialRefreshRate;
extern int MoreBTNRefreshRate;
extern bool FullAdClosed;
extern int FullAdClosedCount;
extern bool isMoreAppShowFromService;
extern bool isshowFullAdAtLevelScreenFromService;
