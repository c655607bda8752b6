/*
 * Walks the node tree in draw order, stamping each node with the pass and its position for later
 * lookups.
 */
#include "scene/DrawOrder.h"

#include "scene/Node.h"

namespace engine {

void DrawOrder::number(Node* root) {
    ++m_stamp;
    int next = 0;
    if (root) numberFrom(root, next);
}

void DrawOrder::numberFrom(Node* node, int& next) {
    const auto& kids = node->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberFrom(kids[i], next);
    node->m_eventStamp = m_stamp;
    node->m_eventOrder = next++;
    for (; i < kids.size(); ++i) numberFrom(kids[i], next);
}

std::optional<int> DrawOrder::drawnAt(const Node* node) const {
    // Nodes the latest pass did not reach carry an older stamp, so their outdated positions are
    // not reported.
    if (node->m_eventStamp != m_stamp || !node->isRunning()) return std::nullopt;
    return node->m_eventOrder;
}

bool DrawOrder::onStage(const Node* node) const {
    return node->isRunning();
}

}  // namespace engine
