/*
 * Keeps a record of each sound and hands it to the port once it can really be heard. A play call
 * makes sure the file is being decoded, stores a voice and calls tryStart(), which does nothing
 * while a condition is unmet. The port's answers decoded() and allowed(), and a resume, try again,
 * so a waiting voice starts when the last condition is met. The started flag tells whether the
 * port knows a voice; stop, pause, resume and gain reach the port only when it is set.
 */
#include "audio/VoiceAudio.h"

#include <algorithm>
#include <utility>

#include "audio/SilentAudio.h"
#include "base/Log.h"
#include "io/FileUtils.h"

namespace engine {
namespace {
constexpr const char* kTag = "VoiceAudio";
constexpr const char* kMissing = "missing";
}  // namespace

VoiceAudio::VoiceAudio(FileUtils& files, std::unique_ptr<VoicePort> port)
    : m_files(files), m_port(std::move(port)) {}

// A name goes from Decoding to Ready or Failed and then stays there, so a file is handed over for
// decoding at most once.
VoiceAudio::Buffer VoiceAudio::load(const std::string& file, bool music) {
    if (const auto it = m_buffers.find(file); it != m_buffers.end()) {
        // Logged once for effects: a scene may ask for a missing sound on every tap.
        if (it->second == Buffer::Failed && music) logFailure(file, true);
        return it->second;
    }
    const std::string path = m_files.fullPathForFilename(file);
    auto bytes = path.empty() ? std::nullopt : m_files.readBytes(path);
    if (!bytes) {
        m_buffers[file] = Buffer::Failed;
        m_problems[file] = path.empty() ? kMissing : "unreadable";
        logFailure(file, music);
        return Buffer::Failed;
    }
    // Marked before the port is called, because decoded() ignores an answer for a file that is not
    // in this state.
    m_buffers[file] = Buffer::Decoding;
    m_port->decode(file, std::move(*bytes));
    return Buffer::Decoding;
}

void VoiceAudio::logFailure(const std::string& file, bool music) const {
    const char* kind = music ? "music" : "effect";
    const auto it = m_problems.find(file);
    if (it == m_problems.end() || it->second == kMissing) {
        logDebug(kTag, "missing %s: %s", kind, file.c_str());
    } else {
        logDebug(kTag, "cannot load %s %s: %s", kind, file.c_str(), it->second.c_str());
    }
}

void VoiceAudio::decoded(const std::string& file, bool ok, const std::string& problem) {
    const auto it = m_buffers.find(file);
    if (it == m_buffers.end() || it->second != Buffer::Decoding) return;
    if (!ok) {
        it->second = Buffer::Failed;
        m_problems[file] = problem.empty() ? "cannot be decoded" : problem;
        const bool music = m_hasMusic && m_music.file == file;
        logFailure(file, music);
        // These voices were still waiting, as none starts before its buffer is Ready, so the port
        // has nothing to stop.
        std::erase_if(m_effects, [&](const auto& entry) { return entry.second.file == file; });
        if (music) m_hasMusic = false;
        return;
    }
    it->second = Buffer::Ready;
    for (auto& [id, voice] : m_effects) {
        if (voice.file == file) tryStart(id, voice);
    }
    if (m_hasMusic && m_music.file == file) tryStart(kMusicVoice, m_music);
}

void VoiceAudio::ended(int voice) {
    if (voice == kMusicVoice) {
        // An end reported while the current track still waits cannot be about that track and must
        // not cancel it.
        if (m_hasMusic && m_music.started) m_hasMusic = false;
        return;
    }
    if (const auto it = m_effects.find(voice); it != m_effects.end() && it->second.started) {
        m_effects.erase(it);
    }
}

void VoiceAudio::allowed() {
    // A repeated call returns here, since the waiting voices have already had their try.
    if (std::exchange(m_allowed, true)) return;
    for (auto& [id, voice] : m_effects) tryStart(id, voice);
    if (m_hasMusic) tryStart(kMusicVoice, m_music);
}

void VoiceAudio::tryStart(int voice, Voice& v) {
    if (v.started || v.paused || !m_allowed) return;
    const auto it = m_buffers.find(v.file);
    if (it == m_buffers.end() || it->second != Buffer::Ready) return;
    v.started = true;
    // Only this copy gets the scaled gain; v.how keeps the one asked for, so setEffectsVolume()
    // can scale it afresh. A gain of 0.8 at effects volume 0.5 starts at 0.4.
    VoiceStart how = v.how;
    how.gain = voice == kMusicVoice ? m_musicVolume : effectGain(v.how.gain);
    m_port->start(voice, v.file, how);
}

void VoiceAudio::stopVoice(int voice, Voice& v) {
    if (v.started) m_port->stop(voice);
}

void VoiceAudio::pauseVoice(int voice, Voice& v) {
    if (v.paused) return;
    v.paused = true;
    if (v.started) m_port->pause(voice);
}

void VoiceAudio::resumeVoice(int voice, Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    if (v.started) {
        m_port->resume(voice);
    } else {
        // The voice was paused before it ever started, so the port has nothing to resume and this
        // may be its first start.
        tryStart(voice, v);
    }
}

int VoiceAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Ids start at 1, so they never meet the music's voice 0.
    const int id = m_nextId++;
    // Loading comes before the check for permission, so even an effect dropped below gets its file
    // decoded for the next request.
    if (load(file, false) == Buffer::Failed) return id;
    if (!m_allowed && !loop) return id;  // it would sound all at once with the first touch
    // Waiting and paused effects take up places too, as they are in the same map.
    if (int(m_effects.size()) >= kVoices) {
        logDebug(kTag, "no free voice for %s", file.c_str());
        return id;
    }
    // The gain is kept as asked; the effects volume scales it when the voice starts.
    Voice& voice = m_effects[id] = {.file = file,
                                    .how = {.loop = loop,
                                            .rate = pitch > 0.0f ? pitch : 1.0f,
                                            .pan = std::clamp(pan, -1.0f, 1.0f),
                                            .gain = clampVolume(gain)}};
    tryStart(id, voice);
    return id;
}

