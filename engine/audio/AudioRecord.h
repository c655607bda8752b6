#pragma once

#include <string>

namespace engine {

/// One call made on an AudioEngine, as RecordingAudio logs it.
struct AudioRecord {
    enum class Kind {
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PreloadEffect,
        Volume,  ///< `channel` says which; `value` is the volume asked for
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
    };
    enum class Channel { None, Effects, Music };

    Kind kind = Kind::PlayEffect;
    std::string file;  ///< PlayEffect, PreloadEffect, PlayMusic
    bool loop = false;
    int id = 0;  ///< the effect id returned by, or passed to, the call
    Channel channel = Channel::None;
    float value = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;

    bool operator==(const AudioRecord&) const = default;
};

/// Stable lower-case names ("play_effect", "volume", …) for traces and test messages.
const char* toString(AudioRecord::Kind kind);
const char* toString(AudioRecord::Channel channel);

}  // namespace engine
