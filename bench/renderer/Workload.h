#pragma once

// The workloads every contestant of the renderer benchmark draws, and the loop that lets the
// driver (run.py) ask a contestant for frame times over stdin/stdout. Everything here is
// deterministic, so every contestant moves and draws the very same things.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kWidth = 768;
inline constexpr int kHeight = 1024;
inline constexpr int kBunnyW = 26, kBunnyH = 37;
inline constexpr int kDot = 8;
inline constexpr int kBrush = 64;

enum class Workload {
    Bunnies,         // W1: 26×37 alpha sprites, gravity and bounce, one texture
    ParticlesAlpha,  // W2: 8×8 particles moved every frame, alpha blend
    ParticlesAdd,    // W2: the same, additive blend
    TwoTextures,     // W3: bunnies whose texture alternates between two textures
    Atlas,           // W3: the same pictures taken from one atlas texture
    Stamps,          // W4: n erasing 64×64 stamps into a 768×1024 canvas, canvas to screen
};

inline bool parseWorkload(const std::string& name, Workload& out) {
    static const std::pair<const char*, Workload> names[] = {
        {"bunnies", Workload::Bunnies},
        {"particles-alpha", Workload::ParticlesAlpha},
        {"particles-add", Workload::ParticlesAdd},
        {"two-textures", Workload::TwoTextures},
        {"atlas", Workload::Atlas},
        {"stamps", Workload::Stamps}};
    for (const auto& [n, w] : names) {
        if (name == n) return out = w, true;
    }
    return false;
}

/// Straight-alpha RGBA pixels, rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A rounded blob with a soft edge and a face, tinted; `tint` 0 or 1 gives the two textures.
inline Pixels bunnyPixels(int tint) {
    Pixels p{kBunnyW, kBunnyH, std::vector<std::uint8_t>(kBunnyW * kBunnyH * 4)};
    for (int y = 0; y < kBunnyH; ++y) {
        for (int x = 0; x < kBunnyW; ++x) {
            const float dx = (x + 0.5f - kBunnyW / 2.0f) / (kBunnyW / 2.0f);
            const float dy = (y + 0.5f - kBunnyH / 2.0f) / (kBunnyH / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::fmin(1.0f, std::fmax(0.0f, (1.0f - d) * 4));
            std::uint8_t* px = &p.rgba[(y * kBunnyW + x) * 4];
            px[0] = tint ? 90 : 240;
            px[1] = std::uint8_t(120 + y * 3);
            px[2] = tint ? 240 : 90;
            px[3] = std::uint8_t(a * 255);
        }
    }
    return p;
}

/// Both bunny pictures side by side: 52×37.
inline Pixels atlasPixels() {
    const Pixels a = bunnyPixels(0), b = bunnyPixels(1);
    Pixels p{2 * kBunnyW, kBunnyH, std::vector<std::uint8_t>(2 * kBunnyW * kBunnyH * 4)};
    for (int y = 0; y < kBunnyH; ++y) {
        for (int x = 0; x < kBunnyW; ++x) {
            for (int c = 0; c < 4; ++c) {
                p.rgba[(y * 2 * kBunnyW + x) * 4 + c] = a.rgba[(y * kBunnyW + x) * 4 + c];
                p.rgba[(y * 2 * kBunnyW + kBunnyW + x) * 4 + c] = b.rgba[(y * kBunnyW + x) * 4 + c];
            }
        }
    }
    return p;
}

/// A white disc fading to its rim, `size` pixels square.
inline Pixels discPixels(int size) {
    Pixels p{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float a = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            std::uint8_t* px = &p.rgba[(y * size + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = std::uint8_t(std::fmin(1.0f, a * 1.5f) * 255);
        }
    }
    return p;
}

/// A small xorshift, so every contestant draws the same numbers.
struct Random {
    std::uint32_t state = 2463534242u;
    float next() {  // 0..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 24);
    }
};

/// Positions in window pixels, origin top-left, y down (the screen's way); a contestant with
/// y up flips them. x, y is a sprite's top-left corner.
struct Sprites {
    std::vector<float> x, y, vx, vy;
    std::vector<std::uint32_t> rgba;  // straight-alpha tint per sprite, r in the low byte
    Random random;

    /// Bunnymark: fall with gravity, bounce off the floor and walls. They start spread over
    /// the screen rather than in one corner, so frame times do not drift while they spread.
    void initBunnies(int n) {
        reset(n);
        for (int i = 0; i < n; ++i) {
            x[i] = random.next() * (kWidth - kBunnyW);
            y[i] = random.next() * (kHeight - kBunnyH);
            vx[i] = random.next() * 10;
            vy[i] = random.next() * 10 - 5;
            rgba[i] = 0xffffffffu;
        }
    }
    void stepBunnies() {
        constexpr float gravity = 0.5f, maxX = kWidth - kBunnyW, maxY = kHeight - kBunnyH;
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] += vx[i];
            y[i] += vy[i];
            vy[i] += gravity;
            if (x[i] > maxX)
                vx[i] *= -1, x[i] = maxX;
            else if (x[i] < 0)
                vx[i] *= -1, x[i] = 0;
            if (y[i] > maxY) {
                vy[i] *= -0.85f;
                y[i] = maxY;
                if (random.next() > 0.5f) vy[i] -= random.next() * 6;
            } else if (y[i] < 0) {
                vy[i] = 0;
                y[i] = 0;
            }
        }
    }

    /// Particles spread over the screen, drifting and wrapping around, each with a colour.
    void initParticles(int n) {
        reset(n);
        for (int i = 0; i < n; ++i) {
            x[i] = random.next() * kWidth;
            y[i] = random.next() * kHeight;
            const float angle = random.next() * 6.2831853f, speed = 0.5f + random.next() * 2;
            vx[i] = std::cos(angle) * speed;
            vy[i] = std::sin(angle) * speed;
            const auto c = [&] { return std::uint32_t(128 + random.next() * 127); };
            rgba[i] = c() | c() << 8 | c() << 16 | std::uint32_t(160) << 24;
        }
    }
    void stepParticles() {
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] += vx[i];
            y[i] += vy[i];
            if (x[i] < -kDot)
                x[i] += kWidth + kDot;
            else if (x[i] > kWidth)
                x[i] -= kWidth + kDot;
            if (y[i] < -kDot)
                y[i] += kHeight + kDot;
            else if (y[i] > kHeight)
                y[i] -= kHeight + kDot;
        }
    }

