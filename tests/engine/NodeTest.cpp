// Scene graph: geometry, bounding boxes, coordinate conversion, drawing
// order, ownership and the running state of nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "engine/Actions.h"
#include "engine/Canvas.h"
#include "engine/EventDispatcher.h"

using namespace engine;
using enginetest::CountedNode;
using enginetest::DrawProbe;

namespace {

// Compares each part separately, so a failure tells which one is off. Around 200 neighbouring
// floats are about 1.5e-5 apart, so 1e-4 leaves room for only a few rounding steps.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-4f);
    EXPECT_NEAR(r.origin.y, y, 1e-4f);
    EXPECT_NEAR(r.size.width, w, 1e-4f);
    EXPECT_NEAR(r.size.height, h, 1e-4f);
}

// Ten times looser than expectRect, because these points pass through several transforms or a
// transform and its inverse, and each step rounds.
void expectPoint(Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

}  // namespace

// Adds nothing to the base, but gives these tests their own suite name. Tests of plain values use
// TEST instead, as they need no running engine.
class NodeTest : public enginetest::EngineTest {};

// --- values ------------------------------------------------------------------

TEST(RectTest, EdgesCountForContainmentAndIntersection) {
    const Rect box(10, 20, 30, 40);
    EXPECT_TRUE(box.containsPoint({10, 20}));
    // The box spans x 10 to 40 and y 20 to 60, so this is its far corner.
    EXPECT_TRUE(box.containsPoint({40, 60}));
    EXPECT_FALSE(box.containsPoint({40.01f, 60}));
    EXPECT_TRUE(box.intersectsRect(Rect(40, 60, 5, 5)));  // touching corners
    // A gap on one axis is enough to separate the boxes: x starts half a unit past 40 although y
    // still touches at 60.
    EXPECT_FALSE(box.intersectsRect(Rect(40.5f, 60, 5, 5)));

    // A zero-size box still holds its own point and meets a box around it.
    const Rect dot(5, 5, 0, 0);
    EXPECT_TRUE(dot.containsPoint({5, 5}));
    EXPECT_TRUE(dot.intersectsRect(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(dot));
}

TEST(AffineTest, RotationIsClockwiseAndExactAtQuarterTurns) {
    struct Case {
        float degrees;
        Vec2 expected;  // where (1, 0) goes
    } cases[] = {{0, {1, 0}},   {90, {0, -1}}, {180, {-1, 0}},
                 {270, {0, 1}}, {-90, {0, 1}}, {450, {0, -1}}};
    // The comparison is exact on purpose. The cosine of a float quarter turn comes out near -4e-8
    // instead of 0, so these angles cannot go through plain sine and cosine. With y up, clockwise
    // takes (1, 0) to (0, -1), and 450 is 360 + 90.
    for (const Case& c : cases) {
        const Vec2 p = Affine::rotationClockwise(c.degrees).apply({1, 0});
        EXPECT_EQ(p, c.expected) << c.degrees << " degrees";
    }
    expectPoint(Affine::rotationClockwise(45).apply({1, 0}), 0.70710678f, -0.70710678f);
}

// Converting a float to an integer type that cannot hold it is undefined in C++. 1e30 / 90 is
// about 1e28 quarter turns, beyond even 64 bits, so the angle has to be reduced before any such
// conversion.
TEST(AffineTest, HugeAndEndlessRotationsStayDefined) {
    // 2^40 quarter turns and a rotation so large that every float near it is
    // a whole number of quarter turns: both are whole turns.
    EXPECT_EQ(Affine::rotationClockwise(90.f * 1099511627776.f).apply({1, 0}), Vec2(1, 0));
    EXPECT_EQ(Affine::rotationClockwise(1e30f).apply({1, 0}), Vec2(1, 0));
    // No angle fits an infinite rotation; both coordinates must turn into NaN rather than some
    // arbitrary direction.
    const Vec2 endless = Affine::rotationClockwise(INFINITY).apply({1, 0});
    EXPECT_TRUE(std::isnan(endless.x) && std::isnan(endless.y));
}

TEST(AffineTest, InverseUndoesAndFlatTransformsDoNotBlowUp) {
    // A turn combined with uneven scaling has an inverse that is neither its transpose nor the
    // opposite turn alone, so the round trip exercises the whole formula.
    const Affine m =
        Affine::translation(30, -7) * Affine::rotationClockwise(33) * Affine::scaling(2, 0.5f);
    expectPoint(m.inverse().apply(m.apply({12, 34})), 12, 34);

    // The determinant is 0, and dividing by it would give infinity or NaN. Only a finite result is
    // asked for, not a particular one; any node scaled to 0 has such a transform.
    const Vec2 flat = Affine::scaling(0, 0).inverse().apply({5, 5});
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
}

TEST(FormatTest, FormatsLikePrintf) {
    EXPECT_EQ(format("MS_Title%d.png", 3), "MS_Title3.png");
    // Long enough to overrun a typical small fixed buffer, so the result must be sized to the
    // text.
    EXPECT_EQ(format("%s", std::string(300, 'x').c_str()).size(), 300u);
    EXPECT_EQ(format("%s", ""), "");
}

// --- bounding boxes ----------------------------------------------------------------

TEST_F(NodeTest, BoundingBoxIsOwnContentThroughTransform) {
    // In the last quarter turn the corner stays at (200, 100) and (x, y) goes to (y, -x). The far
    // corner (100, 50) lands at (50, -100) from it, so the box starts at (200, 0) and measures 50
    // by 100.
    struct Case {
        const char* what;
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, Rect(150, 75, 100, 50)},
        {"lower-left anchor", {0, 0}, 1, 1, 0, Rect(200, 100, 100, 50)},
        {"scaled", {0.5f, 0.5f}, 2, 2, 0, Rect(100, 50, 200, 100)},
        {"scaled per axis", {0.5f, 0.5f}, 1, 3, 0, Rect(150, 25, 100, 150)},
        {"mirrored", {0, 0}, -1, 1, 0, Rect(100, 100, 100, 50)},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, Rect(175, 50, 50, 100)},
        {"quarter turn about corner", {0, 0}, 1, 1, 90, Rect(200, 0, 50, 100)},
        {"scale zero", {0.5f, 0.5f}, 0, 0, 0, Rect(200, 100, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(200, 100);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // The box is rebuilt from the transformed corners and its size is never negative: mirrored
        // about x = 200, the content covers 100 to 200 and the origin moves to 100.
        const Rect box = node->getBoundingBox();
        expectRect(box, c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST_F(NodeTest, BoundingBoxIgnoresChildrenVisibilityAndOpacity) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    node->setPosition(5, 5);
    Node* child = Node::create();
    child->setContentSize(Size(500, 500));
    child->setPosition(-100, -100);
    node->addChild(child);
    node->setVisible(false);
    node->setOpacity(0);
    // The box starts at the position itself, as a plain node's anchor is its lower-left corner.
    // Counting the child would have stretched it to start at -95.
    expectRect(node->getBoundingBox(), 5, 5, 10, 10);
}

TEST_F(NodeTest, ScaledToZeroStillHitsItsOwnPoint) {
    Node* node = Node::create();
    node->setContentSize(Size(80, 80));
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(300, 200);
    node->setScale(0);
    // Everything collapses onto the anchor, which stands at the position. The box is the single
    // point (300, 200), and it can still be hit because edges count as inside.
    const Rect box = node->getBoundingBox();
    EXPECT_EQ(box.size, Size(0, 0));
    EXPECT_TRUE(box.containsPoint({300, 200}));
    EXPECT_TRUE(box.intersectsRect(Rect(290, 190, 20, 20)));
}

// --- layers and conversion -----------------------------------------------------------

TEST_F(NodeTest, LayerStandsAtItsCornerAndScalesAboutItsAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(1024, 768));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // With this flag the position places the lower-left corner, while the anchor remains the pivot
    // for scaling and rotation.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    expectRect(layer->getBoundingBox(), 0, 0, 1024, 768);

    // Moving the anchor alone never moves the layer.
    layer->setAnchorPoint({0.5f, 1});
    expectRect(layer->getBoundingBox(), 0, 0, 1024, 768);

    // Banner at the bottom: anchor on the top edge, the picture shrinks
    // upwards and keeps its top edge.
    layer->setScaleY(0.9f);
    // The pivot is y = 768, so the bottom edge goes to 768 - 768 * 0.9 = 76.8.
    expectPoint(layer->convertToWorldSpace({512, 0}), 512, 76.8f);
    expectPoint(layer->convertToWorldSpace({512, 768}), 512, 768);

    // Banner at the top: anchor on the bottom edge.
    layer->setAnchorPoint({0.5f, 0});
    expectPoint(layer->convertToWorldSpace({512, 0}), 512, 0);
    // Now the pivot is y = 0, so the top edge comes down to 768 * 0.9 = 691.2.
    expectPoint(layer->convertToWorldSpace({512, 768}), 512, 691.2f);
}

TEST_F(NodeTest, NodeSpaceIncludesEveryAncestor) {
    // The scene is never run here: conversion needs only the chain of parents.
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->setAnchorPoint({0.5f, 1});
    layer->setScaleY(0.5f);
    Node* panel = Node::create();
    panel->setPosition(100, 100);
    panel->setRotation(90);
    layer->addChild(panel);
    Node* item = Node::create();
    item->setPosition(10, 0);
    panel->addChild(item);

    // Through the ancestors: item's origin is panel (10,0) turned clockwise
    // to (0,-10), i.e. layer (100, 90), squeezed about y = 768.
    const Vec2 world = item->convertToWorldSpace({0, 0});
    // That is 768 - 678 * 0.5 = 429; x stays 100 because only y is scaled.
    expectPoint(world, 100, 768 - (768 - 90) * 0.5f);
    expectPoint(item->convertToNodeSpace(world), 0, 0);

    // A touch carries a world position, so converting it must agree with convertToNodeSpace for
    // the same point.
    Touch touch(0, world);
    expectPoint(item->convertTouchToNodeSpace(&touch), 0, 0);
}

// --- drawing order ----------------------------------------------------------------

TEST_F(NodeTest, DrawingOrderFollowsZThenArrival) {
    // The probes share this list and add their names to it as they are drawn, so it must outlive
    // every visit.
    std::vector<std::string> drawn;
    auto* root = DrawProbe::create("root", &drawn);
    auto* a = DrawProbe::create("a", &drawn);
    auto* b = DrawProbe::create("b", &drawn);
    auto* c = DrawProbe::create("c", &drawn);
    auto* back = DrawProbe::create("back", &drawn);
    auto* front = DrawProbe::create("front", &drawn);
    auto* hidden = DrawProbe::create("hidden", &drawn);
    auto* hiddenChild = DrawProbe::create("hiddenChild", &drawn);
    root->addChild(a, 1);
    root->addChild(b, 1);
    root->addChild(c, 1);
    root->addChild(front, 5);
    root->addChild(back, -1);
    root->addChild(hidden, 2);
    hidden->addChild(hiddenChild);
    hidden->setVisible(false);

    Canvas canvas(8, 8);
    root->visit(canvas, Affine::identity());
    // Negative z-orders are drawn before the parent itself, the rest after it. A hidden node takes
    // its whole subtree with it, although hiddenChild's own flag was never changed.
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "a", "b", "c", "front"}));

    // A z-order change counts as a new arrival among equal z-orders, even
    // when the value stays the same.
    a->setLocalZOrder(1);
    // Without this the second visit's names would follow those of the first.
    drawn.clear();
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "b", "c", "a", "front"}));

    front->setLocalZOrder(-5);
    std::vector<std::string> sorted;
    for (Node* n : root->sortedChildren()) sorted.push_back(n->getName());
    // The hidden child is still listed: sorting covers all children, and visibility matters only
    // when drawing.
    EXPECT_EQ(sorted, (std::vector<std::string>{"front", "back", "b", "c", "a", "hidden"}));
    drawn.clear();
    root->visit(canvas, Affine::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"front", "back", "root", "b", "c", "a"}));
}

