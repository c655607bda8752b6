/*
 * Exercises ParticleSystem from both ends: emitter descriptions are written as plist files and
 * read back as definitions, and running systems are stepped frame by frame and judged by their
 * live count and drawn quads. The helpers at the top build those files in memory, including
 * embedded picture data, and the fixture puts a system into the running scene. Time moves only
 * through frames(), at a sixtieth of a second per frame, so the expected counts and positions
 * follow from the rates and lifespans given. Drawing checks read the last finished frame of a
 * RecordingRenderer, so at least one frame has to run after it is installed. Cases in a loop share
 * one scene, which is why they clear its children between rounds.
 */
#include "nodes/ParticleSystem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>

#include "NodesTestSupport.h"
#include "base/Log.h"
#include "base/Random.h"
#include "io/Plist.h"
#include "render/Texture.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"
#include "scene/Scene.h"

using namespace engine;
using Definition = ParticleSystem::Definition;

namespace {

// Packs up to three bytes into the top of a 24-bit value and cuts that into four 6-bit indices;
// bytes missing from the last group stay zero in the value.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (n > 1) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        // A group of n bytes fills n + 1 characters and the rest is padding. The single byte 0x4D
        // gives v = 0x4D0000, indices 19 and 16, and so "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? alphabet[(v >> (18 - 6 * k)) & 63] : '=';
        // Since i steps by 3, this hits after the groups at 54, 111 and so on: 19 groups, or 76
        // characters, to a line. The reader therefore has to skip line breaks inside the data.
        if (i % 57 == 54) out += '\n';  // files wrap their base64 text
    }
    return out;
}

// Compresses in a single deflate call, which works because the output buffer is sized for the
// worst case beforehand.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes) {
    // Zeroed allocator fields make zlib use its own default allocation functions.
    z_stream s{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own wrapper.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&s, bytes.size()) + 32);
    // zlib's input pointer is not const by default, but deflate does not write through it.
    s.next_in = const_cast<Bytef*>(bytes.data());
    s.avail_in = static_cast<uInt>(bytes.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // The size is taken from the stream before deflateEnd releases its state; the unused tail of
    // the buffer would otherwise end up in the encoded data.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// The body goes in unescaped, so callers pass finished key and value elements.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + body +
           "</dict></plist>\n";
}

// Whole numbers are written as reals too: std::to_string prints six decimals and no exponent, so
// 50 becomes 50.000000 and 1e30 is spelled out in full digits. Integer fields are thus read from a
// real element.
std::string entry(const std::string& key, double value) {
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>\n";
}

// Opposite corners average to the middle however the quad is turned, so this holds for rotated
// particles as well.
Vec2 centre(const Quad& q) {
    return {(q.bl.x + q.tr.x) / 2, (q.bl.y + q.tr.y) / 2};
}

/// A fountain with spread in every random quantity, so a different seed changes everything.
Definition fountain() {
    return {.maxParticles = 40,
            .lifespan = 1,
            .lifespanVariance = 0.2f,
            .angle = 90,
            .angleVariance = 30,
            .sourcePositionVariance = {10, 5},
            .startSize = 8,
            .startSizeVariance = 2,
            .gravity = {0, -50},
            .speed = 100,
            .speedVariance = 20};
}

// The default place (384, 512) is the centre that the size and radius tests below calculate from.
class ParticleSystemTest : public NodesTest {
protected:
    // The position is set before the node joins the scene, so the first particles already start
    // there. The returned pointer is not owning: a test that reads the system after it may have
    // left the scene needs a RefPtr.
    ParticleSystem* add(const Definition& d, Vec2 at = {384, 512}) {
        ParticleSystem* system = ParticleSystem::create(d);
        system->setPosition(at);
        scene()->addChild(system);
        return system;
    }
};

