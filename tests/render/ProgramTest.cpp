// Custom programs: uniforms set by a node's callback change its pixels; each node keeps its
// own uniform values; a program that does not build is logged and draws the default way.
#include <string>
#include <vector>

#include "GlFixture.h"
#include "base/Log.h"
#include "nodes/RenderTexture.h"
#include "render/Program.h"
#include "render/gl/StandardShaders.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

// Recolours with a 3 × 3 matrix and scales by an alpha, as recolouring sprites do.
constexpr const char* kMatrixFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform mat3 u_matrix;
uniform float u_alpha;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_matrix * texel.rgb, texel.a) * u_alpha;
}
)";

Sprite* spriteWithMatrix(Program* program, std::vector<float> columnMajor, float alpha) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kRed, 16, 16));
    ProgramState* state = ProgramState::create(program);
    state->setUniformCallback([m = std::move(columnMajor), alpha](UniformSetter& uniforms) {
        uniforms.setMat3("u_matrix", m.data());
        uniforms.setFloat("u_alpha", alpha);
    });
    sprite->setProgramState(state);
    return sprite;
}

TEST_F(GlTest, UniformCallbacksRecolourEachNodeOnItsOwn) {
    Program* program = Program::create(shaders::positionTextureColorVertex, kMatrixFragment);
    // Column-major: the first column is where red goes.
    Sprite* toGreen = spriteWithMatrix(program, {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1.0f);
    Sprite* toBlueHalf = spriteWithMatrix(program, {0, 0, 1, 1, 0, 0, 0, 1, 0}, 0.5f);
    Sprite* plain = Sprite::createWithTexture(solidTexture(kRed, 16, 16));
    toGreen->setPosition(12, 32);
    toBlueHalf->setPosition(32, 32);
    plain->setPosition(52, 32);
    Node* root = Node::create();
    root->addChild(toGreen);
    root->addChild(toBlueHalf);
    root->addChild(plain);

    const Image frame = drawFrame(*root);
    EXPECT_COLOR(pixelAt(frame, 12, 32), kGreen);
    EXPECT_COLOR(pixelAt(frame, 32, 32), (Color4B{0, 0, 128, 255}));
    EXPECT_COLOR(pixelAt(frame, 52, 32), kRed);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);
}

// The first draw of a custom program compiles its variants then and there, in the middle of
// a pass: the quads waiting in that pass and the pixels under the compiling draws (the
// bottom-left ones) come out as drawn, in the canvas and in the frame after it.
TEST_F(GlTest, AProgramFirstDrawnInACanvasLeavesCanvasAndFrameAsDrawn) {
    Program* program = Program::create(shaders::positionTextureColorVertex, kMatrixFragment);
    Sprite* corner = Sprite::createWithTexture(solidTexture(kRed, 8, 8));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(0, 0);
    Sprite* toGreen = spriteWithMatrix(program, {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1.0f);
    toGreen->setPosition(16, 16);
    RenderTexture* canvas = RenderTexture::create(32, 32);
    canvas->beginWithClear({0, 0, 1, 1});
    corner->visit(renderer(), AffineTransform::identity(), 255);
    toGreen->visit(renderer(), AffineTransform::identity(), 255);
    canvas->end();
    const Image image = canvas->newImage();
    EXPECT_COLOR(pixelAt(image, 0, 0), kRed);
    EXPECT_COLOR(pixelAt(image, 16, 16), kGreen);
    EXPECT_COLOR(pixelAt(image, 28, 28), kBlue);

    // And in a frame: a second program first drawn there, beside the default one.
    Program* second = Program::create(shaders::positionTextureColorVertex, kMatrixFragment);
    Sprite* frameCorner = Sprite::createWithTexture(solidTexture(kWhite, 8, 8));
    frameCorner->setAnchorPoint({0, 0});
    frameCorner->setPosition(0, 0);
    Sprite* toBlue = spriteWithMatrix(second, {0, 0, 1, 1, 0, 0, 0, 1, 0}, 1.0f);
    toBlue->setPosition(32, 32);
    Node* root = Node::create();
    root->addChild(frameCorner);
    root->addChild(toBlue);
    const Image frame = drawFrame(*root);
    EXPECT_COLOR(pixelAt(frame, 0, 0), kWhite);
    EXPECT_COLOR(pixelAt(frame, 32, 32), kBlue);
    EXPECT_COLOR(pixelAt(frame, 60, 60), kBlack);
}

TEST_F(GlTest, BrokenOrPartialProgramsAreLoggedAndDrawnAnyway) {
    struct Case {
        const char* name;
        const char* fragment;
        Color4B expected;
        bool logsError;
    };
    const Case cases[] = {
        {"does not compile", "void main() { gl_FragColor = oops; }", kRed, true},
        {"no such uniform", shaders::positionTextureColorFragment, kRed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const int sink = addLogSink([&](LogPriority priority, std::string_view, std::string_view) {
            if (priority == LogPriority::Error) errors.emplace_back("error");
        });
        Sprite* sprite =
            spriteWithMatrix(Program::create(shaders::positionTextureColorVertex, c.fragment),
                             {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1.0f);
        sprite->setPosition(32, 32);
        Image frame = drawFrame(*sprite);
        frame = drawFrame(*sprite);  // a second frame must not try (or log) again
        removeLogSink(sink);
        EXPECT_COLOR(pixelAt(frame, 32, 32), c.expected);
        EXPECT_EQ(errors.size(), c.logsError ? 1u : 0u);
    }
}

}  // namespace
}  // namespace engine::test
