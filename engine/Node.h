// Node: the element of the scene graph.
//
// A node has a position (where its anchor point lands in its parent's space),
// an anchor point (normalised, (0.5, 0.5) for sprites), a content size, scale
// in x and y, a clockwise rotation in degrees, a visibility flag, an opacity
// byte, a colour, a tag and a local z-order. Children are drawn in ascending
// z-order; equal z-orders draw in order of arrival (the order of addChild or
// of the last z-order change).
//
// Actions, timers and input listeners of a node only run while it is part of
// the running scene ("running"); they start when it enters and are dropped
// for good when it leaves with cleanup (the default of every removal).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Canvas;
class Touch;

// Identity of a timer: the node it belongs to plus the member operation it
// calls. One-shot and repeating timers are keyed by it, so the same member
// operation of the same node is never scheduled twice.
struct TimerKey {
    const void* owner = nullptr;
    const std::type_info* type = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};

    bool operator==(const TimerKey& o) const {
        return owner == o.owner && (type == o.type || (type && o.type && *type == *o.type)) &&
               std::memcmp(method, o.method, sizeof method) == 0;
    }

    template <class T, class M>
    static TimerKey of(const void* owner, M T::*method) {
        static_assert(sizeof(method) <= sizeof(TimerKey::method), "member pointer too large");
        TimerKey key;
        key.owner = owner;
        key.type = &typeid(method);
        std::memcpy(key.method, &method, sizeof method);
        return key;
    }
};

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Creation hook; the factories call it once after construction.
    virtual bool init();

    // --- hierarchy -------------------------------------------------------
    virtual void addChild(Node* child, int localZOrder = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();  // with cleanup
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;

    // --- geometry --------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchor_.x * size_.width, anchor_.y * size_.height};
    }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    // Uniform scale sets both axes.
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    // The x scale; for a node scaled per axis use getScaleX/getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Layers and scenes place their lower-left corner at their position and
    // still scale and rotate about their anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- appearance ------------------------------------------------------
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // Visual-only horizontal squash used by the orbit-camera action; it does
    // not change the scale or the bounding box.
    void setOrbitSquash(float f) { orbitSquash_ = f; }
    float getOrbitSquash() const { return orbitSquash_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }

    // Changing the z-order counts as a new arrival among equal z-orders.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    std::uint64_t getArrivalOrder() const { return arrival_; }
    // Whether sibling a is drawn before sibling b: lower z-order first,
    // then earlier arrival.
    static bool drawsBefore(const Node* a, const Node* b);

    // --- transforms ------------------------------------------------------
    // The node's own content rectangle (0, 0, width, height) through its
    // transform, in its parent's space. Children do not enlarge it;
    // visibility and opacity do not matter; at scale 0 it has zero size.
    Rect getBoundingBox() const;
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions ---------------------------------------------------------
    // Runs the action on this node and returns it. The node keeps it until it
    // ends or is stopped. An action run on a node that is not running waits
    // until the node enters the running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions started and not finished, including ones that are waiting in a
    // leading delay.
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------
    // Per-frame update: update(dt) is called once a frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);

    // One-shot timer: method runs once, delay seconds from now (a delay of 0
    // runs it on the next tick). While it waits, another request for the same
    // method adds nothing and does not restart the wait.
    template <class T>
    void scheduleOnce(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        addTimer(
            TimerKey::of(this, method), [self, method](float) { (self->*method)(); }, delay, 0.f,
            false);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        addTimer(
            TimerKey::of(this, method), [self, method](float dt) { (self->*method)(dt); }, delay,
            0.f, false);
    }
    // Repeating timer: first fires one interval after it is scheduled, then
    // every interval; an interval of 0 (or within kTimeEpsilon of it) fires
    // once a frame. Scheduling the same method again only changes its
    // interval. A callback may unschedule its own timer.
    template <class T>
    void schedule(void (T::*method)(), float interval) {
        T* self = static_cast<T*>(this);
        addTimer(
            TimerKey::of(this, method), [self, method](float) { (self->*method)(); }, interval,
            interval, true);
    }
    template <class T>
    void schedule(void (T::*method)(float), float interval) {
        T* self = static_cast<T*>(this);
        addTimer(
            TimerKey::of(this, method), [self, method](float dt) { (self->*method)(dt); }, interval,
            interval, true);
    }
    template <class T, class M>
    void unschedule(M T::*method) {
        removeTimer(TimerKey::of(this, method));
    }
    template <class T, class M>
    bool isScheduled(M T::*method) const {
        return hasTimer(TimerKey::of(this, method));
    }
    // Drops every timer of this node (not the per-frame update).
    void unscheduleAllTimers();

    // --- lifecycle -------------------------------------------------------
    virtual void onEnter();
    virtual void onExit();
    virtual void onEnterTransitionDidFinish();
    bool isRunning() const { return running_; }
    // Drops actions, timers and listeners of this node and all descendants.
    virtual void cleanup();

    // --- drawing ---------------------------------------------------------
    // Draws this node and its children. parentToWorld is the transform of
    // the parent into world (design) space.
    virtual void visit(Canvas& canvas, const Affine& parentToWorld);
    // Draws only this node's own content, with its node-to-world transform.
    virtual void draw(Canvas& canvas, const Affine& nodeToWorld);
    // The picture file a node shows ("" for nodes that show none); used by
    // the test runner to find nodes by picture.
    virtual std::string getPicture() const { return {}; }
    // Children in drawing order (z-order, then arrival).
    std::vector<Node*> sortedChildren() const;
    // The same without a copy when the children are in that order already
    // (the usual case); otherwise sorted into scratch, which is returned.
    const std::vector<Node*>& childrenInDrawingOrder(std::vector<Node*>& scratch) const;

protected:
    Node();

    // Gives scenes and layers their geometry: board-sized (the visible
    // size), standing at their lower-left corner, pivoting about the centre.
    void becomeBoardSized();

    void addTimer(const TimerKey& key, std::function<void(float)> fn, float delay, float interval,
                  bool repeat);
    void removeTimer(const TimerKey& key);
    bool hasTimer(const TimerKey& key) const;

private:
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float orbitSquash_ = 1.f;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    bool running_ = false;
    bool updateScheduled_ = false;
};

// The class name of a node's dynamic type, demangled ("GardenRepair").
std::string className(const Node& node);

}  // namespace engine