// Gives the fields distinct values where it can, so that two swapped keys show up as a mismatch.
// Some variance and colour keys are left out on purpose to see what absent ones read as.
TEST_F(ParticleSystemTest, ReadsTheUsualEmitterKeys) {
    const std::string text = plist(
        entry("maxParticles", 50) + entry("duration", 2.5) + entry("emitterType", 1) +
        entry("particleLifespan", 0.5) + entry("particleLifespanVariance", 0.25) +
        entry("angle", 45) + entry("angleVariance", 10) + entry("speed", 120) +
        entry("speedVariance", 5) + entry("gravityx", 3) + entry("gravityy", -40) +
        entry("radialAcceleration", 7) + entry("radialAccelVariance", 2) +
        entry("tangentialAcceleration", -6) + entry("tangentialAccelVariance", 1) +
        entry("startColorRed", 1) + entry("startColorGreen", 0.5) + entry("startColorBlue", 0.25) +
        entry("startColorAlpha", 0.75) + entry("startColorVarianceRed", 0.1) +
        entry("finishColorAlpha", 0) + entry("finishColorVarianceBlue", 0.3) +
        entry("startParticleSize", 32) + entry("startParticleSizeVariance", 4) +
        entry("finishParticleSize", -1) + entry("rotationStart", 15) +
        entry("rotationEndVariance", 90) + entry("sourcePositionx", 160) +
        entry("sourcePositiony", 240) + entry("sourcePositionVariancex", 12) +
        entry("blendFuncSource", 770) + entry("blendFuncDestination", 1) + entry("maxRadius", 100) +
        entry("maxRadiusVariance", 10) + entry("minRadius", 5) + entry("rotatePerSecond", 180) +
        entry("rotatePerSecondVariance", 20) +
        "<key>textureFileName</key><string>spark.png</string>\n");
    // Both files must exist before create runs, as it reads the description and looks for the
    // picture it names.
    writeFile("burst.plist", text);
    writePng("spark.png", 8, 4);

    ParticleSystem* system = ParticleSystem::create("burst.plist");
    const Definition& d = system->definition();
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_EQ(system->maxParticles(), 50);
    EXPECT_FLOAT_EQ(d.duration, 2.5f);
    EXPECT_EQ(d.emitterType, ParticleSystem::EmitterType::Radial);
    EXPECT_FLOAT_EQ(d.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(d.lifespanVariance, 0.25f);
    EXPECT_FLOAT_EQ(d.angle, 45);
    EXPECT_FLOAT_EQ(d.angleVariance, 10);
    EXPECT_FLOAT_EQ(d.speed, 120);
    EXPECT_FLOAT_EQ(d.speedVariance, 5);
    EXPECT_EQ(d.gravity, (Vec2{3, -40}));
    EXPECT_FLOAT_EQ(d.radialAcceleration, 7);
    EXPECT_FLOAT_EQ(d.radialAccelerationVariance, 2);
    EXPECT_FLOAT_EQ(d.tangentialAcceleration, -6);
    EXPECT_FLOAT_EQ(d.tangentialAccelerationVariance, 1);
    EXPECT_EQ(d.startColor, (Color4F{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(d.startColorVariance, (Color4F{0.1f, 0, 0, 0}));
    EXPECT_EQ(d.finishColor, (Color4F{1, 1, 1, 0}));  // absent channels keep their defaults
    EXPECT_FLOAT_EQ(d.finishColorVariance.b, 0.3f);
    EXPECT_FLOAT_EQ(d.startSize, 32);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 4);
    EXPECT_FLOAT_EQ(d.finishSize, -1);
    EXPECT_FLOAT_EQ(d.rotationStart, 15);
    EXPECT_FLOAT_EQ(d.rotationEndVariance, 90);
    EXPECT_EQ(d.sourcePositionVariance, (Vec2{12, 0}));
    EXPECT_EQ(d.blend, (BlendFunc{blend::srcAlpha, blend::one}));
    // The definition keeps the pair as the file gives it, while drawing uses one in place of
    // srcAlpha: particle colours are already multiplied by their alpha, and applying it again
    // would darken them.
    EXPECT_EQ(system->drawnBlendFunc(), (BlendFunc{blend::one, blend::one}));
    EXPECT_FLOAT_EQ(d.maxRadius, 100);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(d.minRadius, 5);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 180);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 20);
    // The description places the node; the caller may move it afterwards.
    EXPECT_EQ(system->position(), (Vec2{160, 240}));
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->pixelSize(), (Size{8, 4}));
    EXPECT_TRUE(system->isActive());
}

