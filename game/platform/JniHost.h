#pragma once

#include <jni.h>

#include <string>

#include "platform/Host.h"

namespace lumisette {

/// The host as on the device: static methods of Java classes, called through JNI on the
/// calling thread's environment.
class JniHost final : public Host {
public:
    explicit JniHost(JavaVM* vm) : m_vm(vm) {}
    HostValue callStatic(const HostCall& call) override;

private:
    JavaVM* m_vm;
};

/// The VM that loaded the library (JNI_OnLoad); null before.
JavaVM* javaVM();

/// A Java string as UTF-8. Java strings are UTF-16 and may hold unpaired surrogates, which
/// become U+FFFD; null becomes "".
std::string toUtf8(JNIEnv* env, jstring text);
/// UTF-8 to UTF-16 for Java; invalid bytes become U+FFFD.
std::u16string toUtf16(const std::string& text);

}  // namespace lumisette
