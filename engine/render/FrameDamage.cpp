/*
 * Turns the differences between two frames' draw lists into the 64-pixel tiles that must be
 * redrawn. `addDifferences` walks the runs of both lists in step and passes the boxes of changed
 * quads, in points, to `FrameDamage::add`, which scales them to pixels and marks tiles. `settle`
 * then decides whether a full redraw is cheaper, and `rects` or `boxes` read the tiles back as
 * rectangles. Both lists need their texture versions refreshed in their own frame, since comparing
 * them looks at keys and quads only.
 */
#include "render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/Texture.h"

namespace engine {
namespace {

/// Runs looked past on either side to realign the lists where one was added or removed.
constexpr std::size_t kLookAhead = 4;

// Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs at most a needless
// redraw.
bool sameQuad(const Quad& a, const Quad& b) {
    return std::memcmp(&a, &b, sizeof(Quad)) == 0;
}

bool sameRun(const DrawList& before, const DrawList::Run& a, const DrawList& now,
             const DrawList::Run& b) {
    // Equal counts must be settled first, so that the byte comparison reads the same length from
    // both lists.
    if (!(a.key == b.key) || a.count != b.count) return false;
    return std::memcmp(before.quads().data() + a.first, now.quads().data() + b.first,
                       a.count * sizeof(Quad)) == 0;
}

/// The drawing from `a`'s version to `b`'s of the canvas both show with the default program,
/// else null.
const CanvasDrawing* drawnBetween(const DrawKey& a, const DrawKey& b, const CanvasDrawings* drawn) {
    // A custom program may sample its texture anywhere, so the quad's coordinates would not tell
    // where the drawing shows.
    if (!drawn || a.texture == 0 || a.program || b.program) return nullptr;
    // With the version evened out, equal keys prove that nothing else changed.
    DrawKey same = a;
    same.textureVersion = b.textureVersion;
    if (!(same == b)) return nullptr;
    const auto at = drawn->find(a.texture);
    if (at == drawn->end()) return nullptr;
    const CanvasDrawing& d = at->second;
    // Both ends must match exactly: a drawing from version 5 to 7 says nothing about a run last
    // shown at 4, which is then redrawn whole.
    return d.from == a.textureVersion && d.to == b.textureVersion ? &d : nullptr;
}

}  // namespace

void DrawList::refreshVersions() {
    for (Run& run : m_runs) {
        // Follows the texture pointer, so this may run only while the textures recorded in the
        // frame are alive.
        if (run.state.texture) run.key.textureVersion = run.state.texture->contentVersion();
    }
}

Rect shownArea(const Quad& q, const Rect& texels, Size size) {
    const Rect whole = boxOf(q);
    const float du = q.br.u - q.bl.u, dv = q.tl.v - q.bl.v;
    // u may change only along the bottom edge and v only along the side, so a picture stored
    // turned in its texture takes the whole box. Nonzero spans keep the divisions below defined;
    // negative ones, from flipped quads, are fine.
    const bool plain = q.bl.u == q.tl.u && q.br.u == q.tr.u && q.bl.v == q.br.v &&
                       q.tl.v == q.tr.v && du != 0 && dv != 0 && size.width > 0 && size.height > 0;
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    // The mapping below uses three corners only, so the fourth must complete the parallelogram, to
    // within 0.01 of a point.
    if (!plain || !near(q.tr.x, q.br.x + q.tl.x - q.bl.x) ||
        !near(q.tr.y, q.br.y + q.tl.y - q.bl.y)) {
        return whole;
    }
    const float u0 = std::min(q.bl.u, q.br.u), u1 = std::max(q.bl.u, q.br.u);
    const float v0 = std::min(q.bl.v, q.tl.v), v1 = std::max(q.bl.v, q.tl.v);
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return whole;  // repeated: anywhere
    // A texel more on each side: linear filtering mixes it into its neighbours' pixels.
    const float a0 = std::max(u0, (texels.minX() - 1) / size.width);
    // For a texture 100 texels wide shown whole, texels 20 to 30 give u from 0.19 to 0.31.
    const float a1 = std::min(u1, (texels.maxX() + 1) / size.width);
    const float b0 = std::max(v0, (texels.minY() - 1) / size.height);
    const float b1 = std::min(v1, (texels.maxY() + 1) / size.height);
    // The quad shows none of the drawn texels; `addMatchedQuads` skips such an empty box.
    if (a1 <= a0 || b1 <= b0) return {};
    // Walks from the bottom-left corner along both edges: on an upright quad 200 points wide
    // starting at x = 0, u from 0.19 to 0.31 lands on x from 38 to 62.
    const auto at = [&](float u, float v) {
        const float s = (u - q.bl.u) / du, t = (v - q.bl.v) / dv;
        return Vertex{q.bl.x + s * (q.br.x - q.bl.x) + t * (q.tl.x - q.bl.x),
                      q.bl.y + s * (q.br.y - q.bl.y) + t * (q.tl.y - q.bl.y)};
    };
    return boxOf({at(a0, b0), at(a1, b0), at(a0, b1), at(a1, b1)});
}

std::size_t DrawList::add(const DrawKey& key, const DrawState& state, std::span<const Quad> quads) {
    const std::size_t first = m_quads.size();
    m_quads.insert(m_quads.end(), quads.begin(), quads.end());
    // Only the last run may grow. Joining an earlier one would change the drawing order, and a
    // run's quads would no longer be contiguous.
    if (!m_runs.empty() && m_runs.back().key == key && m_runs.back().state == state) {
        m_runs.back().count += quads.size();
    } else {
        m_runs.push_back({key, state, first, quads.size()});
    }
    return first;
}

Rect boxOf(const Quad& q) {
    const float x0 = std::min({q.bl.x, q.br.x, q.tl.x, q.tr.x});
    const float x1 = std::max({q.bl.x, q.br.x, q.tl.x, q.tr.x});
    const float y0 = std::min({q.bl.y, q.br.y, q.tl.y, q.tr.y});
    const float y1 = std::max({q.bl.y, q.br.y, q.tl.y, q.tr.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Tile counts round up, so 130 pixels make 3 columns, the last one partial. They are computed from
// the clamped width and height, which must therefore stay declared before them.
FrameDamage::FrameDamage(Size frame, int width, int height)
    : m_frame(frame),
      m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_columns((m_width + kTile - 1) / kTile),
      m_rows((m_height + kTile - 1) / kTile),
      m_sx(float(m_width) / std::max(1.0f, frame.width)),
      m_sy(float(m_height) / std::max(1.0f, frame.height)),
      m_tiles(std::size_t(m_columns) * std::size_t(m_rows), 0) {}

void FrameDamage::add(const Rect& box) {
    if (m_full) return;
    // Clipped to the frame; what lies outside it is never seen.
    const float x0 = std::max(0.0f, box.minX()), y0 = std::max(0.0f, box.minY());
    const float x1 = std::min(m_frame.width, box.maxX());
    const float y1 = std::min(m_frame.height, box.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    // A pixel more on each side: the rasteriser may put a quad's edge in the next tile.
    const auto first = [](float v) { return int(std::floor((v - 1) / kTile)); };
    // The end is exclusive. At one pixel per point, a box from x = 64 to 128 marks columns 0 to 2,
    // because of the extra pixel on each side.
    const auto end = [](float v) { return int(std::ceil((v + 1) / kTile)); };
    const int c0 = std::max(0, first(x0 * m_sx)), r0 = std::max(0, first(y0 * m_sy));
    const int c1 = std::min(m_columns, end(x1 * m_sx)), r1 = std::min(m_rows, end(y1 * m_sy));
    for (int r = r0; r < r1; ++r) {
        std::uint8_t* row = m_tiles.data() + std::size_t(r) * std::size_t(m_columns);
        for (int c = c0; c < c1; ++c) {
            // Counts a tile only when first marked, so overlapping boxes do not inflate the share
            // that `settle` tests.
            m_count += row[c] == 0;
            row[c] = 1;
        }
    }
}

void FrameDamage::addAll(std::span<const Quad> quads) {
    for (const Quad& q : quads) add(boxOf(q));
}

// The share must be exceeded: of 100 tiles, 75 marked stay partial and 76 make the frame full.
void FrameDamage::settle() {
    if (!m_full && m_count > kFullShare * float(m_tiles.size())) m_full = true;
}

std::vector<FrameDamage::PixelRect> FrameDamage::rects() const {
    std::vector<PixelRect> done;
    // A full frame gives the same empty list as an unchanged one, so callers must ask `full()`
    // first.
    if (m_full) return done;
    // Runs of the row below, by their columns, still open to grow upwards.
    std::vector<PixelRect> open, next;
    // One pass beyond the last row finds no runs and so flushes the rectangles still open.
    for (int r = 0; r <= m_rows; ++r) {
        next.clear();
        for (int c = 0; r < m_rows && c < m_columns;) {
            const std::uint8_t* row = m_tiles.data() + std::size_t(r) * std::size_t(m_columns);
            if (!row[c]) {
                ++c;
                continue;
            }
            int c1 = c;
            while (c1 < m_columns && row[c1]) ++c1;
            const PixelRect run{c * kTile, r * kTile, std::min(m_width, c1 * kTile),
                                std::min(m_height, (r + 1) * kTile)};
            // Only an identical column span continues a rectangle. Columns 1 and 2 marked in rows
            // 0 and 1 give x from 64 to 192 and y from 0 to 128.
            const auto same = std::find_if(open.begin(), open.end(), [&](const PixelRect& o) {
                return o.x0 == run.x0 && o.x1 == run.x1;
            });
            if (same != open.end()) {
                next.push_back({same->x0, same->y0, same->x1, run.y1});
                open.erase(same);
            } else {
                next.push_back(run);
            }
            c = c1;
        }
        // Whatever is left in `open` was not continued by this row and is finished.
        done.insert(done.end(), open.begin(), open.end());
        std::swap(open, next);
    }
    return done;
}

std::vector<Rect> FrameDamage::boxes() const {
    std::vector<Rect> boxes;
    for (const PixelRect& p : rects()) {
        // The scales are zero only when there are no tiles, and then there is nothing to divide.
        boxes.push_back({p.x0 / m_sx, p.y0 / m_sy, (p.x1 - p.x0) / m_sx, (p.y1 - p.y0) / m_sy});
    }
    return boxes;
}

namespace {

/// Two runs matched in order: a quad that moved or changed is damage where it was and where it
/// is; with `drawn`, an unchanged quad showing a canvas drawn into is damage where it shows
/// what was drawn. Runs of different lengths count whole.
void addMatchedQuads(std::span<const Quad> qa, std::span<const Quad> qb, FrameDamage& damage,
                     const CanvasDrawing* drawn) {
    if (qa.size() != qb.size()) {
        damage.addAll(qa);
        damage.addAll(qb);
        return;
    }
    for (std::size_t q = 0; q < qa.size(); ++q) {
        if (!sameQuad(qa[q], qb[q])) {
            damage.add(boxOf(qa[q]));
            damage.add(boxOf(qb[q]));
        } else if (drawn) {
            const Rect shown = shownArea(qb[q], drawn->texels, drawn->size);
            if (shown.size.width > 0) damage.add(shown);
        }
    }
}

/// Where one side gained or lost runs at `i` / `j`: the fewest to skip on each side that line
/// the two up again, or one each where both changed.
std::pair<std::size_t, std::size_t> realign(const DrawList& before, std::size_t i,
                                            const DrawList& now, std::size_t j) {
    const auto& a = before.runs();
    const auto& b = now.runs();
    // Nearest first: with runs X, Y before and N, X, Y now, k = 1 finds X again and skips only N.
    for (std::size_t k = 1; k <= kLookAhead; ++k) {
        if (j + k < b.size() && sameRun(before, a[i], now, b[j + k])) return {0, k};
        if (i + k < a.size() && sameRun(before, a[i + k], now, b[j])) return {k, 0};
    }
    // Both sides move on, so the caller's loop ends even when nothing lines up.
    return {1, 1};
}

}  // namespace

void addDifferences(const DrawList& before, const DrawList& now, FrameDamage& damage,
                    const CanvasDrawings* drawn) {
    const auto& a = before.runs();
    const auto& b = now.runs();
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size() && !damage.full()) {
        // Equal keys suffice here; differing counts are left to `addMatchedQuads`.
        if (a[i].key == b[j].key) {
            addMatchedQuads(before.quadsOf(a[i]), now.quadsOf(b[j]), damage, nullptr);
            ++i, ++j;
            continue;
        }
        if (const CanvasDrawing* d = drawnBetween(a[i].key, b[j].key, drawn);
            d && a[i].count == b[j].count) {
            addMatchedQuads(before.quadsOf(a[i]), now.quadsOf(b[j]), damage, d);
            ++i, ++j;
            continue;
        }
        const auto [skipA, skipB] = realign(before, i, now, j);
        for (std::size_t k = 0; k < skipA; ++k) damage.addAll(before.quadsOf(a[i + k]));
        for (std::size_t k = 0; k < skipB; ++k) damage.addAll(now.quadsOf(b[j + k]));
        i += skipA, j += skipB;
    }
    // One list has run out, so the rest of the other was removed or added.
    for (; i < a.size(); ++i) damage.addAll(before.quadsOf(a[i]));
    for (; j < b.size(); ++j) damage.addAll(now.quadsOf(b[j]));
    damage.settle();
}

}  // namespace engine
