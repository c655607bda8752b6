#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/AudioEngine.h"
#include "audio/VoicePort.h"

namespace engine {

class FileUtils;

/// The engine's sound rules over a VoicePort, as SdlMixerAudio keeps them on the desktop: files
/// by name through `files` (which must outlive it), a missing or undecodable effect logged once
/// and silent, at most kVoices effects at a time, volumes clamped. Two things differ because
/// the port decodes asynchronously and may not start sound at once (a browser waits for the
/// first touch): a sound asked for while its file decodes starts when it is decoded (unless
/// stopped first); until the port allows sound, one-shot effects are dropped, while the music
/// and looping effects wait and start when it does. Paused sounds wait for their resume.
class VoiceAudio : public AudioEngine {
public:
    static constexpr int kVoices = 32;
    /// The voice the music plays on; effects play on their ids.
    static constexpr int kMusicVoice = 0;

    VoiceAudio(FileUtils& files, std::unique_ptr<VoicePort> port);

    /// The port's answers.
    void decoded(const std::string& file, bool ok, const std::string& problem = {});
    void ended(int voice);
    void allowed();
    bool isAllowed() const { return m_allowed; }

    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& file) override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return m_musicVolume; }
    /// True from the play until a stop, a pause or the end of an unlooped track, also while
    /// the track waits for its decoding or for sound to be allowed.
    bool isBackgroundMusicPlaying() const override;

private:
    enum class Buffer { Decoding, Ready, Failed };
    struct Voice {
        std::string file;
        VoiceStart how;
        bool started = false;  ///< handed to the port (else waiting)
        bool paused = false;
    };

    /// The buffer's state, asking for its decoding the first time; Failed (logged once for
    /// effects) when the file is missing or unreadable.
    Buffer load(const std::string& file, bool music);
    void logFailure(const std::string& file, bool music) const;
    /// Starts a waiting voice when its buffer is ready, sound is allowed and it is not paused.
    void tryStart(int voice, Voice& v);
    void stopVoice(int voice, Voice& v);
    void pauseVoice(int voice, Voice& v);
    void resumeVoice(int voice, Voice& v);
    float effectGain(float gain) const { return m_effectsVolume * gain; }

    FileUtils& m_files;
    std::unique_ptr<VoicePort> m_port;
    std::map<std::string, Buffer> m_buffers;
    std::map<std::string, std::string> m_problems;  ///< why a Failed buffer failed
    std::map<int, Voice> m_effects;                 ///< playing, paused or waiting, by id
    Voice m_music;
    bool m_hasMusic = false;
    bool m_allowed = false;
    int m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace engine
