#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/Rect.h"
#include "base/Size.h"
#include "render/Renderer.h"
#include "render/Vertex.h"

namespace engine {

/// Everything about a run of quads that decides the pixels it makes besides the quads
/// themselves. Pointers are compared, never followed: the previous frame's may be gone.
struct DrawKey {
    std::uint64_t texture = 0;         ///< Texture::id(), 0 for the default white texture
    std::uint64_t textureVersion = 0;  ///< Texture::contentVersion() when it was submitted
    BlendFunc blend;
    const void* program = nullptr;  ///< the ProgramState
    const void* shaders = nullptr;  ///< its Program
    std::uint64_t uniforms = 0;     ///< a hash of the uniform values it set
    std::uint8_t dim = 255;         ///< a fade's dimming (see Renderer::dimDrawing)

    bool operator==(const DrawKey&) const = default;
};

/// The quads a frame drew into the screen, in order, as runs of one key.
class DrawList {
public:
    struct Run {
        DrawKey key;
        DrawState state;  ///< valid only during the frame that recorded it
        std::size_t first = 0, count = 0;
    };
    /// Appends `quads` as submitted (not dimmed: `key.dim` says how they are to be drawn);
    /// returns the index of their first.
    std::size_t add(const DrawKey& key, const DrawState& state, std::span<const Quad> quads);
    void clear() {
        m_runs.clear();
        m_quads.clear();
    }
    bool empty() const { return m_runs.empty(); }
    /// Gives each run its texture's version now: the frame shows a canvas as it is at the
    /// frame's end, drawn into after its quads were submitted or not.
    void refreshVersions();
    const std::vector<Run>& runs() const { return m_runs; }
    std::vector<Quad>& quads() { return m_quads; }
    const std::vector<Quad>& quads() const { return m_quads; }
    std::span<const Quad> quadsOf(const Run& run) const {
        return {m_quads.data() + run.first, run.count};
    }

private:
    std::vector<Run> m_runs;
    std::vector<Quad> m_quads;
};

/// The axis-aligned box of a quad's corners.
Rect boxOf(const Quad& quad);

/// What changed on screen between two frames, as the 64 × 64 pixel tiles it meets (the
/// rasteriser's: llvmpipe picks its 8-bit path per tile, so a tile is redrawn whole), or the
/// whole frame. Exact as long as every pixel outside the tiles is made by the same quads, with
/// the same keys, in the same order, in both frames.
class FrameDamage {
public:
    static constexpr int kTile = 64;
    /// Tiles over this share of the frame make it a full redraw.
    static constexpr float kFullShare = 0.75f;
    /// A tile rectangle in pixels, origin bottom-left, ends exclusive.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    /// `frame` points shown on `width` × `height` pixels.
    FrameDamage(Size frame, int width, int height);
    /// Marks the tiles `box` (points) meets, a pixel around it included.
    void add(const Rect& box);
    void addAll(std::span<const Quad> quads);
    void setFull() { m_full = true; }
    /// Full when the tiles pass kFullShare.
    void settle();

    bool full() const { return m_full; }
    bool none() const { return !m_full && m_count == 0; }
    /// The marked tiles as disjoint rectangles: each row's runs, joined with the rows above
    /// while they span the same columns. Meaningful when not full.
    std::vector<PixelRect> rects() const;
    /// The same in points.
    std::vector<Rect> boxes() const;
    Size frame() const { return m_frame; }

private:
    Size m_frame;
    int m_width, m_height, m_columns, m_rows;
    float m_sx, m_sy;
    std::vector<std::uint8_t> m_tiles;  // row by row from the bottom
    int m_count = 0;
    bool m_full = false;
};

/// What was drawn into a canvas from one of its versions to another: a box of its texels
/// (x across, y down the rows as stored, i.e. texture coordinates times its size).
struct CanvasDrawing {
    std::uint64_t from = 0, to = 0;
    Rect texels;
    Size size;
};
/// By texture id.
using CanvasDrawings = std::unordered_map<std::uint64_t, CanvasDrawing>;

/// The box where `quad` shows `texels` of a texture of `size`: their texture coordinates,
/// a texel wider for filtering, mapped to the screen. The quad's whole box where its texture
/// coordinates are not those of a plain parallelogram within the texture.
Rect shownArea(const Quad& quad, const Rect& texels, Size size);

/// Adds to `damage` the boxes of whatever differs between `before` and `now`: runs are
/// matched in order (one skipped on either side where that realigns them), matched runs of
/// equal length quad by quad; everything unmatched counts with its box. Runs whose only
/// change is their canvas's version, drawn into from the one to the other as `drawn` says,
/// count with where they show what was drawn.
void addDifferences(const DrawList& before, const DrawList& now, FrameDamage& damage,
                    const CanvasDrawings* drawn = nullptr);

}  // namespace engine