// The picture named in the description is never written, so the texture can only come from the
// embedded data. That data may be gzipped or a bare PNG, and both must decode to the same 6 × 3
// picture.
TEST_F(ParticleSystemTest, UsesTheEmbeddedCompressedTextureWhenTheFileIsMissing) {
    const auto png = pngBytes(6, 3, {255, 0, 0, 255});
    const struct {
        const char* name;
        std::vector<std::uint8_t> data;
    } cases[] = {{"gzip", gzip(png)}, {"plain png", png}};
    for (const auto& c : cases) {
        // Each case has its own picture name; with a shared one the second could be served from
        // the texture cache without decoding anything.
        const std::string file = std::string(c.name) + ".plist";
        writeFile(file, plist(entry("maxParticles", 5) + "<key>textureFileName</key><string>" +
                              c.name + "-absent.png</string>\n<key>textureImageData</key><string>" +
                              base64(c.data) + "</string>\n"));
        ParticleSystem* system = ParticleSystem::create(file);
        ASSERT_NE(system->texture(), nullptr) << c.name;
        EXPECT_EQ(system->texture()->pixelSize(), (Size{6, 3})) << c.name;
        // Cached under the picture's name, like a loaded file.
        EXPECT_EQ(Director::shared().textureLoader().find(std::string(c.name) + "-absent.png"),
                  system->texture());
    }
}

// Covers a file that is not there, XML that breaks off, a valid plist whose root is not a
// dictionary, and a good description with unusable picture data. Creation must return a node each
// time and log at least one line.
TEST_F(ParticleSystemTest, MissingOrCorruptDescriptionsGiveAnEmptyWorkingNode) {
    writeFile("garbage.plist", "<?xml version=\"1.0\"?><plist><dict><key>maxPart");
    writeFile("array.plist", "<?xml version=\"1.0\"?><plist><array><real>1</real></array></plist>");
    writeFile("bad-texture.plist",
              plist(entry("maxParticles", 5) +
                    "<key>textureImageData</key><string>H4sIAAAAnotgzip</string>\n"));
    const struct {
        const char* file;
        bool emits;
    } cases[] = {{"absent.plist", false},
                 {"garbage.plist", false},
                 {"array.plist", false},
                 {"bad-texture.plist", true}};  // untextured particles still work

    for (const auto& c : cases) {
        int lines = 0;
        // The sink holds a reference to the local counter, so it is removed before that goes out
        // of scope. Removing it straight after create also limits the count to lines logged while
        // loading.
        const int sink =
            addLogSink([&](LogPriority, std::string_view, std::string_view) { ++lines; });
        ParticleSystem* system = ParticleSystem::create(c.file);
        removeLogSink(sink);
        ASSERT_NE(system, nullptr) << c.file;
        EXPECT_GE(lines, 1) << c.file;
        EXPECT_EQ(system->texture(), nullptr) << c.file;
        EXPECT_EQ(system->isActive(), c.emits) << c.file;

        system->setAutoRemoveOnFinish(true);
        system->setPosition(100, 100);
        scene()->addChild(system);
        // Stop followed by reset must restart a system that has something to emit and leave an
        // empty one empty.
        system->stopSystem();
        system->resetSystem();
        frames(30);
        // Endless or empty: neither is ever finished, so auto-remove never fires.
        EXPECT_EQ(system->parent(), scene()) << c.file;
        EXPECT_EQ(system->particleCount() > 0, c.emits) << c.file;
        scene()->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, UnknownBlendFactorsFallBackToTheDefaultsWithOneLogLine) {
    // GL refuses such a pair at every draw; the file's numbers may also lie outside any
    // integer type. Each unknown factor takes its default; a known one is kept.
    const struct {
        // Held as doubles so that a case can carry a fraction such as 4.5 or a value like 1e30
        // into the file. In the third case 0x0302 is the known srcAlpha and stays, while 4.5 is no
        // factor and takes the default.
        double source, destination;
        BlendFunc read;
    } cases[] = {
        {12345, -7, blend::premultiplied},
        {1e30, 1, {blend::one, blend::one}},
        {0x0302, 4.5, blend::straightAlpha},
        {-1e300, 0x8004, {blend::one, 0x8004}},
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::string file = "blend" + std::to_string(index++) + ".plist";
        writeFile(file, plist(entry("maxParticles", 20) + entry("blendFuncSource", c.source) +
                              entry("blendFuncDestination", c.destination)));
        std::vector<std::string> lines;
        const int sink = addLogSink([&](LogPriority, std::string_view, std::string_view text) {
            lines.emplace_back(text);
        });
        ParticleSystem* system = ParticleSystem::create(file);
        removeLogSink(sink);
        SCOPED_TRACE(file);
        EXPECT_EQ(system->definition().blend, c.read);
        // The file name itself contains "blend", so this counts any line that names the file. One
        // is expected even in the first case, where both factors are unknown.
        const auto blendLines = std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.find("blend") != std::string::npos && l.find(file) != std::string::npos;
        });
        EXPECT_EQ(blendLines, 1);

        scene()->addChild(system);
        RecordingRenderer& renderer = recordDrawing();
        frames(3);
        ASSERT_FALSE(renderer.states().empty());
        // The system is the scene's only child, so the last recorded state is its own submit.
        EXPECT_EQ(renderer.states().back().blend, system->drawnBlendFunc());
        EXPECT_TRUE(isBlendFactor(system->drawnBlendFunc().source));
        EXPECT_TRUE(isBlendFactor(system->drawnBlendFunc().destination));
        scene()->removeAllChildren();
    }
}

