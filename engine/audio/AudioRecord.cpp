/*
 * Turns the two enums of an audio record into fixed text for traces and test messages, one
 * overload per enum. Both return string literals, so a caller may keep the pointer and must not
 * free it.
 */
#include "audio/AudioRecord.h"

namespace engine {

const char* toString(AudioRecord::Kind kind) {
    using Kind = AudioRecord::Kind;
    // There is no default label, so a compiler with switch warnings on can point out a kind added
    // without a name.
    switch (kind) {
        case Kind::PlayEffect:
            return "play_effect";
        case Kind::StopEffect:
            return "stop_effect";
        case Kind::PauseEffect:
            return "pause_effect";
        case Kind::ResumeEffect:
            return "resume_effect";
        case Kind::StopAllEffects:
            return "stop_all_effects";
        case Kind::PauseAllEffects:
            return "pause_all_effects";
        case Kind::ResumeAllEffects:
            return "resume_all_effects";
        case Kind::PreloadEffect:
            return "preload_effect";
        case Kind::Volume:
            return "volume";
        case Kind::PlayMusic:
            return "music";
        case Kind::StopMusic:
            return "stop_music";
        case Kind::PauseMusic:
            return "pause_music";
        case Kind::ResumeMusic:
            return "resume_music";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "unknown";
}

const char* toString(AudioRecord::Channel channel) {
    switch (channel) {
        case AudioRecord::Channel::None:
            return "";
        case AudioRecord::Channel::Effects:
            return "effects";
        case AudioRecord::Channel::Music:
            return "music";
    }
    return "";
}

}  // namespace engine
