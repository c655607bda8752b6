#pragma once

#include <optional>

namespace engine {

class Node;

/// What the dispatcher needs of the scene graph to rank listeners bound to nodes; the scene
/// layer answers it (scene/DrawOrder.h), so input needs no scene headers.
class ListenerOrder {
public:
    /// Numbers the nodes under `root` (may be null: none) in draw order, once per delivery.
    virtual void number(Node* root) = 0;
    /// Place of `node` in the latest numbering, higher for nodes drawn later; nullopt for a
    /// node not under that root or not on stage.
    virtual std::optional<int> drawnAt(const Node* node) const = 0;
    /// On a running scene now (a handler earlier in the delivery may have taken it off).
    virtual bool onStage(const Node* node) const = 0;

protected:
    ~ListenerOrder() = default;
};

}  // namespace engine