// Converting a double to an integer type that cannot hold it is undefined in C++, so the limits
// have to be applied first. A count of 1e30 ends at 20000 and one of -1e30 at 0; a position type
// far below the range reads as Free.
TEST_F(ParticleSystemTest, NumbersOutsideTheIntegerRangeAreClampedNotCast) {
    writeFile("huge.plist", plist(entry("maxParticles", 1e30) + entry("positionType", -1e30)));
    ParticleSystem* system = ParticleSystem::create("huge.plist");
    EXPECT_EQ(system->maxParticles(), 20000);
    EXPECT_EQ(system->positionType(), ParticleSystem::PositionType::Free);
    writeFile("negative.plist", plist(entry("maxParticles", -1e30)));
    EXPECT_EQ(ParticleSystem::create("negative.plist")->maxParticles(), 0);
}

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverOneLifespanAndNeverMore) {
    ParticleSystem* system = add({.maxParticles = 12, .lifespan = 2});  // 6 per second
    frames(30);
    // 30 frames are half a second, so 6 per second gives 3; the tolerance of one allows for where
    // the first emission falls.
    EXPECT_NEAR(system->particleCount(), 3, 1);
    for (int i = 0; i < 300; ++i) {
        frames(1);
        ASSERT_LE(system->particleCount(), 12);
    }
    // After 5.5 seconds, well over two lifespans, births and deaths balance. One particle may have
    // died with its replacement not yet due, hence 11.
    EXPECT_GE(system->particleCount(), 11);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    RecordingRenderer& renderer = recordDrawing();
    auto run = [&](std::uint32_t seed) {
        // The old system goes first, since it would add its own quads and draw from the same
        // shared random generator. Seeding comes before the new system is added, so its whole life
        // runs from that seed.
        scene()->removeAllChildren();
        Random::shared().seed(seed);
        add(fountain());
        frames(45);
        std::vector<float> state;
        for (const Quad& q : renderer.quads()) {
            state.insert(state.end(), {q.bl.x, q.bl.y, q.tr.x, q.tr.y});
        }
        return state;
    };
    const auto first = run(7);
    ASSERT_FALSE(first.empty());
    // Compared exactly, without tolerance: equal seeds must lead to identical floats.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneDrawCall) {
    writePng("dot.png", 4, 4);
    Texture* dot = Director::shared().textureLoader().addImage("dot.png");
    ParticleSystem* system = add({.maxParticles = 60, .lifespan = 1, .blend = blend::additive});
    system->setTexture(dot);
    frames(40);
    ASSERT_GT(system->particleCount(), 20);
    // These figures come from the fixture's null renderer; the recorder is installed only
    // afterwards, because it can tell separate submits apart.
    const FrameStats stats = Director::shared().renderer().lastFrameStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.quads, system->particleCount());

    // One submit, not one per particle that the backend happens to merge.
    RecordingRenderer& renderer = recordDrawing();
    frames(1);
    ASSERT_EQ(renderer.states().size(), 1u);
    EXPECT_EQ(renderer.states()[0].texture, dot);
    EXPECT_EQ(renderer.states()[0].blend, (BlendFunc{blend::one, blend::one}));
    EXPECT_EQ(int(renderer.quads().size()), system->particleCount());
}

