#pragma once

#include <string>
#include <vector>

namespace lumisette {

/// Delivers one host callback by its `AndroidJNI` name, with its arguments as words, on the
/// calling (engine) thread. False for an unknown name or arguments that do not fit.
///
///   isMoreAppShowFromService true|false      (also isshowFullAdAtLevelScreenFromService,
///                                             FullAdClosedCallback; 1 and 0 work too)
///   getMorePath /some/path.png               (the words joined by spaces)
///   ScaleMyView 99                           (the words joined by spaces; any text)
///   getMoreAppExtras 5 4 3                   (integers)
///   getMoreAppImgPath p1 p2 -- u1 u2         (paths, "--", urls; without "--" all are paths;
///                                             also getMoreAppBtnImgPath)
///   PauseView, ResumeView, InternetTrueCallback, InternetFalseCallback,
///   SignInSuccessfully, SignOutSuccessfully  (no arguments)
bool deliverHostCallback(const std::string& name, const std::vector<std::string>& args);

/// Whether `name` is one of the callbacks above (whatever the arguments).
bool isHostCallbackName(const std::string& name);

/// Splits one line of a host file ("name arg arg …") into words and delivers it.
bool deliverHostCallbackLine(const std::string& line);

}  // namespace lumisette
