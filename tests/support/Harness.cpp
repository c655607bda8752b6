/*
 * Runs the game inside the test process and lets a test drive it by hand. The constructor prepares
 * a data directory and a log sink, then builds a Session, and frames, touches and keys all go
 * through that session. Of the input calls here, only the two gestures step frames; after the
 * others a test steps the clock itself. Scene and settings queries ask the shared Director at the
 * moment of the call, and node lookups search a drawing-order list built afresh each time.
 */
#include "Harness.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include <gtest/gtest.h>

#include "io/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace lumisette::test {

std::function<void()> defaultCreateApplication;

namespace {

std::string makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumisette-test-XXXXXX").string();
    // mkdtemp creates the directory and writes the chosen letters over the six X's in place, so
    // the pattern returned below is the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

// Puts a node between its children with negative z-order and the rest: children at -1, 0 and 2
// give -1, the node, 0, 2. This relies on the children being sorted by z-order, as the first loop
// stops at the first one that is not negative.
void collect(engine::Node* node, std::vector<engine::Node*>& out) {
    const auto& kids = node->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) collect(kids[i], out);
}

}  // namespace

Harness::Harness(HarnessOptions options) : m_options(std::move(options)) {
    m_dataDir = makeTempDir();
    engine::setStderrLogging(false);
    // Added before the session exists, so that messages from its construction and launch are kept
    // too. The sink holds `this`, so the harness must stay at one address.
    m_logSink = engine::addLogSink(
        [this](engine::LogPriority priority, std::string_view tag, std::string_view text) {
            m_logs.push_back({priority, std::string(tag), std::string(text)});
        });
    SessionOptions session;
    session.seed = m_options.seed;
    session.framePixels = m_options.framePixels;
    session.assetDir = LUMISETTE_ASSET_DIR;
    session.dataDir = m_dataDir;
    session.gl = m_options.gl;
    // The default hook is read here, so it has to be set before a harness is constructed without
    // its own.
    auto create =
        m_options.createApplication ? m_options.createApplication : defaultCreateApplication;
    m_session = std::make_unique<Session>(session, create);
    if (m_options.launch) launch();
}

Harness::~Harness() {
    // The order matters: the session goes while the sink can still take its last messages, the
    // sink goes before the log vector it writes to, and the directory goes once no session uses
    // it.
    m_session.reset();
    engine::removeLogSink(m_logSink);
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

bool Harness::launch() {
    return m_session->launch();
}

void Harness::step(double seconds) {
    // Rounds to the nearest whole frame: 2.4 frames' worth of time runs 2, 2.6 runs 3.
    stepFrames(int(std::lround(seconds / Session::kFrameSeconds)));
}

void Harness::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) m_session->frame();
}

double Harness::time() const {
    return m_session->gameTime();
}

void Harness::stepUntil(double gameTime) {
    // The distance in frames, rounded up, plus two spare: a target 2.3 frames away allows 5. A
    // target already passed runs none and does not fail.
    const int frames = int(std::ceil((gameTime - time()) / Session::kFrameSeconds)) + 2;
    // The clock is read before each frame, and the tolerance keeps rounding error from costing an
    // extra one.
    for (int i = 0; i < frames && time() < gameTime - 1e-6; ++i) stepFrames(1);
    if (time() < gameTime - 1e-6) {
        ADD_FAILURE() << "the game clock stopped at " << time() << " s, short of " << gameTime;
    }
}

void Harness::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void Harness::press(float x, float y, int finger) {
    m_session->touch(engine::TouchPhase::Began, finger, {x, y});
}

void Harness::move(float x, float y, int finger) {
    m_session->touch(engine::TouchPhase::Moved, finger, {x, y});
}

void Harness::release(float x, float y, int finger) {
    m_session->touch(engine::TouchPhase::Ended, finger, {x, y});
}

