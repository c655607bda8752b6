/*
 * Connects VoiceAudio to the browser's sound through C functions implemented in JavaScript. Calls
 * go out through JsVoicePort, which replaces file names with numbers; answers come back through
 * the exported functions at the end, which reach the engine and its port by two global pointers.
 * The factory sets these pointers and the destructor clears them, so there is room for one live
 * engine at a time.
 */
#include "audio/WebAudio.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <vector>

#include "audio/SilentAudio.h"
#include "audio/VoiceAudio.h"
#include "base/Log.h"

extern "C" {
// web/js/audio.js
int lumisette_audio_open();
void lumisette_audio_decode(int buffer, const std::uint8_t* bytes, std::size_t size);
void lumisette_audio_start(int voice, int buffer, int loop, float rate, float pan, float gain);
void lumisette_audio_stop(int voice);
void lumisette_audio_pause(int voice);
void lumisette_audio_resume(int voice);
void lumisette_audio_gain(int voice, float gain);
}

namespace engine {
namespace {

/// Buffers travel to JavaScript by number; the names stay here.
class JsVoicePort : public VoicePort {
public:
    // Numbers start at 1 in order of decoding: the first file gets 1 and sits at index 0 of
    // m_files. VoiceAudio decodes each name once, so no name gets two numbers.
    void decode(const std::string& file, std::vector<std::uint8_t> bytes) override {
        const int number = int(m_files.size()) + 1;
        m_numbers[file] = number;
        m_files.push_back(file);
        // The bytes are freed when this method returns, so the pointer is good only during the
        // call.
        lumisette_audio_decode(number, bytes.data(), bytes.size());
    }
    void start(int voice, const std::string& file, const VoiceStart& how) override {
        // The name is already numbered here, because VoiceAudio starts a voice only on a buffer
        // that has been decoded.
        lumisette_audio_start(voice, m_numbers[file], how.loop, how.rate, how.pan, how.gain);
    }
    void stop(int voice) override { lumisette_audio_stop(voice); }
    void pause(int voice) override { lumisette_audio_pause(voice); }
    void resume(int voice) override { lumisette_audio_resume(voice); }
    void setGain(int voice, float gain) override { lumisette_audio_gain(voice, gain); }

    const std::string* fileOf(int number) const {
        return number >= 1 && number <= int(m_files.size()) ? &m_files[number - 1] : nullptr;
    }

private:
    std::map<std::string, int> m_numbers;
    std::vector<std::string> m_files;
};

/// The engine the page's answers go to (the browser calls back into C functions), and its port.
VoiceAudio* g_live = nullptr;
const JsVoicePort* g_port = nullptr;

class WebAudio : public VoiceAudio {
public:
    WebAudio(FileUtils& files, std::unique_ptr<JsVoicePort> port)
        : VoiceAudio(files, std::move(port)) {}
    ~WebAudio() override {
        // The base class still owns the port at this point, so the page can be told to stop its
        // voices.
        stopAllEffects();
        stopBackgroundMusic();
        // An answer that arrives after this finds a null pointer and is dropped.
        g_live = nullptr;
        g_port = nullptr;
    }
};

}  // namespace

std::unique_ptr<AudioEngine> createWebAudio(FileUtils& files) {
    if (!lumisette_audio_open()) {
        logInfo("WebAudio", "no Web Audio in this browser; sound is off");
        return std::make_unique<SilentAudio>();
    }
    auto port = std::make_unique<JsVoicePort>();
    // Taken before the move below; moving a unique_ptr leaves the object where it is, so the
    // pointer holds while the engine owns the port.
    g_port = port.get();
    auto audio = std::make_unique<WebAudio>(files, std::move(port));
    g_live = audio.get();
    return audio;
}

}  // namespace engine

// The page's answers, called from web/js/audio.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lumisette_audio_decoded(int buffer, int ok, const char* problem) {
    if (!engine::g_live || !engine::g_port) return;
    // A number that was never handed out gives null, and the answer is ignored.
    if (const std::string* file = engine::g_port->fileOf(buffer)) {
        engine::g_live->decoded(*file, ok != 0, problem ? problem : "");
    }
}

EMSCRIPTEN_KEEPALIVE void lumisette_audio_ended(int voice) {
    if (engine::g_live) engine::g_live->ended(voice);
}

EMSCRIPTEN_KEEPALIVE void lumisette_audio_allowed() {
    if (engine::g_live) engine::g_live->allowed();
}
}
