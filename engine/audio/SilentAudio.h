/*
 * Serves as the engine when no sound device can be opened, and as the default inner engine of
 * RecordingAudio. Volume setters clamp and store, and the music methods move two flags, so the
 * getters answer consistently without any playback.
 */
#pragma once

#include "audio/AudioEngine.h"

namespace engine {

/// Plays nothing but keeps volumes, ids and whether music would be playing.
class SilentAudio : public AudioEngine {
public:
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string&) override {}

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override { m_hasMusic = m_musicPlaying = false; }
    void pauseBackgroundMusic() override { m_musicPlaying = false; }
    // After a stop m_hasMusic is false, so a resume changes nothing. No track ends by itself here:
    // even an unlooped one counts as playing until a stop or pause.
    void resumeBackgroundMusic() override { m_musicPlaying = m_hasMusic; }
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }

private:
    int m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
    // Stays true while a track is paused; m_musicPlaying is never true without it.
    bool m_hasMusic = false;
    bool m_musicPlaying = false;
};

/// Volumes outside 0…1 (or NaN) are clamped, as every backend does.
float clampVolume(float volume);

}  // namespace engine
