/*
 * Measures each frame and writes it as one CSV row. The recorder times the frame, input and
 * present around calls made by the run loop, while a renderer that forwards to the real one adds
 * draw time, quads' area and uploads to the same shared counters. A row is made in two steps:
 * endFrame formats the first columns and holds them, and the next beginFrame, or the destructor,
 * appends the present time and writes the row. Each begin call therefore needs its end call, and
 * presenting belongs between endFrame and the next beginFrame.
 */
#include "FrameStats.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "base/Log.h"
#include "io/AtomicFile.h"
#include "render/Texture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"

namespace lumisette {
namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Counts the calling thread's CPU time alone, so the two readings of a span must come from the
// same thread for their difference to mean anything.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

/// Resident memory in kB, whole and its anonymous part (the rest is file-backed, mostly
/// library code, and shared memory); one read of statm, cheap enough for every frame.
struct Resident {
    long total = 0, anonymous = 0;
};

// statm counts in pages. With 4096-byte pages kb is 4, so 1000 resident pages of which 300 are
// shared give 4000 kB in total and 2800 kB anonymous. A file that can't be opened or parsed gives
// zeros.
Resident residentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return {};
    long pages = 0, resident = 0, shared = 0;
    const int read = std::fscanf(statm, "%ld %ld %ld", &pages, &resident, &shared);
    std::fclose(statm);
    if (read != 3) return {};
    const long kb = sysconf(_SC_PAGESIZE) / 1024;
    return {resident * kb, (resident - shared) * kb};
}

}  // namespace

// Held through shared pointers by the recorder and by the renderer that wrap returns, so either
// may be destroyed first.
struct FrameStatsRecorder::Counters {
    // This frame's.
    double drawWall = 0, drawCpu = 0;
    // Must outlive endFrame: writePending still takes the filled pixels and damage boxes from it.
    engine::FrameStats drawn;
    double pixels = 0;
    int uploads = 0;
    // At the frame's start.
    double startWall = 0, startCpu = 0;
    // A copy of the loader's running totals, which endFrame subtracts to get this frame's share.
    engine::TextureLoader::DecodeStats loadsBefore;
    double uploadSeconds = 0;
    // Input since the last frame's line.
    double inputWall = 0, inputCpu = 0;
    double inputStartWall = 0, inputStartCpu = 0;
    // The last ended frame's line, waiting for its present time.
    std::string pending;
    // Sampled in endFrame but partly written with the present columns, so it has to stay unchanged
    // until writePending has run.
    Resident resident;
    double presentWall = 0, presentCpu = 0;
    double presentStartWall = 0, presentStartCpu = 0;
};

namespace {

/// Forwards to the real backend, timing its frames and summing the pixels its quads cover.
class CountingRenderer final : public engine::Renderer {
public:
    CountingRenderer(std::unique_ptr<engine::Renderer> inner,
                     std::shared_ptr<FrameStatsRecorder::Counters> counters, bool uploads)
        : m_inner(std::move(inner)), m_counters(std::move(counters)), m_uploads(uploads) {}