// --- ownership ---------------------------------------------------------------------

TEST_F(NodeTest, PoolFreesWhatNothingRetains) {
    CountedNode::alive = 0;
    CountedNode* loose = CountedNode::create();
    CountedNode* kept = CountedNode::create();
    CountedNode* child = CountedNode::create();
    ASSERT_TRUE(loose && kept && child);
    EXPECT_TRUE(AutoreleasePool::instance().contains(loose));
    // This reference is all that carries kept past the drain, which drops the one from create.
    // loose has no other and is freed; child lives on through its parent's reference.
    kept->retain();
    kept->addChild(child);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(CountedNode::alive, 2);  // kept and the child it retains

    // The parent held the last reference, so this destroys the child and the pointer must not be
    // used again.
    child->removeFromParent();
    EXPECT_EQ(CountedNode::alive, 1);
    kept->release();
    EXPECT_EQ(CountedNode::alive, 0);
}

TEST_F(NodeTest, HierarchyBasics) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    // A node has one parent; adding it elsewhere again changes nothing.
    Node* other = Node::create();
    // The call is ignored because the child already has a parent. Moving a node therefore takes a
    // removal first, as Mover::move does further down.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);

    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, ClassNameIsTheBareDynamicType) {
    // CountedNode comes from another namespace than Scene; neither name may carry its qualifier.
    EXPECT_EQ(className(*Scene::create()), "Scene");
    EXPECT_EQ(className(*CountedNode::create()), "CountedNode");
}

