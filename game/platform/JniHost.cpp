/*
 * Carries calls both ways between the game and its Java host. Outgoing calls look up a static Java
 * method by name and signature, pass strings as UTF-16 and bring back a boolean or a float.
 * Incoming calls copy their Java arguments into C++ values on the calling thread and hand the rest
 * to runOnEngine, so no JNI reference is used after the native call returns. JNI_OnLoad comes
 * before both: it stores the VM and installs the host. Text that is broken in either encoding is
 * replaced by U+FFFD rather than refused.
 */
#include "platform/JniHost.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/AndroidJNI.h"
#include "platform/EngineThread.h"
#include "platform/HostClasses.h"

namespace lumisette {
namespace {

constexpr const char* kTag = "AndroidJNI";
JavaVM* g_vm = nullptr;

// A JNIEnv belongs to one thread, so it is asked for on each call instead of being kept. A thread
// the VM does not know yet is attached first; null means there is no VM or attaching failed.
JNIEnv* currentEnv(JavaVM* vm) {
    if (!vm) return nullptr;
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    return attached;
}

// Writes one code point as one to four bytes, six bits in each byte after the first. U+20AC takes
// three: E2 82 AC. Nothing is checked here, so callers must not pass surrogates or values above
// U+10FFFF.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A null array gives an empty list. A null element becomes "" and keeps its place, so paths and
// urls still match by index.
std::vector<std::string> toStrings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    if (!array) return out;
    const jsize n = env->GetArrayLength(array);
    out.reserve(std::size_t(n));
    for (jsize i = 0; i < n; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(toUtf8(env, item));
        // Long arrays must not exhaust the local reference table.
        if (item) env->DeleteLocalRef(item);
    }
    return out;
}

// The region call copies the values, so there is no array buffer to release afterwards; a null
// array gives an empty list.
std::vector<std::int32_t> toInts(JNIEnv* env, jintArray array) {
    std::vector<std::int32_t> out;
    if (!array) return out;
    const jsize n = env->GetArrayLength(array);
    std::vector<jint> values(static_cast<std::size_t>(n));
    if (n > 0) env->GetIntArrayRegion(array, 0, n, values.data());
    out.assign(values.begin(), values.end());
    return out;
}

}  // namespace

JavaVM* javaVM() {
    return g_vm;
}

// Works from the UTF-16 units because JNI's own UTF-8 functions give a modified form, with
// characters above U+FFFF written as two three-byte surrogates.
std::string toUtf8(JNIEnv* env, jstring text) {
    std::string out;
    if (!text) return out;
    const jsize n = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(n));
    if (n > 0) env->GetStringRegion(text, 0, n, units.data());
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half of the pair carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            // The low half is used up here; read again, it would count as unpaired and add a
            // U+FFFD.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Only the unpaired unit is replaced; the one after it is examined on its own.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

namespace {

// The code point of the UTF-8 sequence at `s[i]` and its length; nullopt for a broken,
// overlong or out-of-range one, or a surrogate.
std::optional<std::pair<char32_t, std::size_t>> utf8At(const unsigned char* s, std::size_t i,
                                                       std::size_t n) {
    const unsigned char b = s[i];
    // The high bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
    // four. Length 0 marks a byte that cannot start a sequence, such as a continuation byte.
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    // Must come before the loop, which would otherwise read beyond the end of a cut-off sequence.
    if (length == 0 || i + std::size_t(length) > n) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (int k = 1; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (s[i + k] & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, and is rejected as overlong.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < minimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return std::pair{c, std::size_t(length)};
}

}  // namespace

std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto decoded = utf8At(s, i, n);
        if (!decoded) {
            out += u'\uFFFD';
            // Steps over one byte only, so that valid text right after a broken sequence survives:
            // E2 82 41 becomes two U+FFFD and an "A".
            ++i;
            continue;
        }
        const auto [c, length] = *decoded;
        // Above U+FFFF a pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and
        // lower ten bits 0x200 give D83D DE00.
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += length;
    }
    return out;
}

