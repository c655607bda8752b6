// Draw-call counting: one call per run of quads sharing texture, program and blend, the same
// count the null renderer reports for the same scene.
#include <functional>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "render/NullRenderer.h"
#include "render/Program.h"
#include "render/gl/StandardShaders.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

struct BatchCase {
    std::string name;
    /// Styles sprite `i` of 10 given two textures and a program state.
    std::function<void(Sprite&, int i, Texture* a, Texture* b, ProgramState* program)> style;
    int drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class Batching : public GlTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, CountsOneDrawPerRunOfEqualState) {
    Texture* a = solidTexture(kRed, 4, 4);
    Texture* b = solidTexture(kGreen, 4, 4);
    ProgramState* program = ProgramState::create(Program::create(
        shaders::positionTextureColorVertex, shaders::positionTextureColorFragment));
    Node* root = Node::create();
    for (int i = 0; i < 10; ++i) {
        Sprite* sprite = Sprite::createWithTexture(a);
        sprite->setPosition(float(4 + 6 * i), 32);
        GetParam().style(*sprite, i, a, b, program);
        root->addChild(sprite);
    }
    const Image frame = drawFrame(*root);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, GetParam().drawCalls);
    EXPECT_EQ(renderer().lastFrameStats().quads, 10);
    // Every sprite drew, whatever the batches: the first and the last are on screen.
    EXPECT_NE(pixelAt(frame, 4, 32), kBlack);
    EXPECT_NE(pixelAt(frame, 58, 32), kBlack);

    NullRenderer counting;
    counting.beginFrame({kSize, kSize}, {kSize, kSize}, {});
    root->visit(counting, AffineTransform::identity(), 255);
    counting.endFrame();
    EXPECT_EQ(counting.lastFrameStats().drawCalls, GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(BatchCase{"OneTexture",
                                [](Sprite&, int, Texture*, Texture*, ProgramState*) {}, 1},
                      BatchCase{"AlternatingTextures",
                                [](Sprite& s, int i, Texture* a, Texture* b, ProgramState*) {
                                    s.setTexture(i % 2 ? b : a);
                                },
                                10},
                      BatchCase{"TwoTexturesInRuns",
                                [](Sprite& s, int i, Texture* a, Texture* b, ProgramState*) {
                                    s.setTexture(i < 5 ? a : b);
                                },
                                2},
                      BatchCase{"BlendChangeInTheMiddle",
                                [](Sprite& s, int i, Texture*, Texture*, ProgramState*) {
                                    if (i >= 4 && i < 6) s.setBlendFunc(blend::additive);
                                },
                                3},
                      BatchCase{"ProgramChangeAtTheEnd",
                                [](Sprite& s, int i, Texture*, Texture*, ProgramState* program) {
                                    if (i == 9) s.setProgramState(program);
                                },
                                2},
                      BatchCase{"TintAndOpacityDoNotBreakBatches",
                                [](Sprite& s, int i, Texture*, Texture*, ProgramState*) {
                                    s.setColor({Color3B{255, std::uint8_t(25 * i), 255}});
                                    s.setOpacity(std::uint8_t(100 + 10 * i));
                                },
                                1}),
    [](const auto& info) { return info.param.name; });

// More quads than one draw call holds, and more than the stream buffer holds: every quad is
// still drawn, in as few calls as the index range allows.
TEST_F(GlTest, LongRunsSplitAndStillDrawEveryQuad) {
    constexpr int kQuads = 20000;
    std::vector<Quad> quads(kQuads);
    const Color4B white{255, 255, 255, 255};
    for (int i = 0; i < kQuads; ++i) {
        // Quads sweep the frame one pixel at a time; the last ones cover the top-right pixel.
        const float x = float(i % kSize), y = float((i / kSize) % kSize);
        quads[i] = {{x, y, 0, 1, white},
                    {x + 1, y, 1, 1, white},
                    {x, y + 1, 0, 0, white},
                    {x + 1, y + 1, 1, 0, white}};
    }
    quads.back() = {{60, 60, 0, 1, kGreen},
                    {64, 60, 1, 1, kGreen},
                    {60, 64, 0, 0, kGreen},
                    {64, 64, 1, 0, kGreen}};
    renderer().beginFrame({kSize, kSize}, {kSize, kSize}, {0, 0, 0, 1});
    renderer().submit({}, quads);
    renderer().endFrame();
    const Image frame = renderer().readFrame();
    EXPECT_EQ(renderer().lastFrameStats().quads, kQuads);
    // 170 quads per call at most (llvmpipe's rectangle path), and no call short of that
    // but the last.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, (kQuads + 169) / 170);
    EXPECT_COLOR(pixelAt(frame, 0, 0), kWhite);
    EXPECT_COLOR(pixelAt(frame, 62, 62), kGreen);
}

}  // namespace
}  // namespace engine::test
