/*
 * Draws a sprite with its colours turned in hue, by feeding a shared fragment program a 3 × 3
 * colour matrix and an alpha that belong to the sprite. The creators all lead to the
 * three-argument initWithTexture, which resets the hue and hooks the sprite to the program. After
 * that m_hue and m_shownOpacity are the inputs, and m_matrix and m_alpha are computed from them by
 * setHue, updateColor and draw. The uniform callback reads those results at draw time, so they
 * must be up to date before the base class draws.
 */
#include "toolkit/SpriteWithHue.h"

#include <cmath>

#include "base/Log.h"
#include "render/Program.h"
#include "render/ProgramCache.h"
#include "render/TextureLoader.h"
#include "scene/Director.h"

namespace {

constexpr const char* kTag = "SpriteWithHue";
// Key of the program in the Director's program cache. Whatever is stored under it first serves the
// sprites that come later.
constexpr const char* kProgramName = "hue_program";

/// Takes the first reference of a new sprite: autoreleased when `ok`, deleted otherwise.
SpriteWithHue* handOver(SpriteWithHue* sprite, bool ok) {
    if (!ok) {
        // The reference from `new` is the only one so far, so releasing it destroys the half-made
        // sprite.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

// --- creation ---

SpriteWithHue* SpriteWithHue::create(const std::string& filename) {
    engine::Texture* texture = engine::Director::shared().textureLoader().addImage(filename);
    if (!texture) {
        engine::logDebug(kTag, "no picture \"%s\": no hue sprite", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

SpriteWithHue* SpriteWithHue::create(const std::string& filename, const engine::Rect& rect) {
    engine::Texture* texture = engine::Director::shared().textureLoader().addImage(filename);
    if (!texture) {
        engine::logDebug(kTag, "no picture \"%s\": no hue sprite", filename.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture) {
    auto* sprite = new SpriteWithHue();
    // A null texture is refused inside initWithTexture, so handOver then frees the sprite and the
    // caller gets null.
    return handOver(sprite, sprite->initWithTexture(texture));
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                                bool rotated) {
    auto* sprite = new SpriteWithHue();
    return handOver(sprite, sprite->initWithTexture(texture, rect, rotated));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* spriteFrame) {
    auto* sprite = new SpriteWithHue();
    return handOver(sprite, sprite->initWithSpriteFrame(spriteFrame));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& spriteFrameName) {
    engine::SpriteFrame* frame =
        engine::Director::shared().spriteFrameCache().getSpriteFrameByName(spriteFrameName);
    if (!frame) return nullptr;  // the cache has logged it
    return createWithSpriteFrame(frame);
}

SpriteWithHue* createHueLayer(const std::string& filename) {
    if (SpriteWithHue* sprite = SpriteWithHue::create(filename)) return sprite;
    engine::logDebug(kTag, "no picture \"%s\": the layer starts empty", filename.c_str());
    // initWithTexture refuses a null texture, so the empty layer is first built on one transparent
    // pixel to get its program and uniforms.
    const engine::Image blank{1, 1, {0, 0, 0, 0}};
    SpriteWithHue* sprite = SpriteWithHue::createWithTexture(
        engine::Director::shared().textureLoader().addImage("empty hue layer", blank));
    // The pixel has done its work once init succeeded. The cast gives the null a texture type, so
    // that it selects the texture-pointer overload.
    if (sprite) sprite->setTexture(static_cast<engine::Texture*>(nullptr));
    return sprite;
}

// The callback set in initShader captures a plain `this`, which is why it has to be cleared here.
SpriteWithHue::~SpriteWithHue() {
    // Someone else may still hold the program state; its callback must not reach us.
    if (engine::ProgramState* state = programState()) state->setUniformCallback(nullptr);
}

// --- initialisation ---

bool SpriteWithHue::initWithTexture(engine::Texture* texture) {
    // The size cannot be read from a null texture, so an empty rect goes along and the
    // three-argument overload does the logging and refusing.
    if (!texture) return initWithTexture(texture, engine::Rect{});
    return initWithTexture(texture, engine::Rect{{0, 0}, texture->pixelSize()});
}

bool SpriteWithHue::initWithTexture(engine::Texture* texture, const engine::Rect& rect) {
    return initWithTexture(texture, rect, false);
}

// The other init methods end here. The hue is reset before initShader, because initShader computes
// the first colour matrix from it; initialising again therefore also puts the hue back to 0.
bool SpriteWithHue::initWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                    bool rotated) {
    if (!texture) {
        engine::logDebug(kTag, "no texture: no hue sprite");
        return false;
    }
    setTexture(texture);
    setTextureRect(rect, rotated);
    setupDefaultSettings();
    initShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(engine::SpriteFrame* spriteFrame) {
    if (!spriteFrame) {
        engine::logDebug(kTag, "no sprite frame: no hue sprite");
        return false;
    }
    const bool ok =
        initWithTexture(spriteFrame->texture(), spriteFrame->rect(), spriteFrame->isRotated());
    // Set only after a successful init, so a frame without a texture leaves the sprite without a
    // frame.
    if (ok) setSpriteFrame(spriteFrame);
    return ok;
}

void SpriteWithHue::setupDefaultSettings() {
    m_hue = 0.0f;
}

// The program is shared, but each sprite gets a ProgramState of its own; that is what lets two
// sprites show different hues at once. shaderBody() is consulted only on a cache miss, so a
// different body under the same name has no effect once the program is cached.
void SpriteWithHue::initShader() {
    engine::ProgramCache& cache = engine::Director::shared().programCache();
    engine::Program* program = cache.find(kProgramName);
    if (!program) {
        // World-point vertices through the view projection: the engine's standard stage.
        program = engine::Program::createWithDefaultVertex(shaderBody());
        cache.add(kProgramName, program);
    }
    engine::ProgramState* state = engine::ProgramState::create(program);
    // Read at each draw, so the values are the ones the last update or draw left.
    state->setUniformCallback([this](engine::UniformSetter& uniforms) {
        // Nine floats as they are: the shader reads them column-major, that is transposed.
        uniforms.setMat3("u_hue", &m_matrix[0][0]);
        uniforms.setFloat("u_alpha", m_alpha);
    });
    setProgramState(state);
    // Fills m_matrix and m_alpha from the current hue and opacity, so the callback has real values
    // for the first draw.
    updateColor();
}

const char* SpriteWithHue::shaderBody() const {
    return colorRotationShaderBody();
}

// --- colour ---

void SpriteWithHue::setHue(float hue) {
    m_hue = hue;
    updateColorMatrix();
}

// Computed afresh from the displayed opacity, so it can differ from m_alpha until the next
// updateColor or draw.
float SpriteWithHue::getAlpha() const {
    return static_cast<float>(displayedOpacity()) / 255.0f;
}

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    // Must precede the two updates below, which both read m_shownOpacity.
    m_shownOpacity = displayedOpacity();
    updateColorMatrix();
    updateAlpha();
}

// Rebuilds the matrix from the angle each time, so the opacity factor does not pile up over
// repeated calls. At opacity 51 the factor is 51 / 255 = 0.2; at 0 the whole matrix becomes zero.
void SpriteWithHue::updateColorMatrix() {
    hueMatrix(m_matrix, m_hue);
    premultiplyAlpha(m_matrix, static_cast<float>(m_shownOpacity) / 255.0f);
}

void SpriteWithHue::updateAlpha() {
    m_alpha = static_cast<float>(m_shownOpacity) / 255.0f;
}

void SpriteWithHue::draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
                         std::uint8_t displayedOpacity) {
    // A cascading parent's fade changes what is shown without calling our setters.
    if (displayedOpacity != m_shownOpacity) {
        m_shownOpacity = displayedOpacity;
        updateColorMatrix();
        updateAlpha();
    }
    Sprite::draw(renderer, nodeToWorld, displayedOpacity);
}

// --- shader and matrices ---

const char* colorRotationShaderBody() {
    // The names u_hue and u_alpha must match those set by the callback in initShader, and
    // v_texCoord the output of the default vertex stage. Alpha is left out of the rotation and
    // scaled by u_alpha alone.
    return R"(
precision mediump float;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * texel.rgb, texel.a * u_alpha);
}
)";
}

// For the three rotations, `rs` is the sine and `rc` the cosine, so hueMatrix can pass exact
// ratios without computing an angle. Row r tells where axis r goes for a row vector: here the y
// axis goes to (0, rc, rs).
void xRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = 1, mat[0][1] = 0, mat[0][2] = 0;
    mat[1][0] = 0, mat[1][1] = rc, mat[1][2] = rs;
    mat[2][0] = 0, mat[2][1] = -rs, mat[2][2] = rc;
}

void yRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = rc, mat[0][1] = 0, mat[0][2] = -rs;
    mat[1][0] = 0, mat[1][1] = 1, mat[1][2] = 0;
    mat[2][0] = rs, mat[2][1] = 0, mat[2][2] = rc;
}

void zRotateMat(float mat[3][3], float rs, float rc) {
    mat[0][0] = rc, mat[0][1] = rs, mat[0][2] = 0;
    mat[1][0] = -rs, mat[1][1] = rc, mat[1][2] = 0;
    mat[2][0] = 0, mat[2][1] = 0, mat[2][2] = 1;
}

// With `mat` passed as both b and out, the step is appended on the right; for a row vector it
// therefore acts after the rotations already in `mat`.
void matrixMult(const float a[3][3], const float b[3][3], float out[3][3]) {
    float product[3][3];
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            product[y][x] = b[y][0] * a[0][x] + b[y][1] * a[1][x] + b[y][2] * a[2][x];
        }
    }
    // Written only now, since out may be b.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) out[y][x] = product[y][x];
    }
}

