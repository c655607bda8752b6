/*
 * Implements the scene graph's base node: hierarchy, transforms, life on stage and drawing. A
 * parent holds one reference to each child, while the child's pointer back is plain and is cleared
 * on detaching. The child list is sorted only when read after a change, by z and then by arrival.
 * Actions and timers live in the director's managers, keyed by node; they are paused while the
 * node is off stage and resumed on entry. Drawing passes transform and opacity down from the root.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "input/EventDispatcher.h"
#include "scene/Director.h"
#include "time/Action.h"
#include "time/ActionManager.h"
#include "time/Scheduler.h"

namespace engine {
namespace {
// One counter for all nodes, so a later arrival has the higher number whichever parent it joins.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node* Node::create() {
    // The pool owns the creation reference, so a node that nobody retains is freed at a later
    // drain.
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() : m_orderOfArrival(nextOrderOfArrival()) {}

Node::~Node() {
    Director& director = Director::shared();
    // The managers know this node by its address, so every entry must go before the memory does.
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    director.eventDispatcher().removeListenersForNode(this);
    for (Node* child : m_children) {
        // A child retained elsewhere outlives its parent and must not point back to it.
        child->m_parent = nullptr;
        child->release();
    }
}

// --- hierarchy ---

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->m_parent) return;  // a node has one parent
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->m_parent) return;
    // Set before insertion, because on a running parent insertChild calls onEnter at once, and
    // that may read the tag.
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child || child->m_parent) return;
    child->m_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    // Retained first: the list holds a plain pointer, and this reference is what keeps the child
    // alive.
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = nextOrderOfArrival();
    m_children.push_back(child);
    m_childrenDirty = true;
    // A child joining a running parent enters at once, as it missed the parent's own entry;
    // otherwise it enters with the parent.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Exit callbacks and cleanup run while the child still has its parent. Without cleanup, its
// actions and timers stay paused and resume if it is added again. The release comes last because
// it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    // The parent's reference may be the last one, so this node may be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children only, in the list's present order, and returns the first match.
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::children() const {
    // Sorting waits until someone reads the list, so adding many children costs one sort. The
    // reference shows later changes to the list.
    sortChildren();
    return m_children;
}

void Node::sortChildren() const {
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        // The list alone does not settle ties, because setLocalZOrder renews the arrival number
        // without moving the node.
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again leaves the node's place among its siblings as it was.
    if (z == m_localZOrder) return;
    m_localZOrder = z;
    // A reordered node arrives anew: among siblings of its new z it comes last.
    m_orderOfArrival = nextOrderOfArrival();
    if (m_parent) m_parent->m_childrenDirty = true;
}

// Multiplies opacities upwards until a parent that does not cascade. A node at 128 under a
// cascading parent at 128 gives 128 * 128 / 255 = 64, rounded down.
std::uint8_t Node::displayedOpacity() const {
    unsigned opacity = m_opacity;
    for (const Node* p = m_parent; p; p = p->m_parent) {
        if (!p->m_cascadeOpacity) break;
        opacity = opacity * p->m_opacity / 255;
    }
    return static_cast<std::uint8_t>(opacity);
}

// --- space ---

AffineTransform Node::nodeToParentTransform() const {
    const float radians = m_rotation * std::numbers::pi_v<float> / 180.0f;
    // Clockwise on screen with y up: rotate by -angle.
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 anchor{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    // When the anchor is ignored, the position means the bottom-left corner, so the unscaled
    // anchor offset is added; rotation and scale still turn about the anchor.
    const Vec2 base = m_ignoreAnchor ? m_position + anchor : m_position;
    // Columns of the matrix: (a, b) is where the x axis goes and (cc, d) the y axis. A 100x50 node
    // at (200, 100), anchored at its centre with scale 2 and no rotation, has its origin at (200 -
    // 2 * 50, 100 - 2 * 25) = (100, 50).
    const float a = c * m_scaleX, b = -s * m_scaleX, cc = s * m_scaleY, d = c * m_scaleY;
    // p' = base + R·S·(p - anchor)
    return {a,
            b,
            cc,
            d,
            base.x - (a * anchor.x + cc * anchor.y),
            base.y - (b * anchor.x + d * anchor.y)};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point goes through the node's own transform
    // first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and covers this node's content size, not its
    // children.
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Off stage the action is added paused; resume() starts it when the node enters.
    Director::shared().actionManager().addAction(action, this, *this, !m_running);
    return action;
}

void Node::stopAction(Action* action) {
    Director::shared().actionManager().removeAction(action);
}
void Node::stopAllActions() {
    Director::shared().actionManager().removeAllActionsFromTarget(this);
}
void Node::stopActionByTag(int tag) {
    Director::shared().actionManager().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    Director::shared().actionManager().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return Director::shared().actionManager().getActionByTag(tag, this);
}
int Node::numberOfRunningActions() const {
    return Director::shared().actionManager().numberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::shared().scheduler().scheduleOnce(this, key, std::move(callback), delay, !m_running);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::repeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::shared().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay,
                                            !m_running);
}

void Node::unschedule(const std::string& key) {
    Director::shared().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::shared().scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The callback holds a plain this, which is valid because the destructor unschedules the node.
    Director::shared().scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate() {
    Director::shared().scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    Director::shared().scheduler().unscheduleAllForTarget(this);
}

// --- life on stage ---

void Node::onEnter() {
    m_running = true;
    // Iterates over a copy, since a child's callback may add or remove siblings. The node is
    // marked as running first, so children added from such a callback enter too.
    for (Node* child : std::vector<Node*>(children())) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : std::vector<Node*>(children())) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (Node* child : std::vector<Node*>(children())) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // The reverse of entry: actions and timers stop before the children are told.
    pause();
    m_running = false;
    for (Node* child : std::vector<Node*>(children())) child->onExit();
}

void Node::cleanup() {
    // Removes actions and timers for good, in the whole subtree, whereas onExit only pauses them.
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : m_children) child->cleanup();
}

void Node::pause() {
    Director& director = Director::shared();
    director.actionManager().pauseTarget(this);
    director.scheduler().pauseTarget(this);
}

void Node::resume() {
    Director& director = Director::shared();
    director.actionManager().resumeTarget(this);
    director.scheduler().resumeTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 std::uint8_t parentOpacity) {
    // Scaled to nothing (a hidden popup or effect): every quad below would have no area, yet
    // would bind its picture, and a canvas bound so waits for the rasteriser to finish it.
    if (!m_visible || m_scaleX == 0 || m_scaleY == 0) return;
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // The product runs from the root down, starting at 255. Without cascading, children start
    // again from 255, matching the point where displayedOpacity stops.
    const auto shown = static_cast<std::uint8_t>(unsigned(m_opacity) * parentOpacity / 255);
    const std::uint8_t forChildren = m_cascadeOpacity ? shown : 255;
    // Copy of the list: drawing must not be disturbed by a node list change (it never should
    // happen mid-draw, but a skeleton or particle update could add children).
    const auto& kids = children();
    std::size_t i = 0;
    // Sorted order puts the negative z children first, so one index serves both loops: those
    // behind, then this node, then the rest. DrawOrder::numberFrom follows the same order, so
    // touches match the picture.
    for (; i < kids.size() && kids[i]->m_localZOrder < 0; ++i) {
        kids[i]->visit(renderer, toWorld, forChildren);
    }
    draw(renderer, toWorld, shown);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld, forChildren);
}

}  // namespace engine