private:
    void reset(int n) {
        random = Random{};
        x.assign(n, 0);
        y.assign(n, 0);
        vx.assign(n, 0);
        vy.assign(n, 0);
        rgba.assign(n, 0);
    }
};

/// Where stamp `i` of frame `frame` lands (its centre, y down): a finger tracing a Lissajous
/// figure over the canvas, `n` stamps per frame.
inline void stampCentre(int frame, int i, int n, float& cx, float& cy) {
    const float t = (frame * n + i) * 0.003f;
    cx = kWidth * (0.5f + 0.42f * std::sin(3 * t));
    cy = kHeight * (0.5f + 0.42f * std::sin(2 * t + 0.5f));
}
/// The canvas colour before stamping (straight alpha), and the screen's clear colour.
inline constexpr float kCanvasColor[4] = {0.95f, 0.85f, 0.75f, 1.0f};
inline constexpr float kClearColor[4] = {0.1f, 0.2f, 0.3f, 1.0f};

/// One contestant: sets a workload up, then draws frames of it.
class Contestant {
public:
    virtual ~Contestant() = default;
    /// "key": "value" pairs for the driver, as a JSON object body (GL_RENDERER etc.).
    virtual std::string info() = 0;
    /// False when the contestant has no way to draw this workload.
    virtual bool setUp(Workload workload, int n) = 0;
    /// Moves and draws one frame, waits for the GPU (glFinish) — the timed part.
    virtual void frame(int index) = 0;
    /// Shows the frame drawn; not timed.
    virtual void present() = 0;
    /// A hash of the frame just drawn (before `present`), 0 where not read.
    virtual std::uint64_t frameHash() { return 0; }
};

/// FNV-1a of the bound framebuffer's kWidth × kHeight RGBA pixels; `readPixels` is
/// glReadPixels of whichever GL the contestant links.
template <class ReadPixels>
std::uint64_t hashFrame(ReadPixels readPixels) {
    std::vector<std::uint8_t> px(std::size_t(kWidth) * kHeight * 4);
    readPixels(0, 0, kWidth, kHeight, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */,
               px.data());
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : px) h = (h ^ b) * 1099511628211ull;
    return h;
}

/// CPU time of the whole process (the submitting thread and the driver's rasteriser threads):
/// steadier than wall time on a machine shared with other work.
inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// The worker loop: reads "run <workload> <n> <warm-up frames> <frames>" lines and answers
/// each with a JSON line of frame times in milliseconds; "hash <workload> <n> <frames>" draws
/// that many frames untimed and answers the last one's `frameHash`; "quit" ends it.
inline int serve(Contestant& contestant, const std::string& extraInfo = "") {
    std::printf("{\"ready\": true, %s%s}\n", contestant.info().c_str(), extraInfo.c_str());
    std::fflush(stdout);
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        char name[64] = {};
        int n = 0, warm = 0, frames = 0;
        const bool hash = std::sscanf(line, "hash %63s %d %d", name, &n, &frames) == 3;
        if (!hash && std::sscanf(line, "run %63s %d %d %d", name, &n, &warm, &frames) != 4) break;
        Workload workload{};
        if (!parseWorkload(name, workload) || !contestant.setUp(workload, n)) {
            std::printf("{\"skip\": true}\n");
            std::fflush(stdout);
            continue;
        }
        if (hash) {
            for (int i = 0; i < frames; ++i) {
                contestant.frame(i);
                if (i + 1 < frames) contestant.present();
            }
            std::printf("{\"hash\": \"%016llx\"}\n",
                        static_cast<unsigned long long>(contestant.frameHash()));
            contestant.present();
            std::fflush(stdout);
            continue;
        }
        int index = 0;
        for (int i = 0; i < warm; ++i, ++index) {
            contestant.frame(index);
            contestant.present();
        }
        std::string out = "{\"ms\": [", cpu = "], \"cpu\": [";
        for (int i = 0; i < frames; ++i, ++index) {
            const double start = nowMs(), startCpu = cpuMs();
            contestant.frame(index);
            const double ms = nowMs() - start, cpuUsed = cpuMs() - startCpu;
            contestant.present();
            char buf[32];
            std::snprintf(buf, sizeof buf, "%s%.4f", i ? "," : "", ms);
            out += buf;
            std::snprintf(buf, sizeof buf, "%s%.4f", i ? "," : "", cpuUsed);
            cpu += buf;
        }
        out += cpu + "]}";
        std::printf("%s\n", out.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace bench
