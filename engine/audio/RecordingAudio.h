#pragma once

#include <functional>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/AudioRecord.h"
#include "audio/SilentAudio.h"

namespace engine {

/// Logs every call in order, then forwards it to an inner engine (not owned; a silent one
/// when none is given), whose ids, volumes and music state it reports.
class RecordingAudio : public AudioEngine {
public:
    using Observer = std::function<void(const AudioRecord&)>;

    explicit RecordingAudio(AudioEngine* inner = nullptr) : m_inner(inner ? inner : &m_silent) {}

    const std::vector<AudioRecord>& records() const { return m_records; }
    void clearRecords() { m_records.clear(); }
    /// Called with each record as it is made (the trace writer's hook).
    void setObserver(Observer observer) { m_observer = std::move(observer); }

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_inner->effectsVolume(); }
    void preloadEffect(const std::string& file) override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_inner->backgroundMusicVolume(); }
    bool isBackgroundMusicPlaying() const override { return m_inner->isBackgroundMusicPlaying(); }

private:
    void record(AudioRecord entry);

    SilentAudio m_silent;
    AudioEngine* m_inner;
    std::vector<AudioRecord> m_records;
    Observer m_observer;
};

}  // namespace engine
