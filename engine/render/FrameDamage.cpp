#include "render/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

/// Runs looked past on either side to realign the lists where one was added or removed.
constexpr std::size_t kLookAhead = 4;

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

float area(const Rect& r) {
    return r.size.width * r.size.height;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool sameQuad(const Quad& a, const Quad& b) {
    return std::memcmp(&a, &b, sizeof(Quad)) == 0;
}

bool sameRun(const DrawList& before, const DrawList::Run& a, const DrawList& now,
             const DrawList::Run& b) {
    if (!(a.key == b.key) || a.count != b.count) return false;
    return std::memcmp(before.quads().data() + a.first, now.quads().data() + b.first,
                       a.count * sizeof(Quad)) == 0;
}

}  // namespace

std::size_t DrawList::add(const DrawKey& key, const DrawState& state, std::span<const Quad> quads) {
    const std::size_t first = m_quads.size();
    m_quads.insert(m_quads.end(), quads.begin(), quads.end());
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

void FrameDamage::add(const Rect& box) {
    if (m_full) return;
    // Clipped to the frame; what lies outside it is never seen.
    const float x0 = std::max(0.0f, box.minX()), y0 = std::max(0.0f, box.minY());
    const float x1 = std::min(m_frame.width, box.maxX());
    const float y1 = std::min(m_frame.height, box.maxY());
    if (x1 <= x0 || y1 <= y0) return;
    const Rect clipped{x0, y0, x1 - x0, y1 - y0};
    // A box meeting one already there joins it (a particle beside the one before): the list
    // stays short and settling it cheap.
    for (Rect& box : m_boxes) {
        if (overlap(box, clipped)) {
            box = unite(box, clipped);
            return;
        }
    }
    m_boxes.push_back(clipped);
    // Keep the list short while it grows (a particle system adds hundreds).
    if (m_boxes.size() > 8 * kMostBoxes) settle();
}

void FrameDamage::addAll(std::span<const Quad> quads) {
    for (const Quad& q : quads) add(boxOf(q));
}

void FrameDamage::settle() {
    if (m_full) return;
    // Overlapping boxes become one: a pixel redrawn twice costs twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < m_boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < m_boxes.size(); ++j) {
                if (!overlap(m_boxes[i], m_boxes[j])) continue;
                m_boxes[i] = unite(m_boxes[i], m_boxes[j]);
                m_boxes.erase(m_boxes.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
        }
    }
    while (m_boxes.size() > kMostBoxes) {
        std::size_t bi = 0, bj = 1;
        float best = -1;
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < m_boxes.size(); ++j) {
                const float added =
                    area(unite(m_boxes[i], m_boxes[j])) - area(m_boxes[i]) - area(m_boxes[j]);
                if (best < 0 || added < best) best = added, bi = i, bj = j;
            }
        }
        m_boxes[bi] = unite(m_boxes[bi], m_boxes[bj]);
        m_boxes.erase(m_boxes.begin() + std::ptrdiff_t(bj));
        // The union may now overlap others.
        for (std::size_t j = 0; j < m_boxes.size(); ++j) {
            if (j == bi || !overlap(m_boxes[bi], m_boxes[j])) continue;
            m_boxes[bi] = unite(m_boxes[bi], m_boxes[j]);
            m_boxes.erase(m_boxes.begin() + std::ptrdiff_t(j));
            if (j < bi) --bi;
            j = std::size_t(-1);
        }
    }
    float total = 0;
    for (const Rect& r : m_boxes) total += area(r);
    if (total > kFullShare * m_frame.width * m_frame.height) {
        m_full = true;
        m_boxes.clear();
    }
}

void addDifferences(const DrawList& before, const DrawList& now, FrameDamage& damage) {
    const auto& a = before.runs();
    const auto& b = now.runs();
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size() && !damage.full()) {
        if (a[i].key == b[j].key) {
            const auto qa = before.quadsOf(a[i]), qb = now.quadsOf(b[j]);
            if (qa.size() == qb.size()) {
                for (std::size_t q = 0; q < qa.size(); ++q) {
                    if (sameQuad(qa[q], qb[q])) continue;
                    damage.add(boxOf(qa[q]));
                    damage.add(boxOf(qb[q]));
                }
            } else {
                damage.addAll(qa);
                damage.addAll(qb);
            }
            ++i, ++j;
            continue;
        }
        // One side gained or lost runs: skip the fewest that realign the two.
        std::size_t skipA = 0, skipB = 0;
        for (std::size_t k = 1; k <= kLookAhead; ++k) {
            if (j + k < b.size() && sameRun(before, a[i], now, b[j + k])) {
                skipB = k;
                break;
            }
            if (i + k < a.size() && sameRun(before, a[i + k], now, b[j])) {
                skipA = k;
                break;
            }
        }
        if (skipA == 0 && skipB == 0) skipA = skipB = 1;  // both changed
        for (std::size_t k = 0; k < skipA; ++k) damage.addAll(before.quadsOf(a[i + k]));
        for (std::size_t k = 0; k < skipB; ++k) damage.addAll(now.quadsOf(b[j + k]));
        i += skipA, j += skipB;
    }
    for (; i < a.size(); ++i) damage.addAll(before.quadsOf(a[i]));
    for (; j < b.size(); ++j) damage.addAll(now.quadsOf(b[j]));
    damage.settle();
}

}  // namespace engine
