/*
 * Wraps another engine so that its sound calls can be inspected afterwards or watched live. Each
 * command goes to the inner engine first and is then logged through record(), which stores the
 * entry and tells the observer. The getters in the header pass straight through and leave no
 * entry.
 */
#include "audio/RecordingAudio.h"

namespace engine {

using Kind = AudioRecord::Kind;
using Channel = AudioRecord::Channel;

// The entry is stored before the observer runs, so the observer already finds it in records(). The
// reference it gets points into the vector and can be invalidated by a later record or
// clearRecords(), so an observer that needs the entry for longer must copy it.
void RecordingAudio::record(AudioRecord entry) {
    m_records.push_back(std::move(entry));
    if (m_observer) m_observer(m_records.back());
}

int RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    // The inner engine has to run first because its return value is the id to log.
    const int id = m_inner->playEffect(file, loop, pitch, pan, gain);
    record({.kind = Kind::PlayEffect,
            .file = file,
            .loop = loop,
            .id = id,
            .pitch = pitch,
            .pan = pan,
            .gain = gain});
    return id;
}

void RecordingAudio::stopEffect(int id) {
    m_inner->stopEffect(id);
    // Fields not named here keep the struct's defaults, which matters because records are compared
    // field by field.
    record({.kind = Kind::StopEffect, .id = id});
}

void RecordingAudio::pauseEffect(int id) {
    m_inner->pauseEffect(id);
    record({.kind = Kind::PauseEffect, .id = id});
}

void RecordingAudio::resumeEffect(int id) {
    m_inner->resumeEffect(id);
    record({.kind = Kind::ResumeEffect, .id = id});
}

void RecordingAudio::stopAllEffects() {
    m_inner->stopAllEffects();
    record({.kind = Kind::StopAllEffects});
}

void RecordingAudio::pauseAllEffects() {
    m_inner->pauseAllEffects();
    record({.kind = Kind::PauseAllEffects});
}

void RecordingAudio::resumeAllEffects() {
    m_inner->resumeAllEffects();
    record({.kind = Kind::ResumeAllEffects});
}

void RecordingAudio::setEffectsVolume(float volume) {
    m_inner->setEffectsVolume(volume);
    // Logs the volume as asked for: with an inner engine that clamps, 1.5 is logged as 1.5 while
    // effectsVolume() gives 1.
    record({.kind = Kind::Volume, .channel = Channel::Effects, .value = volume});
}

void RecordingAudio::preloadEffect(const std::string& file) {
    m_inner->preloadEffect(file);
    record({.kind = Kind::PreloadEffect, .file = file});
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    m_inner->playBackgroundMusic(file, loop);
    record({.kind = Kind::PlayMusic, .file = file, .loop = loop});
}

void RecordingAudio::stopBackgroundMusic() {
    m_inner->stopBackgroundMusic();
    record({.kind = Kind::StopMusic});
}

void RecordingAudio::pauseBackgroundMusic() {
    m_inner->pauseBackgroundMusic();
    record({.kind = Kind::PauseMusic});
}

void RecordingAudio::resumeBackgroundMusic() {
    m_inner->resumeBackgroundMusic();
    record({.kind = Kind::ResumeMusic});
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    m_inner->setBackgroundMusicVolume(volume);
    record({.kind = Kind::Volume, .channel = Channel::Music, .value = volume});
}

}  // namespace engine
