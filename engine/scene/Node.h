#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/AffineTransform.h"
#include "base/Color.h"
#include "base/Rect.h"
#include "base/Ref.h"
#include "base/Size.h"
#include "base/Vec2.h"

namespace engine {

class Action;
class Renderer;

/// The scene-graph element. Positions are in the parent's space (points, y up); rotation is in
/// degrees, positive clockwise on screen; scale and rotation apply about the anchor point.
class Node : public Ref {
public:
    static Node* create();

    // Hierarchy. A parent holds a reference on each child.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// With clean-up the child's actions and timers stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order (ascending z, then insertion order).
    const std::vector<Node*>& children() const;
    Node* parent() const { return m_parent; }

    // Properties.
    void setPosition(Vec2 position) { m_position = position; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    Vec2 position() const { return m_position; }
    void setAnchorPoint(Vec2 anchor) { m_anchor = anchor; }
    Vec2 anchorPoint() const { return m_anchor; }
    virtual void setContentSize(Size size) { m_contentSize = size; }
    Size contentSize() const { return m_contentSize; }
    void setScale(float scale) { m_scaleX = m_scaleY = scale; }
    void setScale(float sx, float sy) { m_scaleX = sx, m_scaleY = sy; }
    void setScaleX(float sx) { m_scaleX = sx; }
    void setScaleY(float sy) { m_scaleY = sy; }
    /// The x scale; the uniform scale for nodes scaled uniformly.
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setRotation(float degrees) { m_rotation = degrees; }
    float rotation() const { return m_rotation; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    std::uint8_t opacity() const { return m_opacity; }
    virtual void setColor(Color3B color) { m_color = color; }
    Color3B color() const { return m_color; }
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }
    void setLocalZOrder(int z);
    int localZOrder() const { return m_localZOrder; }
    /// Stored for the game's z-order action only: drawing follows the tree's local z-orders.
    void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float globalZOrder() const { return m_globalZOrder; }
    /// Layers and scenes sit at their position whatever the anchor, which stays their centre
    /// for scaling.
    void setIgnoreAnchorForPosition(bool ignore) { m_ignoreAnchor = ignore; }
    /// Children multiply their opacity by this node's (layers and menus do).
    void setCascadeOpacity(bool cascade) { m_cascadeOpacity = cascade; }
    bool cascadesOpacity() const { return m_cascadeOpacity; }
    /// Opacity as drawn: own opacity times the cascading ancestors'.
    std::uint8_t displayedOpacity() const;

    // Space.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The content rect (0, 0, width, height) through `nodeToParentTransform`, axis-aligned,
    /// in the parent's space. Visibility plays no part.
    Rect boundingBox() const;

    // Actions. The node's actions start paused until it is on a running scene.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    /// Actions started and not yet finished; 0 means the node is idle.
    int numberOfRunningActions() const;

    // Timers, keyed by name per node; rescheduling a key replaces it.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt) {}

    // Life on stage.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops actions and timers, here and below.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    void pause();
    void resume();

    // Drawing.
    /// Draws the node and its children in z order; nothing when it is hidden or scaled to
    /// nothing on either axis.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      std::uint8_t displayedOpacity) {}
    /// Order of arrival among siblings, for stable z sorting and for input priority.
    std::uint64_t orderOfArrival() const { return m_orderOfArrival; }

protected:
    Node();
    ~Node() override;

private:
    friend class DrawOrder;
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_running = false;
    bool m_ignoreAnchor = false;
    bool m_cascadeOpacity = false;
    std::uint8_t m_opacity = 255;
    Color3B m_color;
    int m_tag = -1;
    int m_localZOrder = 0;
    float m_globalZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;
    std::string m_name;
    // Draw position stamped by DrawOrder for the event dispatcher's latest delivery.
    std::uint64_t m_eventStamp = 0;
    int m_eventOrder = 0;
};

/// The tag of a node that was given none.
inline constexpr int kInvalidTag = -1;

}  // namespace engine