void VoiceAudio::stopEffect(int id) {
    if (const auto it = m_effects.find(id); it != m_effects.end()) {
        stopVoice(id, it->second);
        m_effects.erase(it);
    }
}

void VoiceAudio::pauseEffect(int id) {
    if (const auto it = m_effects.find(id); it != m_effects.end()) pauseVoice(id, it->second);
}

void VoiceAudio::resumeEffect(int id) {
    if (const auto it = m_effects.find(id); it != m_effects.end()) resumeVoice(id, it->second);
}

void VoiceAudio::stopAllEffects() {
    for (auto& [id, voice] : m_effects) stopVoice(id, voice);
    m_effects.clear();
}

void VoiceAudio::pauseAllEffects() {
    for (auto& [id, voice] : m_effects) pauseVoice(id, voice);
}

void VoiceAudio::resumeAllEffects() {
    for (auto& [id, voice] : m_effects) resumeVoice(id, voice);
}

void VoiceAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    for (const auto& [id, voice] : m_effects) {
        // A waiting voice is skipped because the port does not know it yet; tryStart() will use
        // the new volume.
        if (voice.started) m_port->setGain(id, effectGain(voice.how.gain));
    }
}

void VoiceAudio::preloadEffect(const std::string& file) {
    load(file, false);
}

void VoiceAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Must come first, while m_music still describes the old track; the assignment below resets
    // its started and paused flags.
    stopBackgroundMusic();
    if (load(file, true) == Buffer::Failed) return;
    m_music = {.file = file, .how = {.loop = loop}};
    m_hasMusic = true;
    tryStart(kMusicVoice, m_music);
}

void VoiceAudio::stopBackgroundMusic() {
    if (m_hasMusic) stopVoice(kMusicVoice, m_music);
    // m_music keeps its old contents, so it may be relied on only while this flag is set.
    m_hasMusic = false;
}

void VoiceAudio::pauseBackgroundMusic() {
    if (m_hasMusic) pauseVoice(kMusicVoice, m_music);
}

void VoiceAudio::resumeBackgroundMusic() {
    if (m_hasMusic) resumeVoice(kMusicVoice, m_music);
}

void VoiceAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_hasMusic && m_music.started) m_port->setGain(kMusicVoice, m_musicVolume);
}

bool VoiceAudio::isBackgroundMusicPlaying() const {
    return m_hasMusic && !m_music.paused;
}

}  // namespace engine
