#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// How a voice starts: `rate` 1 is the recorded speed, `pan` −1 … 1, `gain` 0 … 1.
struct VoiceStart {
    bool loop = false;
    float rate = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

/// What a sound system whose decoding is asynchronous (the browser's Web Audio) does for
/// VoiceAudio: it decodes sound files into buffers it keeps by name, and plays them on numbered
/// voices. It answers through VoiceAudio: `decoded` for every `decode`, `ended` for a voice that
/// finished by itself (never for one stopped or paused), `allowed` once sound may start.
class VoicePort {
public:
    virtual ~VoicePort() = default;

    virtual void decode(const std::string& file, std::vector<std::uint8_t> bytes) = 0;
    /// The buffer `file` has been decoded; `voice` is not playing.
    virtual void start(int voice, const std::string& file, const VoiceStart& how) = 0;
    virtual void stop(int voice) = 0;
    /// Keeps the place a paused voice reached; `resume` goes on from there.
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void setGain(int voice, float gain) = 0;
};

}  // namespace engine
