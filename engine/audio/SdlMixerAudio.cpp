/*
 * Plays effects and one music track through SDL_mixer, or hands back a SilentAudio when the audio
 * system will not open. An effect's file is resolved and decoded once and cached by name; playing
 * it picks a mixer channel and notes the effect's id, gain, file and loop flag in m_channels at
 * that channel's index. Later calls by id search that table, so an id works only while its sound
 * holds the channel. Music has its own slot in the mixer, outside the channels, and is loaded
 * afresh on each play.
 */
#include "audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/SilentAudio.h"
#include "base/Log.h"
#include "io/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlMixerAudio";
// Size of both the mixer's channel set and m_channels, so a channel number from SDL_mixer can
// index the table directly.
constexpr int kChannels = 32;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

// Rounds to the nearest step of the mixer's integer range: with MIX_MAX_VOLUME at 128, 0.3 gives
// 38.4, plus 0.5 is 38.9, cut to 38.
int mixerVolume(float volume) {
    return static_cast<int>(clampVolume(volume) * MIX_MAX_VOLUME + 0.5f);
}

class SdlMixerAudio : public AudioEngine {
public:
    explicit SdlMixerAudio(FileUtils& files) : m_files(files), m_channels(kChannels) {}

    ~SdlMixerAudio() override {
        // Playback halts before anything is freed, since the mixer reads chunk and music memory
        // while it plays. The music is reset by hand because member destructors run after this
        // body, when the device is already closed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        m_music.reset();
        m_chunks.clear();  // chunks must go before the device closes
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int playEffect(const std::string& file, bool loop, float pitch, float pan,
                   float gain) override {
        // The id is spent before the load, so a file that fails still gets a unique one; no
        // channel holds it, and a later stop, pause or resume finds nothing to do.
        const int id = m_nextId++;
        Mix_Chunk* chunk = loadChunk(file);
        if (!chunk) return id;
        // Effects count extra repeats: 0 plays once, -1 loops without end. When loops hold all 32
        // channels, channelFor returns -1, the mixer finds none free and the call fails.
        const int channel = Mix_PlayChannel(channelFor(file, loop), chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) {
            logDebug(kTag, "no free channel for %s: %s", file.c_str(), Mix_GetError());
            return id;
        }
        // SDL_mixer has no pitch control; effects play at their recorded speed.
        m_channels[channel] = {id, std::clamp(gain, 0.0f, 1.0f), file, loop};
        // A mixer channel keeps the volume of its previous sound, so each start sets it again.
        // Effects volume 0.5 with gain 0.5 gives 0.25, or 32 of 128.
        Mix_Volume(channel, mixerVolume(m_effectsVolume * m_channels[channel].gain));
        // The right side's share, the left getting the rest: pan 0 gives 127 on both sides, -1
        // gives 254 left and 0 right.
        const float right = std::clamp((pan + 1.0f) * 0.5f, 0.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>((1.0f - right) * 254 + 0.5f),
                       static_cast<Uint8>(right * 254 + 0.5f));
        return id;
    }

    void stopEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    }
    void pauseEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
    }
    void resumeEffect(int id) override {
        if (const int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
    }
    // Channel -1 addresses every channel; music is not on one and plays on.
    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void setEffectsVolume(float volume) override {
        m_effectsVolume = clampVolume(volume);
        // Combines the new volume with each channel's own gain, so sounds already playing change
        // at once and keep their relative loudness.
        for (int channel = 0; channel < kChannels; ++channel) {
            Mix_Volume(channel, mixerVolume(m_effectsVolume * m_channels[channel].gain));
        }
    }
    float effectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& file) override { loadChunk(file); }

    void playBackgroundMusic(const std::string& file, bool loop) override {
        // The old track ends before the new file is looked up, so a missing or unreadable file
        // leaves silence.
        Mix_HaltMusic();
        m_music.reset();
        const std::string path = m_files.fullPathForFilename(file);
        if (path.empty()) {
            logDebug(kTag, "missing music: %s", file.c_str());
            return;
        }
        m_music.reset(Mix_LoadMUS(path.c_str()));
        if (!m_music) {
            logDebug(kTag, "cannot load music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
        // Music counts plays, not extra repeats as effects do, so 1 is once.
        if (Mix_PlayMusic(m_music.get(), loop ? -1 : 1) != 0) {
            logDebug(kTag, "cannot play music %s: %s", file.c_str(), Mix_GetError());
        }
    }
    void stopBackgroundMusic() override { Mix_HaltMusic(); }
    void pauseBackgroundMusic() override { Mix_PauseMusic(); }
    void resumeBackgroundMusic() override { Mix_ResumeMusic(); }
    void setBackgroundMusicVolume(float volume) override {
        m_musicVolume = clampVolume(volume);
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
    float backgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override {
        // A paused track still counts as playing in SDL_mixer, hence the second test.
        return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }

private:
    struct ChannelState {
        int id = 0;  ///< the effect last started on this channel
        float gain = 1.0f;
        std::string file;
        bool loop = false;
    };

    /// Where a new effect plays: a one-shot effect that restarts takes the channel it still
    /// plays on, so a sound repeated quickly holds one channel, not all; else a free channel
    /// (-1 lets SDL_mixer pick); with none free, the oldest one-shot effect's, so a voice line
    /// is heard rather than dropped. Looping sounds keep theirs.
    int channelFor(const std::string& file, bool loop) const {
        int oldest = -1;
        bool anyFree = false;
        // The scan goes on past a free channel, because a later one may still play the same
        // one-shot file and that match wins.
        for (int channel = 0; channel < kChannels; ++channel) {
            const ChannelState& c = m_channels[channel];
            if (!Mix_Playing(channel)) {
                anyFree = true;
                continue;
            }
            if (c.loop) continue;
            if (!loop && c.file == file) return channel;
            // Ids only grow, so the smallest one belongs to the effect started first.
            if (oldest < 0 || c.id < m_channels[oldest].id) oldest = channel;
        }
        return anyFree ? -1 : oldest;
    }

    Mix_Chunk* loadChunk(const std::string& file) {
        if (const auto it = m_chunks.find(file); it != m_chunks.end()) return it->second.get();
        // A failed name is remembered for the engine's life, so a file that appears later is not
        // tried again.
        if (m_failed.count(file)) return nullptr;
        const std::string path = m_files.fullPathForFilename(file);
        ChunkPtr chunk(path.empty() ? nullptr : Mix_LoadWAV(path.c_str()));
        if (!chunk) {
            // Logged once: a scene may ask for a missing sound on every tap.
            m_failed.insert(file);
            if (path.empty()) {
                logDebug(kTag, "missing effect: %s", file.c_str());
            } else {
                logDebug(kTag, "cannot load effect %s: %s", file.c_str(), Mix_GetError());
            }
            return nullptr;
        }
        return m_chunks.emplace(file, std::move(chunk)).first->second.get();
    }

    /// The channel still playing (or paused on) effect `id`, or −1 once it has finished or
    /// its channel went to a later effect.
    int channelOf(int id) const {
        if (id <= 0) return -1;
        for (int channel = 0; channel < kChannels; ++channel) {
            // A finished sound leaves its id in the table, so the id alone is not enough;
            // Mix_Playing also holds for paused channels, which lets resumeEffect find them.
            if (m_channels[channel].id == id && Mix_Playing(channel)) return channel;
        }
        return -1;
    }

    FileUtils& m_files;
    std::map<std::string, ChunkPtr> m_chunks;
    std::set<std::string> m_failed;
    MusicPtr m_music;
    std::vector<ChannelState> m_channels;
    int m_nextId = 1;
    float m_effectsVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

}  // namespace

std::unique_ptr<AudioEngine> createSdlMixerAudio(FileUtils& files) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(kTag, "no audio device (%s); sound is off", SDL_GetError());
        return std::make_unique<SilentAudio>();
    }
    Mix_Init(MIX_INIT_MP3);  // without MP3 support loading reports each file instead
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(kTag, "no audio device (%s); sound is off", Mix_GetError());
        // Undoes the two successful inits in reverse order, as the destructor that would do it
        // belongs to an engine not yet made.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlMixerAudio>(files);
}

}  // namespace engine