// Followed as a row vector, grey (1, 1, 1) becomes (1, 0, √2) after the first rotation and (0, 0,
// √3) after the second. The turn about z leaves it there, and the last two rotations undo the
// first two in reverse order, so greys keep their colour. An angle of 2π/3 takes red (1, 0, 0) to
// green (0, 1, 0). An angle of π takes red to (-1/3, 2/3, 2/3), so results can leave the 0 to 1
// range.
void hueMatrix(float mat[3][3], float angle) {
    const float invSqrt2 = 1.0f / std::sqrt(2.0f);
    const float invSqrt3 = 1.0f / std::sqrt(3.0f);
    const float sqrt2OverSqrt3 = std::sqrt(2.0f) / std::sqrt(3.0f);
    float step[3][3];

    // Grey into the y-z plane, onto +z, turn about z, and back.
    xRotateMat(mat, invSqrt2, invSqrt2);
    yRotateMat(step, -invSqrt3, sqrt2OverSqrt3);
    matrixMult(step, mat, mat);
    zRotateMat(step, std::sin(angle), std::cos(angle));
    matrixMult(step, mat, mat);
    yRotateMat(step, invSqrt3, sqrt2OverSqrt3);
    matrixMult(step, mat, mat);
    xRotateMat(step, -invSqrt2, invSqrt2);
    matrixMult(step, mat, mat);
}

void premultiplyAlpha(float mat[3][3], float alpha) {
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) mat[y][x] *= alpha;
    }
}
