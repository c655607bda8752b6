// Frames drawn only where they changed, checked against the same frames drawn whole: the
// check draws into a spare target, and the frames after it must still reach the surface.
#include <GLES2/gl2.h>

#include "GlFixture.h"
#include "base/RefPtr.h"
#include "scene/Sprite.h"

namespace engine::test {
namespace {

/// The pixel at (at, at) of `framebuffer`, read straight from it.
Color4B surfacePixel(GLint framebuffer, int at) {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    std::uint8_t p[4] = {};
    glReadPixels(at, at, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(GlTest, FramesCheckedWholeAreStillDrawnIntoTheSurface) {
    GLint surface = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &surface);
    ASSERT_TRUE(renderer().setDamageTracking(DamageTracking::InPlace));
    renderer().checkDamage(true);
    RefPtr<Sprite> sprite(Sprite::createWithTexture(solidTexture(kWhite, kSize, kSize)));
    sprite->setAnchorPoint({0, 0});
    for (const Color4B colour : {kRed, kBlue, kGreen}) {
        sprite->setColor({colour.r, colour.g, colour.b});
        drawFrame(*sprite);
        EXPECT_EQ(renderer().lastFrameStats().damageErrorPixels, 0);
    }
    // Read at the end: reading binds the surface, which the next frame would then draw into.
    EXPECT_COLOR(surfacePixel(surface, kSize / 2), kGreen);
}

}  // namespace
}  // namespace engine::test
