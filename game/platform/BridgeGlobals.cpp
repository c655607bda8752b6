/*
 * Defines the promotion globals with their starting values: lists empty, flags off, and each rate
 * 3 until getMoreAppExtras stores one from the host.
 */
#include "platform/BridgeGlobals.h"

std::vector<std::string> MoreAppImgPath;
std::vector<std::string> MoreAppImgUrl;
std::vector<std::string> MoreAppBTNImgPath;
std::vector<std::string> MoreAppBTNImgUrl;
std::vector<int32_t> MoreAppExtras;
std::string MoreAppPath;
int MoreInterstitialDisplayRate = 3;
int MoreInterstitialRefreshRate = 3;
int MoreBTNRefreshRate = 3;
bool FullAdClosed = false;
int FullAdClosedCount = 0;
bool isMoreAppShowFromService = false;
bool isshowFullAdAtLevelScreenFromService = false;
