#pragma once

#include <cstdint>
#include <span>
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
    bool clamp = false;             ///< drawn with blend equation min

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
    /// Appends `quads` (already dimmed as they are to be drawn); returns the index of their first.
    std::size_t add(const DrawKey& key, const DrawState& state, std::span<const Quad> quads);
    void clear() {
        m_runs.clear();
        m_quads.clear();
    }
    bool empty() const { return m_runs.empty(); }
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

/// What changed on screen between two frames: a few boxes, in points, or the whole frame.
/// Exact as long as every pixel outside the boxes is made by the same quads, with the same
/// keys, in the same order, in both frames.
class FrameDamage {
public:
    /// At most this many boxes: more are merged, least added area first.
    static constexpr std::size_t kMostBoxes = 6;
    /// Boxes covering more than this share of the frame make it a full redraw.
    static constexpr float kFullShare = 0.6f;

    explicit FrameDamage(Size frame) : m_frame(frame) {}
    void add(const Rect& box);
    void addAll(std::span<const Quad> quads);
    void setFull() { m_full = true; }
    /// Merges overlapping boxes and the cheapest pairs down to kMostBoxes; full when their
    /// area passes kFullShare.
    void settle();

    bool full() const { return m_full; }
    bool none() const { return !m_full && m_boxes.empty(); }
    /// Within the frame; meaningful when not full.
    const std::vector<Rect>& boxes() const { return m_boxes; }
    Size frame() const { return m_frame; }

private:
    Size m_frame;
    std::vector<Rect> m_boxes;
    bool m_full = false;
};

/// Adds to `damage` the boxes of whatever differs between `before` and `now`: runs are
/// matched in order (one skipped on either side where that realigns them), matched runs of
/// equal length quad by quad; everything unmatched counts with its box.
void addDifferences(const DrawList& before, const DrawList& now, FrameDamage& damage);

}  // namespace engine
