#!/bin/sh
# Runs the JVM test under -Xcheck:jni. Any JNI warning counts as a failure, as does a
# non-zero exit.
set -u
java="$1"; classes="$2"; library="$3"
out=$("$java" -Xcheck:jni -cp "$classes" org.lumisette.app.JvmTestMain "$library" 2>&1)
code=$?
printf '%s\n' "$out" | grep -v -E '^(D|I|E)/' | head -200
if [ "$code" -ne 0 ]; then
    echo "JVM test exited with $code"
    exit 1
fi
if printf '%s\n' "$out" | grep -q -E 'WARNING|FATAL ERROR'; then
    echo "-Xcheck:jni reported a problem"
    exit 1
fi
exit 0
