#pragma once

#include <cstdint>

#include "input/ListenerOrder.h"

namespace engine {

/// The scene graph's draw order for the event dispatcher: children with negative z before
/// their parent, the rest after, siblings in their sorted order. Numbers are stamped on the
/// nodes, which avoids a lookup table per event.
class DrawOrder final : public ListenerOrder {
public:
    void number(Node* root) override;
    std::optional<int> drawnAt(const Node* node) const override;
    bool onStage(const Node* node) const override;

private:
    void numberFrom(Node* node, int& next);

    std::uint64_t m_stamp = 0;
};

}  // namespace engine
