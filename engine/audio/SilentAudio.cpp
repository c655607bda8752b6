/*
 * Hands out ids and tracks volumes and music state with no sound behind them, and defines the
 * clampVolume() that the other engines use too.
 */
#include "audio/SilentAudio.h"

#include <algorithm>

namespace engine {

float clampVolume(float volume) {
    // NaN fails the comparison and so becomes 0; 1.5 becomes 1.
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

int SilentAudio::playEffect(const std::string&, bool, float, float, float) {
    return m_nextId++;
}

void SilentAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
}

void SilentAudio::playBackgroundMusic(const std::string& file, bool) {
    m_hasMusic = !file.empty();
    m_musicPlaying = m_hasMusic;
}

void SilentAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
}

}  // namespace engine
