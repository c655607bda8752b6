#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The host's native callbacks, after their Java arguments have been converted. They write
// the globals of BridgeGlobals.h and must run on the engine thread: the JNI entry points
// (JniHost.cpp) and the runner's deliverer take them there.
namespace AndroidJNI {

void getMoreAppImgPath(const std::vector<std::string>& paths, const std::vector<std::string>& urls);
void getMoreAppBtnImgPath(const std::vector<std::string>& paths,
                          const std::vector<std::string>& urls);
void getMoreAppExtras(const std::vector<std::int32_t>& extras);
void getMorePath(const std::string& path);
void isMoreAppShowFromService(bool value);
void isshowFullAdAtLevelScreenFromService(bool value);
void FullAdClosedCallback(bool value);
void PauseView();
void ResumeView();
/// `text` should hold a decimal integer n; anything else counts as 0.
void ScaleMyView(const std::string& text);
void InternetTrueCallback();
void InternetFalseCallback();
void SignInSuccessfully();
void SignOutSuccessfully();

/// The decimal integer at the start of `text` (after blanks), 0 when there is none or it
/// does not fit an int.
int parseViewScale(const std::string& text);

}  // namespace AndroidJNI