// --- running state -------------------------------------------------------------------

TEST_F(NodeTest, NodesRunOnlyInsideTheRunningScene) {
    Layer* layer = runLayer();
    EXPECT_TRUE(layer->isRunning());

    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Adding the top of a detached subtree to a running layer starts everything below it as well.
    layer->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());

    // The child is looked at after the removal, so its parent, which owns it, is held until then.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

TEST_F(NodeTest, SiblingMovedAwayDuringEnterOrExitFollowsItsNewParent) {
    // A node's onEnter or onExit moves its sibling under a parent that is
    // not in the scene (or, on the way out, one that is): the sibling takes
    // its new parent's state, the walk over the old children leaves it be.
    struct Mover : Node {
        // Both pointers are plain and own nothing; the test keeps their targets alive.
        Node* sibling = nullptr;
        Node* newParent = nullptr;
        bool onExitToo = false;
        void move() {
            // Also makes a repeated call harmless once the sibling has arrived.
            if (sibling == nullptr || sibling->getParent() == newParent) return;
            // The old parent's reference may be the last one, and it is dropped before the new
            // parent takes its own.
            RefPtr<Node> keep(sibling);
            // Removal has to come first, since addChild ignores a node that has a parent. Passing
            // false keeps the sibling's action, which is counted later.
            sibling->removeFromParentAndCleanup(false);
            newParent->addChild(sibling);
        }
        void onEnter() override {
            Node::onEnter();
            if (!onExitToo) move();
        }
        void onExit() override {
            Node::onExit();
            if (onExitToo) move();
        }
    };
    Layer* layer = runLayer();
    for (bool onExit : {false, true}) {
        SCOPED_TRACE(onExit);
        Node* parent = Node::create();
        auto* mover = createAutoreleased<Mover>();
        Node* sibling = Node::create();
        // The mover goes in first, so a walk in order of arrival reaches its hook while the
        // sibling is still waiting for its turn.
        parent->addChild(mover);
        parent->addChild(sibling);
        // An action that never finishes by itself, so a count of 1 later shows that the move did
        // not drop it.
        sibling->runAction(RepeatForever::create(MoveBy::create(1, {60, 0})));
        Node* detached = Node::create();
        RefPtr<Node> keepDetached(detached);
        mover->sibling = sibling;
        mover->newParent = onExit ? static_cast<Node*>(layer) : detached;
        mover->onExitToo = onExit;
        // Entering happens inside this call: in the first round the sibling has already left for
        // detached when it returns.
        layer->addChild(parent);
        if (onExit) {
            ASSERT_EQ(sibling->getParent(), parent);
            // This removal cleans up the parent's subtree, but the sibling has left for the
            // running layer during onExit, so its action must survive.
            parent->removeFromParent();
            ASSERT_EQ(sibling->getParent(), layer);
            EXPECT_TRUE(sibling->isRunning());
            EXPECT_EQ(sibling->getNumberOfRunningActions(), 1u);
            sibling->removeFromParent();
        } else {
            ASSERT_EQ(sibling->getParent(), detached);
            EXPECT_FALSE(sibling->isRunning());
            parent->removeFromParent();
        }
    }
}