// Returns the default value, with `found` false, when there is no environment, class or method.
// The types and order of `call.args` must agree with the signature: JNI takes the values as they
// are and nothing here compares them.
HostValue JniHost::callStatic(const HostCall& call) {
    JNIEnv* env = currentEnv(m_vm);
    if (!env) return {};
    jclass cls = env->FindClass(call.classPath.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return {};
    }
    jmethodID method = env->GetStaticMethodID(cls, call.method.c_str(), call.signature.c_str());
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return {};
    }
    std::vector<jvalue> args(call.args.size());
    std::vector<jstring> strings;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&call.args[i])) {
            const std::u16string units = toUtf16(*text);
            // NewString takes UTF-16 and a length, whereas NewStringUTF would expect JNI's
            // modified UTF-8.
            jstring s =
                env->NewString(reinterpret_cast<const jchar*>(units.data()), jsize(units.size()));
            strings.push_back(s);
            args[i].l = s;
        } else {
            args[i].i = std::get<std::int32_t>(call.args[i]);
        }
    }
    HostValue value;
    // Set before the call, so a method that throws still counts as found.
    value.found = true;
    const auto close = call.signature.rfind(')');
    // The return type follows the last parenthesis: in "()Z" that is at index 1 and the type 'Z'
    // at 2. Whatever is neither 'Z' nor 'F' is called as void.
    const char type = close == std::string::npos ? 'V' : call.signature[close + 1];
    if (type == 'Z') {
        value.boolValue = env->CallStaticBooleanMethodA(cls, method, args.data()) == JNI_TRUE;
    } else if (type == 'F') {
        value.floatValue = env->CallStaticFloatMethodA(cls, method, args.data());
    } else {
        env->CallStaticVoidMethodA(cls, method, args.data());
    }
    if (env->ExceptionCheck()) {
        // A throwing host method must not take the engine thread down with it.
        env->ExceptionClear();
        engine::logDebug(kTag, "%s.%s threw", call.classPath.c_str(), call.method.c_str());
    }
    // Local references are otherwise freed only on return to Java, so on a thread that stays in
    // native code they would pile up with every call.
    for (jstring s : strings) env->DeleteLocalRef(s);
    env->DeleteLocalRef(cls);
    return value;
}

}  // namespace lumisette

using lumisette::runOnEngine;
using lumisette::toStrings;

extern "C" {

// The VM runs this when it loads the library, ahead of any other entry point here.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    lumisette::g_vm = vm;
    // Static because setHost keeps a pointer it does not own; the host has to last as long as the
    // process.
    static lumisette::JniHost host(vm);
    lumisette::setHost(&host);
    return JNI_VERSION_1_6;
}

// The exported name must match the Java class and its native method, or the VM will not find it.
// The arrays are converted in the capture list, on the calling thread, because `env` and the
// references are not valid in a task that runs later.
JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, getMoreAppImgPath)(JNIEnv* env, jclass,
                                                                         jobjectArray paths,
                                                                         jobjectArray urls) {
    runOnEngine([p = toStrings(env, paths), u = toStrings(env, urls)] {
        AndroidJNI::getMoreAppImgPath(p, u);
    });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, getMoreAppBtnImgPath)(JNIEnv* env, jclass,
                                                                            jobjectArray paths,
                                                                            jobjectArray urls) {
    runOnEngine([p = toStrings(env, paths), u = toStrings(env, urls)] {
        AndroidJNI::getMoreAppBtnImgPath(p, u);
    });
}

// A null array still reaches the callback, as an empty list.
JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, getMoreAppExtras)(JNIEnv* env, jclass,
                                                                        jintArray extras) {
    runOnEngine([e = lumisette::toInts(env, extras)] { AndroidJNI::getMoreAppExtras(e); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, getMorePath)(JNIEnv* env, jclass,
                                                                   jstring path) {
    runOnEngine([p = lumisette::toUtf8(env, path)] { AndroidJNI::getMorePath(p); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, isMoreAppShowFromService)(JNIEnv*, jclass,
                                                                                jboolean value) {
    // Reduced to a C++ bool here, so the task carries no JNI type.
    runOnEngine([v = value == JNI_TRUE] { AndroidJNI::isMoreAppShowFromService(v); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI,
                                          isshowFullAdAtLevelScreenFromService)(JNIEnv*, jclass,
                                                                                jboolean value) {
    runOnEngine([v = value == JNI_TRUE] { AndroidJNI::isshowFullAdAtLevelScreenFromService(v); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, FullAdClosedCallback)(JNIEnv*, jclass,
                                                                            jboolean value) {
    runOnEngine([v = value == JNI_TRUE] { AndroidJNI::FullAdClosedCallback(v); });
}

// From another thread the task waits for the next frame, so Java cannot take the work as done when
// this returns.
JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, PauseView)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::PauseView(); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, ResumeView)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::ResumeView(); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, ScaleMyView)(JNIEnv* env, jclass,
                                                                   jstring text) {
    // The text is passed on unparsed; a null string arrives as "", which counts as 0.
    runOnEngine([t = lumisette::toUtf8(env, text)] { AndroidJNI::ScaleMyView(t); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, InternetTrueCallback)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::InternetTrueCallback(); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, InternetFalseCallback)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::InternetFalseCallback(); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, SignInSuccessfully)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::SignInSuccessfully(); });
}

JNIEXPORT void JNICALL LUMISETTE_JNI_NAME(AndroidJNI, SignOutSuccessfully)(JNIEnv*, jclass) {
    runOnEngine([] { AndroidJNI::SignOutSuccessfully(); });
}

}  // extern "C"