TEST_F(ParticleSystemTest, AFiniteSystemWithAutoRemoveTakesItselfAwayWhenAllParticlesDied) {
    for (bool autoRemove : {true, false}) {
        // The reference keeps the system alive after it removes itself, as the checks below still
        // read its count and parent.
        RefPtr<ParticleSystem> system(
            add({.maxParticles = 20, .duration = 0.25f, .lifespan = 0.5f}));
        system->setAutoRemoveOnFinish(autoRemove);
        frames(12);
        EXPECT_TRUE(system->isActive());
        frames(10);  // 0.37 s: emission is over, particles still live
        EXPECT_FALSE(system->isActive());
        EXPECT_GT(system->particleCount(), 0);
        EXPECT_EQ(system->parent(), scene());
        frames(30);  // 0.87 s: the last one emitted before 0.26 s is gone
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_EQ(system->parent(), autoRemove ? nullptr : scene()) << autoRemove;
        scene()->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndResetStartsAgain) {
    ParticleSystem* system = add({.maxParticles = 30, .lifespan = 1});
    frames(30);
    const int live = system->particleCount();
    ASSERT_GT(live, 5);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    frames(1);
    EXPECT_LE(system->particleCount(), live);
    EXPECT_GT(system->particleCount(), 0);
    int previous = system->particleCount();
    // With the frame above this makes 61 frames, just over the one-second lifespan, so the last
    // particle must be gone. A count that rises at any step would mean the stopped system still
    // emits.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_LE(system->particleCount(), previous);
        previous = system->particleCount();
    }
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(system->parent(), scene());  // no auto-remove asked for

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(30);
    EXPECT_GT(system->particleCount(), 5);
}

// Free particles stay where they were born, Relative ones follow the emitter's parent but not the
// emitter, and Grouped ones follow both. The emitter moves by (50, 20) and the parent by (30,
// -10), so Grouped with both moves shifts by (80, 10).
TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherLiveParticlesFollowTheEmitter) {
    RecordingRenderer& renderer = recordDrawing();
    using Type = ParticleSystem::PositionType;
    const struct {
        Type type;
        bool moveParent;
        Vec2 expectedShift;
    } cases[] = {{Type::Free, false, {0, 0}},       {Type::Relative, false, {0, 0}},
                 {Type::Grouped, false, {50, 20}},  {Type::Free, true, {0, 0}},
                 {Type::Relative, true, {30, -10}}, {Type::Grouped, true, {80, 10}}};
    for (const auto& c : cases) {
        scene()->removeAllChildren();
        Node* holder = Node::create();
        scene()->addChild(holder);
        // Still particles: no speed, no gravity, no spread; one per frame.
        ParticleSystem* system = ParticleSystem::create(
            Definition{.maxParticles = 1, .emissionRate = 60, .lifespan = 10});
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        holder->addChild(system);
        // The cap of one particle and its ten-second life keep the same quad in view, so before
        // and after compare one particle.
        frames(2);
        ASSERT_EQ(renderer.quads().size(), 1u);
        const Vec2 before = centre(renderer.quads()[0]);
        EXPECT_NEAR(before.x, 100, 1e-3);
        system->setPosition(150, 120);
        if (c.moveParent) holder->setPosition(30, -10);
        frames(1);
        ASSERT_EQ(renderer.quads().size(), 1u);
        const Vec2 after = centre(renderer.quads()[0]);
        EXPECT_NEAR(after.x - before.x, c.expectedShift.x, 1e-3) << int(c.type) << c.moveParent;
        EXPECT_NEAR(after.y - before.y, c.expectedShift.y, 1e-3) << int(c.type) << c.moveParent;
    }
}

