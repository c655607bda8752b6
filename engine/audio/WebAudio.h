#pragma once

#include <memory>

#include "audio/AudioEngine.h"

namespace engine {

class FileUtils;

/// Sound through the browser's Web Audio (web/js/audio.js), with VoiceAudio's rules: files
/// read through `files` (which must outlive the engine) and decoded by the browser; sound starts
/// with the page's first touch, click or key. Without Web Audio it logs one line and returns a
/// SilentAudio. One at a time per page.
std::unique_ptr<AudioEngine> createWebAudio(FileUtils& files);

}  // namespace engine
