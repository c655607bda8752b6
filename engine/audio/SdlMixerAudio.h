#pragma once

#include <memory>

#include "audio/AudioEngine.h"

namespace engine {

class FileUtils;

/// Sound through SDL2_mixer (MP3, WAV, OGG…), names resolved through `files`, which must
/// outlive the engine. Without an audio device it logs one line and returns a SilentAudio.
/// One at a time per process: it owns SDL's audio subsystem while it lives.
std::unique_ptr<AudioEngine> createSdlMixerAudio(FileUtils& files);

}  // namespace engine