TEST_F(ParticleSystemTest, QuadsAreSizedByTheNodeScaleRotatedAndPremultiplied) {
    RecordingRenderer& renderer = recordDrawing();
    // Start and finish colours match, as do the rotations, so the particle's age does not affect
    // the expected values.
    ParticleSystem* system = add({.maxParticles = 1,
                                  .emissionRate = 60,
                                  .lifespan = 10,
                                  .startColor = {1, 0.5f, 0, 0.5f},
                                  .finishColor = {1, 0.5f, 0, 0.5f},
                                  .startSize = 10,
                                  .rotationStart = 90,
                                  .rotationEnd = 90});
    system->setScale(2);
    frames(2);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const Quad& q = renderer.quads()[0];
    // 20 points wide at the node's scale, centred on the emitter; turned a quarter clockwise
    // the picture's bottom-left corner is at the top left.
    EXPECT_NEAR(q.bl.x, 374, 1e-3);
    EXPECT_NEAR(q.bl.y, 522, 1e-3);
    EXPECT_NEAR(q.tr.x, 394, 1e-3);
    EXPECT_NEAR(q.tr.y, 502, 1e-3);
    // Alpha 0.5 becomes 128 and scales the other channels: red 1 × 0.5 gives 128, green 0.5 × 0.5
    // × 255 = 63.75 rounds to 64.
    EXPECT_EQ(q.bl.color, (Color4B{128, 64, 0, 128}));
    EXPECT_EQ(q.bl.v, 1.0f);  // texture rows run from the top
    EXPECT_EQ(q.tl.v, 0.0f);

    system->setOpacity(0);  // the node's opacity fades the particles
    frames(1);
    EXPECT_EQ(renderer.quads()[0].bl.color.a, 0);
}

TEST_F(ParticleSystemTest, RadialEmittersCircleAtTheirRadius) {
    RecordingRenderer& renderer = recordDrawing();
    // Equal maximum and minimum radii keep the distance constant over the particle's life, leaving
    // rotation as the only motion.
    add({.maxParticles = 1,
         .emitterType = ParticleSystem::EmitterType::Radial,
         .emissionRate = 60,
         .lifespan = 10,
         .angle = 0,
         .maxRadius = 50,
         .minRadius = 50,
         .rotatePerSecond = 90});
    frames(2);
    ASSERT_EQ(renderer.quads().size(), 1u);
    const Vec2 start = centre(renderer.quads()[0]);
    EXPECT_NEAR(start.distance({384, 512}), 50, 1e-2);
    frames(60);  // a quarter turn later, still on the circle, a quarter turn on
    const Vec2 later = centre(renderer.quads()[0]);
    EXPECT_NEAR(later.distance({384, 512}), 50, 1e-2);
    // At 90 degrees per second, 60 frames turn it a quarter circle, and the chord between the two
    // points is 50 × √2, about 70.7. The looser tolerance allows for a small error in the angle.
    EXPECT_NEAR(later.distance(start), 50 * std::sqrt(2.0f), 0.5f);
}

}  // namespace
