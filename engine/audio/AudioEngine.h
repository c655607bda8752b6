#pragma once

#include <string>

namespace engine {

/// Sound effects by file name and one background music track. Volumes are 0…1. Effect ids
/// are positive and unique per engine, also for files that cannot be played, so a caller can
/// always stop what it started; unknown ids are ignored.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    /// `pitch` 1 is the recorded speed, `pan` −1 (left) … 1 (right), `gain` scales the volume.
    virtual int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace engine
