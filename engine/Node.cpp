/*
 * Keeps the scene tree and carries lifecycle, transforms and drawing through it. A parent holds
 * one reference to each child from addChild until removal or its own destruction, while the
 * child's pointer back to it is not counted. Entering, exiting and cleanup pass from a node down
 * to its children, and drawing does the same with the accumulated transform. Actions, timers and
 * listeners are kept by the Director's scheduler and dispatcher, filed under the node's address,
 * so they have to be dropped before the node dies.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// Arrival stamps order equal z-orders; one counter for the whole process so
// that a z-order change always counts as the newest arrival.
std::uint64_t nextArrival() {
    // The first stamp is 1, so 0 marks a node that was never added or reordered.
    static std::uint64_t counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return Director::instance().getScheduler();
}

EventDispatcher& dispatcher() {
    return Director::instance().getEventDispatcher();
}

// Drops the node's actions, timers, update and listeners.
void forgetNode(const Node* node) {
    scheduler().removeAllActionsFor(node);
    scheduler().removeAllTimersFor(node);
    scheduler().removeUpdate(node);
    dispatcher().removeListenersFor(node);
}

}  // namespace

Node::Node() = default;

Node* Node::create() {
    return initAutoreleased(new (std::nothrow) Node());
}

Node::~Node() {
    // Nothing the engine keeps may point at a dead node.
    forgetNode(this);
    for (Node* child : children_) {
        // A child that someone else still holds outlives this node, so its parent pointer is
        // cleared before the reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// --- hierarchy ---------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that still has a parent is ignored, not moved: remove it from the old parent first.
    if (child == nullptr || child == this || child->parent_ != nullptr) return;
    child->retain();
    child->parent_ = this;
    child->zOrder_ = localZOrder;
    child->arrival_ = nextArrival();
    // A tag of -1 leaves the tag the child already has.
    if (tag != -1) child->tag_ = tag;
    children_.push_back(child);
    // Under a parent that is not running, the child enters later, through the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit and cleanup run while parent_ is still set, so their handlers can still reach the
    // parent. Without cleanup, the child's actions and timers stay registered for when it is added
    // again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Find it again: onExit or cleanup may have changed the child list.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    // Gives up the reference taken in addChild. This may destroy the child, so it comes last.
    child->release();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference to this node, so nothing here may touch a member
    // after the call.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    // Copy: a child's exit may remove further children.
    std::vector<Node*> children = children_;
    for (Node* child : children) removeChild(child, true);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only, in the order they were added; the first match wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// --- geometry ----------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setContentSize(Size s) {
    size_ = s;
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::becomeBoardSized() {
    // The visible size is read once, at this call; the node does not follow a later change of it.
    setContentSize(Director::instance().getVisibleSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // Even an unchanged z-order gets a new stamp: with siblings A and B at 0, stamped 1 and 2,
    // setting A to 0 again stamps it 3 and draws it after B.
    arrival_ = nextArrival();
}

// --- transforms --------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    // Scale, then rotate, about the anchor point; then move the anchor to the
    // position (or, when the anchor is ignored for positioning, move the
    // lower-left corner there).
    const Vec2 pivot = getAnchorPointInPoints();
    // The product carries no translation; tx and ty are then chosen so that the pivot lands on
    // origin. For a 100 x 50 node anchored at its centre, at (200, 100) with scale 2 and no
    // rotation, the pivot is (50, 25) and the translation (100, 50). With the anchor ignored,
    // origin becomes (250, 125) and the translation (150, 75); at scale 1 that would be (200,
    // 100), the position itself.
    Affine m = Affine::rotationClockwise(rotation_) * Affine::scaling(scaleX_, scaleY_);
    const Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
    m.tx = origin.x - (m.a * pivot.x + m.c * pivot.y);
    m.ty = origin.y - (m.b * pivot.x + m.d * pivot.y);
    return m;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. Nothing is cached: each call walks the whole chain. The orbit squash is not
    // part of it.
    for (const Node* p = parent_; p != nullptr; p = p->parent_)
        m = p->getNodeToParentTransform() * m;
    return m;
}

Affine Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), size_));
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    scheduler().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    scheduler().removeAllActionsFor(this);
}

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that was run on another node.
    if (action && action->getOriginalTarget() == this) scheduler().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    scheduler().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return scheduler().actionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return scheduler().actionCount(this);
}

// --- scheduling --------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduler().addUpdate(this);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    scheduler().removeUpdate(this);
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::addTimer(const TimerKey& key, std::function<void(float)> fn, float delay, float interval,
                    bool repeat) {
    scheduler().addTimer(this, key, std::move(fn), delay, interval, repeat);
}

void Node::removeTimer(const TimerKey& key) {
    // The key already names its owner, so the node is not passed separately.
    scheduler().removeTimer(key);
}

bool Node::hasTimer(const TimerKey& key) const {
    return scheduler().hasTimer(key);
}

void Node::unscheduleAllTimers() {
    scheduler().removeAllTimersFor(this);
}

// --- lifecycle -----------------------------------------------------------------

// The lifecycle calls walk a retained copy of the child list: a handler may
// add or remove children while it runs. A child that has meanwhile left
// (perhaps for another parent) is passed over.
namespace {
template <class F>
void forEachChild(const Node* parent, const std::vector<Node*>& children, F&& f) {
    std::vector<RefPtr<Node>> copy(children.begin(), children.end());
    for (const RefPtr<Node>& child : copy)
        if (child->getParent() == parent) f(child.get());
}
}  // namespace

void Node::onEnter() {
    // Set before the walk, so that a child added by a handler is entered by addChild, as the
    // copied list does not contain it. The check on running_ below skips a child that was removed
    // and added again meanwhile and so has entered already.
    running_ = true;
    forEachChild(this, children_, [](Node* c) {
        if (!c->running_) c->onEnter();
    });
}

void Node::onExit() {
    // Cleared before the walk, so that a child added by an exit handler is not entered under a
    // node that is leaving.
    running_ = false;
    forEachChild(this, children_, [](Node* c) {
        if (c->running_) c->onExit();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(this, children_, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::cleanup() {
    forgetNode(this);
    // forgetNode removes the update from the scheduler but does not touch this flag, which
    // isUpdateScheduled reports.
    updateScheduled_ = false;
    forEachChild(this, children_, [](Node* c) { c->cleanup(); });
}

// --- drawing -------------------------------------------------------------------

bool Node::drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    // addChild gives siblings distinct stamps, so no two compare equal and the unstable std::sort
    // still yields one fixed order.
    return a->getArrivalOrder() < b->getArrivalOrder();
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> sorted = children_;
    std::sort(sorted.begin(), sorted.end(), drawsBefore);
    return sorted;
}

const std::vector<Node*>& Node::childrenInDrawingOrder(std::vector<Node*>& scratch) const {
    // The result refers to either children_ or scratch: it is valid only while scratch lives and
    // the child list stays unchanged.
    if (std::is_sorted(children_.begin(), children_.end(), drawsBefore)) return children_;
    scratch = sortedChildren();
    return scratch;
}

void Node::visit(Canvas& canvas, const Affine& parentToWorld) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    Affine toWorld = parentToWorld * getNodeToParentTransform();
    if (orbitSquash_ != 1.f) {
        // The orbit stand-in squashes the drawing about the anchor point.
        const Vec2 pivot = getAnchorPointInPoints();
        // The rightmost factor applies first: pivot to the origin, squash x, then back. With a
        // pivot x of 50 and a squash of 0.5, x = 100 lands at 75. The children receive this matrix
        // too, so they are squashed along with the node.
        toWorld = toWorld * Affine::translation(pivot.x, pivot.y) *
                  Affine::scaling(orbitSquash_, 1.f) * Affine::translation(-pivot.x, -pivot.y);
    }

    std::vector<Node*> sorted;
    const std::vector<Node*>& order = childrenInDrawingOrder(sorted);
    auto it = order.begin();
    // Children with a negative z-order go beneath the node's own content: with -1, 0 and 2, the
    // order is -1, the node, 0, 2. The iterator may point into children_ itself, so drawing must
    // not add or remove children of this node.
    for (; it != order.end() && (*it)->zOrder_ < 0; ++it) (*it)->visit(canvas, toWorld);
    draw(canvas, toWorld);
    for (; it != order.end(); ++it) (*it)->visit(canvas, toWorld);
}

void Node::draw(Canvas&, const Affine&) {}

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Engine classes live in a namespace; the trace wants the bare class name.
    const auto colon = name.rfind("::");
    // For "engine::Layer" the last "::" is at 6, so 8 characters go and "Layer" remains.
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace engine