// No frame runs between the last move and the release. A path of one point is a press and release
// with no frame between, like a tap.
void Harness::drag(const std::vector<engine::Vec2>& path) {
    if (path.empty()) return;
    press(path.front().x, path.front().y);
    for (std::size_t i = 1; i < path.size(); ++i) {
        stepFrames(1);
        move(path[i].x, path[i].y);
    }
    release(path.back().x, path.back().y);
}

void Harness::twoFingerGesture(engine::Vec2 centre, float fromDistance, float toDistance,
                               float fromAngle, float toAngle, int frames) {
    // The fingers lie opposite each other, half the distance from the centre: 100 apart at 0
    // degrees about (200, 300) gives (150, 300) and (250, 300).
    auto fingers = [&](float distance, float angle) {
        const float r = angle * std::numbers::pi_v<float> / 180.0f;
        const engine::Vec2 half{std::cos(r) * distance / 2, std::sin(r) * distance / 2};
        return std::pair{centre - half, centre + half};
    };
    auto [a, b] = fingers(fromDistance, fromAngle);
    press(a.x, a.y, 0);
    press(b.x, b.y, 1);
    for (int i = 1; i <= frames; ++i) {
        stepFrames(1);
        // Starts one share in, because the presses already stand at the first values; 4 frames
        // give 0.25, 0.5, 0.75 and 1, so the last move lands on the final values.
        const float f = float(i) / float(std::max(frames, 1));
        std::tie(a, b) = fingers(fromDistance + (toDistance - fromDistance) * f,
                                 fromAngle + (toAngle - fromAngle) * f);
        move(a.x, a.y, 0);
        move(b.x, b.y, 1);
    }
    release(a.x, a.y, 0);
    release(b.x, b.y, 1);
}

void Harness::backKey() {
    m_session->backKey();
}
void Harness::background() {
    m_session->background();
}
void Harness::foreground() {
    m_session->foreground();
}

std::vector<std::string> Harness::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& r : m_session->audio().records()) {
        if (r.kind == engine::AudioRecord::Kind::PlayEffect) files.push_back(r.file);
    }
    return files;
}

engine::SettingsStore& Harness::settings() {
    return engine::Director::shared().settings();
}

bool Harness::logged(const std::string& text) const {
    for (const auto& line : m_logs) {
        // A case-sensitive match anywhere in the message; the tag is not searched.
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

engine::Scene* Harness::scene() const {
    return engine::Director::shared().runningScene();
}

std::string Harness::sceneName() const {
    const engine::Scene* s = scene();
    return s ? s->displayName() : std::string();
}

std::vector<engine::Node*> Harness::allNodes() const {
    std::vector<engine::Node*> nodes;
    // The scene itself is in the list, and without a running scene the list is empty. The pointers
    // are borrowed and last only as long as their nodes.
    if (engine::Scene* s = scene()) collect(s, nodes);
    return nodes;
}

engine::Node* Harness::byTag(int tag) const {
    for (engine::Node* n : allNodes()) {
        // The first match in drawing order wins, and the scene's own tag does not count.
        if (n->tag() == tag && n != scene()) return n;
    }
    return nullptr;
}

engine::Node* Harness::byName(const std::string& name) const {
    for (engine::Node* n : allNodes()) {
        if (n->name() == name) return n;
    }
    return nullptr;
}

std::vector<engine::Node*> Harness::allBySprite(const std::string& fileName) const {
    std::vector<engine::Node*> found;
    for (engine::Node* n : allNodes()) {
        // The cast also accepts classes derived from Sprite; other nodes are passed over.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(n);
            sprite && sprite->fileName() == fileName) {
            found.push_back(n);
        }
    }
    return found;
}

engine::Node* Harness::bySprite(const std::string& fileName) const {
    auto found = allBySprite(fileName);
    return found.empty() ? nullptr : found.front();
}

engine::Image Harness::screenshot() {
    return m_session->screenshot();
}

}  // namespace lumisette::test
