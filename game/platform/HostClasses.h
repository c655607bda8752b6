#pragma once

// Where the host's Java classes live. The package is named here and nowhere else: the
// class paths the facade looks up and the names of the exported native callbacks both
// derive from it.
#define LUMISETTE_JAVA_PACKAGE "org/lumisette/app/"
// Exported name of a native method of a class in that package ('/' becomes '_').
#define LUMISETTE_JNI_NAME(cls, method) Java_org_lumisette_app_##cls##_##method

namespace lumisette::hostclass {

inline constexpr const char* MainActivity = LUMISETTE_JAVA_PACKAGE "LumisetteActivity";
inline constexpr const char* ZentActivity = LUMISETTE_JAVA_PACKAGE "ZentActivity";
inline constexpr const char* GLSurfaceView = LUMISETTE_JAVA_PACKAGE "LumisetteGLSurfaceView";
inline constexpr const char* MediaManager = LUMISETTE_JAVA_PACKAGE "MediaManager";
inline constexpr const char* AndroidJNI = LUMISETTE_JAVA_PACKAGE "AndroidJNI";

}  // namespace lumisette::hostclass