    void beginFrame(engine::Size design, engine::Size frame, engine::Color4F clear) override {
        m_wall = wallSeconds();
        m_cpu = threadCpuSeconds();
        // Frame pixels per unit of design area: a 768×1024 frame over a 384×512 design gives 4, so
        // a 10×10 quad counts as 400 pixels.
        m_scale = frame.width * frame.height / (design.width * design.height);
        m_inner->beginFrame(design, frame, clear);
    }
    void submit(const engine::DrawState& state, std::span<const engine::Quad> quads) override {
        // Looked at before the call is forwarded, since a texture uploaded during the draw would
        // have its backend data afterwards and be missed.
        if (m_uploads && state.texture && !state.texture->backendData()) ++m_counters->uploads;
        // A parallelogram spanned by br - bl and tl - bl.
        const double scale = m_targets > 0 ? 1.0 : m_scale;
        for (const engine::Quad& q : quads) {
            const double ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y;
            const double bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
            // The cross product gives the area: edges (10, 0) and (0, 20) make 200. The absolute
            // value keeps mirrored quads from subtracting. Overlapping quads are summed and
            // nothing is clipped, so this can exceed the frame's size.
            m_counters->pixels += std::abs(ax * by - ay * bx) * scale;
        }
        m_inner->submit(state, quads);
    }
    void endFrame() override {
        // Forwarded before the clocks are read, so the backend's closing work counts as drawing,
        // and before the statistics are fetched, so they describe this frame.
        m_inner->endFrame();
        m_counters->drawWall += wallSeconds() - m_wall;
        m_counters->drawCpu += threadCpuSeconds() - m_cpu;
        m_counters->drawn = m_inner->lastFrameStats();
    }
    engine::FrameStats lastFrameStats() const override { return m_inner->lastFrameStats(); }
    std::vector<engine::PixelBox> lastFrameChanged() const override {
        return m_inner->lastFrameChanged();
    }
    bool drawsPictures() const override { return m_inner->drawsPictures(); }
    void upload(const engine::Texture& texture, engine::Image pixels) override {
        // Replacing the pixels of a texture that already has backend data adds to the upload time
        // but not to the upload count.
        if (m_uploads && !texture.backendData()) ++m_counters->uploads;
        const double start = wallSeconds();
        m_inner->upload(texture, std::move(pixels));
        m_counters->uploadSeconds += wallSeconds() - start;
    }
    void warmUp(const engine::Program* program) override { m_inner->warmUp(program); }
    bool dimDrawing(std::uint8_t keep) override { return m_inner->dimDrawing(keep); }
    engine::Image readFrame() override { return m_inner->readFrame(); }
    void beginRenderTarget(engine::Texture& target) override {
        ++m_targets;
        m_inner->beginRenderTarget(target);
    }
    void endRenderTarget() override {
        // The guard keeps an unmatched end from making the depth negative, which would make a
        // later target count at the screen's scale.
        if (m_targets > 0) --m_targets;
        m_inner->endRenderTarget();
    }
    void clearRenderTarget(engine::Color4F color) override { m_inner->clearRenderTarget(color); }
    engine::Image readRenderTarget(engine::Texture& target) override {
        return m_inner->readRenderTarget(target);
    }
    bool targetDrawn(const engine::Texture& target) override {
        return m_inner->targetDrawn(target);
    }
    bool setDamageTracking(engine::DamageTracking mode, bool showDamage) override {
        return m_inner->setDamageTracking(mode, showDamage);
    }
    void checkDamage(bool on) override { m_inner->checkDamage(on); }
    std::pair<engine::Image, engine::Image> damageMismatch() override {
        return m_inner->damageMismatch();
    }

private:
    std::unique_ptr<engine::Renderer> m_inner;
    std::shared_ptr<FrameStatsRecorder::Counters> m_counters;
    bool m_uploads;
    double m_wall = 0, m_cpu = 0, m_scale = 1;
    int m_targets = 0;
};

}  // namespace

std::unique_ptr<FrameStatsRecorder> FrameStatsRecorder::open(const std::string& path) {
    std::string problem;
    std::FILE* file = engine::openFileForWriting(path, &problem);
    if (!file) {
        engine::logError("runner", "cannot write frame statistics to %s: %s", path.c_str(),
                         problem.c_str());
        return nullptr;
    }
    // These 23 names must stay in the order of the values: the first 17 are filled by endFrame,
    // the last 6 by writePending. A new column has to go into the matching format as well.
    std::fputs(
        "t,scene,update_ms,update_cpu_ms,draw_ms,draw_cpu_ms,draw_calls,quads,pixels,"
        "decoded,decode_ms,uploaded,upload_ms,rss_kb,texture_kb,input_ms,input_cpu_ms,"
        "present_ms,present_cpu_ms,rss_anon_kb,rss_file_kb,filled_px,damage_boxes\n",
        file);
    // The constructor is private, which std::make_unique could not reach. The recorder takes over
    // the file and closes it in its destructor.
    return std::unique_ptr<FrameStatsRecorder>(new FrameStatsRecorder(file));
}

FrameStatsRecorder::FrameStatsRecorder(std::FILE* file)
    : m_file(file), m_counters(std::make_shared<Counters>()) {}

FrameStatsRecorder::~FrameStatsRecorder() {
    // The last frame has no following beginFrame to write its row, so it is written here, before
    // the file closes.
    writePending();
    std::fclose(m_file);
}