TEST_F(NodeTest, DetachedNodeKeepsItsActionsPausedUntilItReturns) {
    Layer* layer = runLayer();
    Node* node = Node::create();
    // Each tick drains the pool, so without this reference the detached node would be freed by the
    // first one.
    node->retain();
    node->runAction(MoveBy::create(1.f, {60, 0}));
    tick(30);  // not in the scene: nothing moves
    EXPECT_EQ(node->getPositionX(), 0.f);

    layer->addChild(node);
    tick(30);
    // 30 ticks are half a second, which is half of the 60 units.
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);

    node->removeFromParentAndCleanup(false);  // paused, kept
    tick(30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    layer->addChild(node);
    tick(30);
    // Exact this time, because a finished move ends on its target. The 30 ticks spent detached did
    // not count towards its second.
    EXPECT_EQ(node->getPositionX(), 60.f);
    node->release();
}

TEST_F(NodeTest, CleanupDropsEverythingOfTheSubtree) {
    Layer* layer = runLayer();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    layer->addChild(parent);
    child->runAction(RepeatForever::create(MoveBy::create(1, {1, 0})));
    child->scheduleUpdate();
    auto* listener = TouchListener::create();
    director().getEventDispatcher().addListener(listener, child);
    ASSERT_EQ(director().getScheduler().totalActions(), 1u);

    // Keeps the child available for the checks below, whatever becomes of its parent.
    child->retain();
    parent->removeFromParent();  // cleanup is the default
    EXPECT_EQ(director().getScheduler().totalActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isUpdateScheduled());
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    child->release();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoEntriesBehind) {
    runLayer();
    Node* node = Node::create();
    // Leaves an action, an update and a listener behind for a node that no parent will ever clean
    // up, so its destruction alone has to withdraw them.
    node->runAction(MoveBy::create(1, {1, 0}));
    node->scheduleUpdate();
    director().getEventDispatcher().addListener(KeyListener::create(), node);
    tick();  // the pool frees the node, which was never added
    EXPECT_EQ(director().getScheduler().totalActions(), 0u);
    EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
    // One more frame runs over the scheduler after the node is gone, where a leftover entry would
    // reach freed memory.
    tick();
}
