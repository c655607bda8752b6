#pragma once

#include <cstdint>
#include <string>

#include "base/Rect.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

/// A sprite whose colours turn about the grey axis of the RGB cube by a hue angle, in the
/// fragment shader ("hue_program", shared by all of them). The vertex colour is not used, so
/// a tint has no visible effect; opacity scales the colour matrix and the alpha alike.
class SpriteWithHue : public engine::Sprite {
public:
    /// Null, with a debug line, when the picture cannot be loaded.
    static SpriteWithHue* create(const std::string& filename);
    /// `rect` in pixels, origin at the picture's top-left.
    static SpriteWithHue* create(const std::string& filename, const engine::Rect& rect);
    static SpriteWithHue* createWithTexture(engine::Texture* texture);
    static SpriteWithHue* createWithTexture(engine::Texture* texture, const engine::Rect& rect,
                                            bool rotated = false);
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* spriteFrame);
    /// From the Director's sprite frame cache; null when no frame has that name.
    static SpriteWithHue* createWithSpriteFrameName(const std::string& spriteFrameName);

    ~SpriteWithHue() override;

    /// The base colour update, then the colour matrix and the alpha from displayed opacity.
    void updateColor() override;
    virtual bool initWithTexture(engine::Texture* texture);
    virtual bool initWithTexture(engine::Texture* texture, const engine::Rect& rect);
    virtual bool initWithTexture(engine::Texture* texture, const engine::Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(engine::SpriteFrame* spriteFrame);

    /// Radians; recomputes the colour matrix (the alpha stays).
    void setHue(float hue);
    float getHue() const { return m_hue; }
    /// Displayed opacity / 255.
    float getAlpha() const;
    /// Row-major: hue matrix times the opacity the sprite was last coloured or drawn with.
    const float (&colorMatrix() const)[3][3] { return m_matrix; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld,
              std::uint8_t displayedOpacity) override;

protected:
    SpriteWithHue() = default;

    void setupDefaultSettings();
    const char* shaderBody() const;

private:
    void initShader();
    void updateColorMatrix();
    void updateAlpha();

    float m_hue = 0;
    float m_matrix[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    float m_alpha = 1;
    /// The displayed opacity that `m_matrix` and `m_alpha` were computed from.
    std::uint8_t m_shownOpacity = 255;
};

/// A scene's hue layer: the sprite of `filename`, or, when that picture is missing, an empty
/// one (logged) that draws nothing until a later pick gives it a picture. Never null.
SpriteWithHue* createHueLayer(const std::string& filename);

/// GLSL ES 1.00 fragment stage: rgb = u_hue * texel.rgb, a = texel.a * u_alpha.
const char* colorRotationShaderBody();

// 3 × 3 float matrices, row-major (row r, column c at m[r][c]).
/// Rotation by `angle` radians about the grey axis.
void hueMatrix(float mat[3][3], float angle);
/// Every element times `alpha`.
void premultiplyAlpha(float mat[3][3], float alpha);
void xRotateMat(float mat[3][3], float rs, float rc);
void yRotateMat(float mat[3][3], float rs, float rc);
void zRotateMat(float mat[3][3], float rs, float rc);
/// out = b · a; `out` may be `b`.
void matrixMult(const float a[3][3], const float b[3][3], float out[3][3]);
