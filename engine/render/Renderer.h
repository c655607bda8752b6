#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/Color.h"
#include "base/Image.h"
#include "base/PixelBox.h"
#include "base/Size.h"
#include "render/BlendFunc.h"
#include "render/Vertex.h"

namespace engine {

class Texture;
class Program;
class ProgramState;

/// What must match for quads to share one draw call.
struct DrawState {
    const Texture* texture = nullptr;  ///< null: the small default (white) texture
    BlendFunc blend = blend::premultiplied;
    const ProgramState* program = nullptr;  ///< null: the default textured-colour program

    bool operator==(const DrawState&) const = default;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    /// Pixels the frame's quads filled in the screen, as the rasteriser sees them: each quad's
    /// area, or with damage tracking its box's within the redrawn boxes (render targets not
    /// counted).
    double filledPixels = 0;
    /// With damage tracking: boxes redrawn (0: nothing changed), or the whole frame.
    int damageBoxes = 0;
    bool fullRedraw = true;
    /// With damage tracking: the frame is a fade's, its scene kept undimmed (redrawn where
    /// it changed) and copied dimmed in one quad.
    bool fadeComposed = false;
    /// With `checkDamage`: the largest difference of a channel between the frame as drawn and
    /// drawn whole, and how many pixels differ at all.
    int damageError = 0;
    int damageErrorPixels = 0;
};

/// How frames reach the screen.
enum class DamageTracking {
    Off,      ///< every frame drawn whole
    InPlace,  ///< only what changed, redrawn into the surface, which keeps its pixels (a pbuffer)
    Copied,   ///< only what changed, into a kept frame texture copied to the surface each frame
};

/// The drawing backend. Nodes submit quads in world points during a frame; the backend
/// batches consecutive quads with the same `DrawState`.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame that maps `designSize` points onto `framePixels` (exact fit), cleared
    /// to `clearColor`.
    virtual void beginFrame(Size designSize, Size framePixels, Color4F clearColor) = 0;
    virtual void submit(const DrawState& state, std::span<const Quad> quads) = 0;
    virtual void endFrame() = 0;

    /// Counts of the last finished frame.
    virtual FrameStats lastFrameStats() const = 0;
    /// Builds `program` (null: the default one) now and draws it, invisibly, the ways the game
    /// draws it, so its first use in a scene does not stall on shader compilation (~25 ms per
    /// blend, target and kind of texture on llvmpipe): the default program premultiplied into
    /// the frame (textures of both kinds of size), one-one into the frame and erasing into a
    /// render target; any other program premultiplied into the frame and a render target;
    /// both as `dimDrawing` draws them.
    /// Call outside a frame, e.g. at start-up before the first scene. The GL backend also
    /// warms a custom program by itself the first time it draws it.
    virtual void warmUp(const Program* program) {}
    /// Whether the backend draws pictures, and so needs their pixels.
    virtual bool drawsPictures() const { return false; }
    /// Uploads `pixels` (premultiplied, rows from the top, the texture's size) as `texture`'s
    /// now, unless it is uploaded already, so that its first draw does not (outside a frame, or
    /// between draws). The pixels are the upload's to change. A texture drawn before any such
    /// call the backend uploads from `TextureLoader::takePixels`, or its own pixels.
    virtual void upload(const Texture& texture, Image pixels) {}
    /// Dims what is drawn from now on into the current target to `keep` / 255 of its colour
    /// (alpha unchanged): on the frame's black, the picture a black quad of opacity
    /// 1 - keep / 255 over it would give, without filling the target once more. Render
    /// targets begun meanwhile are not dimmed; 255 or the next frame ends it. False where the
    /// backend cannot; the caller then draws the quad.
    virtual bool dimDrawing(std::uint8_t keep) { return false; }
    /// The last finished frame's pixels, rows from the top; empty where nothing is drawn.
    virtual Image readFrame() { return {}; }
    /// Each frame redraws, scissored, only the quads that meet the boxes of what changed since
    /// the frame before (the boxes of quads added, removed or changed in any way that shows:
    /// place, colour, picture, a picture drawn into, uniforms, order, a fade's dimming); a
    /// frame with nothing changed fills nothing, one with most of it changed is drawn whole.
    /// `showDamage` tints what each frame redrew on the surface (Copied only: a kept frame
    /// must not keep the tint). False, and nothing changes, where the backend cannot.
    virtual bool setDamageTracking(DamageTracking mode, bool showDamage = false) {
        return mode == DamageTracking::Off;
    }
    /// The boxes of the surface's pixels the last frame changed: none when nothing changed,
    /// the whole surface when it was drawn whole (always, without damage tracking). A window
    /// that can show only those sends no more.
    virtual std::vector<PixelBox> lastFrameChanged() const { return {}; }
    /// For the proof of damage tracking: each frame is also drawn whole and compared with the
    /// frame kept (FrameStats::damageError): into a spare target, or, drawn in place into the
    /// surface's own buffer (a window's rounds otherwise than a texture), over the frame itself
    /// once it is read, which then shows the frame drawn whole. Slow: a read-back of both.
    virtual void checkDamage(bool on) {}
    /// The kept frame and the frame drawn whole, rows from the top, when the last frame
    /// checked differed; else empty.
    virtual std::pair<Image, Image> damageMismatch() { return {}; }

    // Render targets (render textures). Backends without them (the null renderer) keep the
    // defaults: drawing into a target goes nowhere and the target keeps its own pixels.
    /// Sends what follows into `target`, one pixel per point, origin at its bottom-left, until
    /// the matching `endRenderTarget`. Targets nest; may be called inside or outside a frame.
    virtual void beginRenderTarget(Texture& target) {}
    virtual void endRenderTarget() {}
    /// Clears the current render target (straight-alpha colour).
    virtual void clearRenderTarget(Color4F color) {}
    /// The target's pixels, rows from the top, straight alpha; empty where unsupported.
    /// Waits for the driver to finish drawing into it.
    virtual Image readRenderTarget(Texture& target) { return {}; }
    /// Whether the driver has finished every draw into `target` sent so far, so that reading
    /// it back would not wait (true where the backend cannot tell, or draws nothing).
    virtual bool targetDrawn(const Texture& target) { return true; }
};

}  // namespace engine