std::unique_ptr<engine::Renderer> FrameStatsRecorder::wrap(
    std::unique_ptr<engine::Renderer> renderer, bool uploads) {
    return std::make_unique<CountingRenderer>(std::move(renderer), m_counters, uploads);
}

void FrameStatsRecorder::beginInput() {
    m_counters->inputStartWall = wallSeconds();
    m_counters->inputStartCpu = threadCpuSeconds();
}

void FrameStatsRecorder::endInput() {
    Counters& c = *m_counters;
    // Added up, not assigned, as several touches or keys may arrive between two frames. endFrame
    // clears the sums once they are in a row.
    c.inputWall += wallSeconds() - c.inputStartWall;
    c.inputCpu += threadCpuSeconds() - c.inputStartCpu;
}

void FrameStatsRecorder::beginPresent() {
    m_counters->presentStartWall = wallSeconds();
    m_counters->presentStartCpu = threadCpuSeconds();
}

void FrameStatsRecorder::endPresent() {
    Counters& c = *m_counters;
    c.presentWall += wallSeconds() - c.presentStartWall;
    c.presentCpu += threadCpuSeconds() - c.presentStartCpu;
}

void FrameStatsRecorder::writePending() {
    Counters& c = *m_counters;
    // Nothing is held before the first frame has ended, so the first beginFrame writes no row.
    if (c.pending.empty()) return;
    // damage_boxes: -1 for a frame drawn whole.
    std::fprintf(m_file, "%s,%.6f,%.6f,%ld,%ld,%.0f,%d\n", c.pending.c_str(), c.presentWall * 1e3,
                 c.presentCpu * 1e3, c.resident.anonymous, c.resident.total - c.resident.anonymous,
                 c.drawn.filledPixels, c.drawn.fullRedraw ? -1 : c.drawn.damageBoxes);
    c.pending.clear();
    c.presentWall = c.presentCpu = 0;
}

void FrameStatsRecorder::beginFrame() {
    // Has to come before the resets below, which would wipe the draw statistics that the held row
    // still needs.
    writePending();
    Counters& c = *m_counters;
    c.drawWall = c.drawCpu = c.pixels = 0;
    c.drawn = {};
    c.uploads = 0;
    c.loadsBefore = engine::TextureLoader::decodeStats();
    c.uploadSeconds = 0;
    // The clocks start last, so writing the previous row and resetting the counters are not
    // charged to this frame.
    c.startWall = wallSeconds();
    c.startCpu = threadCpuSeconds();
}

void FrameStatsRecorder::endFrame(double gameTime, const std::string& scene) {
    Counters& c = *m_counters;
    // Both clocks are read before the memory sampling and formatting below, which keeps the
    // recorder's own work out of the frame's time.
    const double wall = wallSeconds() - c.startWall;
    const double cpu = threadCpuSeconds() - c.startCpu;
    const auto& loads = engine::TextureLoader::decodeStats();
    c.resident = residentKilobytes();
    char line[512];
    // Update time is what remains of the frame once drawing is taken away: 10 ms in all with 4 ms
    // between the renderer's beginFrame and endFrame gives 6 ms of update.
    std::snprintf(line, sizeof line,
                  "%.4f,%s,%.3f,%.3f,%.3f,%.3f,%d,%d,%.0f,%llu,%.3f,%d,%.3f,%ld,%zu,%.6f,%.6f",
                  gameTime, scene.c_str(), (wall - c.drawWall) * 1e3, (cpu - c.drawCpu) * 1e3,
                  c.drawWall * 1e3, c.drawCpu * 1e3, c.drawn.drawCalls, c.drawn.quads, c.pixels,
                  static_cast<unsigned long long>(loads.taken - c.loadsBefore.taken),
                  (loads.seconds - c.loadsBefore.seconds) * 1e3, c.uploads, c.uploadSeconds * 1e3,
                  c.resident.total, engine::Texture::liveBytes() / 1024, c.inputWall * 1e3,
                  c.inputCpu * 1e3);
    c.pending = line;
    c.inputWall = c.inputCpu = 0;
}

}  // namespace lumisette
