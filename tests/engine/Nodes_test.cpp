/*
 * Checks how nodes are ordered, entered, removed, transformed, coloured and dumped, mostly on
 * small trees built inside each test. Logging nodes append a line to one shared log from their
 * life-cycle hooks, their timer and their destructor, so a test can clear the log, act, and
 * compare the exact sequence. A scene is already running when each test body starts, and adding a
 * node below it triggers the hooks at once. Nodes are autoreleased, so an unowned one lives until
 * a frame drains the pool.
 */
#include "common/EngineTestFixture.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all logging nodes and written even by destructors, so tests clear it right before the
// action they check.
std::vector<std::string> g_log;

// Each override logs first and then calls the Node version, which does the real work and passes
// enter and after-transition on to children.
class LoggedNode : public Node
{
public:
    // The z and tag are set before the node has a parent, so addChild without those arguments must
    // keep them. The result is autoreleased: add or retain it before the next frame.
    static LoggedNode* make(const std::string& name, int z = 0, int tag = -1)
    {
        auto* n = new LoggedNode();
        n->setName(name);
        n->setTag(tag);
        n->setZOrder(z);
        n->autorelease();
        return n;
    }
    void enter() override
    {
        g_log.push_back(getName() + " enter");
        Node::enter();
    }
    void afterTransition() override
    {
        g_log.push_back(getName() + " after");
        Node::afterTransition();
    }
    void exit() override
    {
        // The suffix would show that the parent link was already cut when the hook ran. The
        // expected logs have no suffix, which pins down that exit and clean-up come before
        // detaching.
        g_log.push_back(getName() + " exit" + (getParent() ? "" : " (detached)"));
        Node::exit();
    }
    void cleanup() override
    {
        g_log.push_back(getName() + " cleanup" + (getParent() ? "" : " (detached)"));
        Node::cleanup();
    }
    // Timer target; schedule_selector needs the float parameter even though it is unused.
    void tick(float) { g_log.push_back(getName() + " tick"); }
    ~LoggedNode() override { g_log.push_back(getName() + " gone"); }
};

class NodesTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        // Cleared after the base SetUp, so lines written by nodes from an earlier test do not leak
        // into this one.
        g_log.clear();
        scene = startScene(Scene::create());
    }
    static std::string order(const Node* parent)
    {
        std::string out;
        for (const Node* c : parent->getChildren()) {
            // The parentheses are needed. Without them the name would belong to the second branch
            // alone, the first name would be dropped, out would stay empty and so would the
            // result.
            out += (out.empty() ? "" : " ") + c->getName();
        }
        return out;
    }
    Scene* scene = nullptr;
};

TEST_F(NodesTest, ChildrenAreInAscendingZThenArrivalAndReorderingIsANewArrival)
{
    Node* parent = Node::create();
    parent->addChild(LoggedNode::make("a"), 1);
    parent->addChild(LoggedNode::make("b"), -1);
    parent->addChild(LoggedNode::make("c"), 1);
    parent->addChild(LoggedNode::make("d"), 0);
    parent->addChild(LoggedNode::make("e", 5)); // keeps its own z
    // The z values are b -1, d 0, a and c 1, e 5; a precedes c because it was added first.
    EXPECT_EQ(order(parent), "b d a c e");
    // The z stays 1, but reordering counts as a new arrival, so a moves behind c.
    parent->reorderChild(parent->getChildByName("a"), 1);
    EXPECT_EQ(order(parent), "b d c a e");
    // Joins b at z -1 as the later arrival, so it lands between b and d.
    parent->getChildByName("e")->setZOrder(-1);
    EXPECT_EQ(order(parent), "b e d c a");
    EXPECT_EQ(parent->firstChild()->getName(), "b");
    EXPECT_EQ(parent->lastChild()->getName(), "a");
    EXPECT_EQ(parent->childCount(), 5u);
}

TEST_F(NodesTest, ChildByTagIsTheFirstInChildOrderAndAddChildKeepsOrSetsTheTag)
{
    Node* parent = Node::create();
    parent->addChild(LoggedNode::make("late", 2, 7));
    // The explicit tag 7 replaces the node's own 3. With z 0 it also comes before the other node
    // tagged 7, which was added earlier but has z 2.
    parent->addChild(LoggedNode::make("early", 0, 3), 0, 7);
    parent->addChild(LoggedNode::make("plain"));
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "early");
    EXPECT_EQ(parent->getChildByName("plain")->getTag(), -1);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    // Removes the first match only; the other node with tag 7 is found next.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "late");
}

// Removal: exit if running, clean-up if asked, detach, release through the pool.
TEST_F(NodesTest, RemovalExitsCleansUpDetachesThenReleasesLater)
{
    LoggedNode* parent = LoggedNode::make("parent");
    LoggedNode* child = LoggedNode::make("child");
    parent->addChild(child);
    scene->addChild(parent);
    // Drops the enter lines of both nodes, so the comparison below covers the removal alone.
    g_log.clear();
    child->schedule(schedule_selector(LoggedNode::tick), 0);
    parent->removeChild(child);
    // The list has no "gone" line, so the node has not been destroyed yet.
    EXPECT_EQ(g_log, (std::vector<std::string> { "child exit", "child cleanup" }));
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getName(), "child") << "still alive until the pool drains";
    EXPECT_FALSE(child->isScheduled(schedule_selector(LoggedNode::tick)));
    // The frame drains the pool, which held the last reference.
    step();
    EXPECT_EQ(g_log.back(), "child gone");
}

TEST_F(NodesTest, RemovalWithoutCleanupKeepsActionsAndTimersPausedUntilReAdded)
{
    LoggedNode* child = LoggedNode::make("child");
    scene->addChild(child);
    // Needed because removal gives up the parent's reference and the node must survive three
    // frames outside the tree.
    child->retain();
    child->schedule(schedule_selector(LoggedNode::tick), 0);
    // One frame lasts 1/35 s, so 40 points over four frames is 10 per frame.
    child->runAction(MoveBy::create(4 / 35.0f, Point(40, 0)));
    step();
    child->removeFromParent(false);
    g_log.clear();
    // Were the action not paused, these three frames would take the node from 10 to its end at 40.
    runFrames(3);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(child->getPositionX(), 10);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    scene->addChild(child);
    // The scene holds the node again, so the extra reference can go.
    child->release();
    step();
    // The action resumes where it stopped: one more frame takes it from 10 to 20, with no jump for
    // the time spent outside.
    EXPECT_EQ(child->getPositionX(), 20);
    EXPECT_EQ(g_log, (std::vector<std::string> { "child enter", "child after", "child tick" }));
}

// Adding to a running parent enters at once (and runs after-transition at once when the parent's has
// run); removing exits at once. So remove-then-add and add-then-remove give opposite orders.
TEST_F(NodesTest, AddingAndRemovingUnderARunningParentCallTheHooksAtOnce)
{
    LoggedNode* oldPage = LoggedNode::make("old");
    scene->addChild(oldPage);
    g_log.clear();
    scene->removeChild(oldPage);
    scene->addChild(LoggedNode::make("new"));
    EXPECT_EQ(g_log, (std::vector<std::string> { "old exit", "old cleanup", "new enter", "new after" }));

    g_log.clear();
    Node* current = scene->getChildByName("new");
    scene->addChild(LoggedNode::make("newer"));
    scene->removeChild(current);
    EXPECT_EQ(g_log, (std::vector<std::string> { "newer enter", "newer after", "new exit", "new cleanup" }));

    g_log.clear();
    Node* detached = Node::create();
    // The parent is not running, so this logs nothing; both hooks run when the subtree joins the
    // scene.
    detached->addChild(LoggedNode::make("offstage"));
    scene->addChild(detached);
    EXPECT_EQ(g_log, (std::vector<std::string> { "offstage enter", "offstage after" }));
}

// For a 100 x 40 node, world = position + rotated and scaled (local - anchor offset). The centre
// anchor offset is (50, 20), so the plain corner lands at (50, 80). With scale (2, 3) it lands at
// (100 - 100, 100 - 60) = (0, 40). When the anchor is ignored, the position places the corner
// itself.
TEST_F(NodesTest, TransformsFollowPositionAnchorRotationAndScale)
{
    struct Case
    {
        const char* name;
        Point position, anchor;
        bool ignoreAnchor;
        float rotation, scaleX, scaleY;
        Point local, world;
    } cases[] = {
        { "plain", { 10, 20 }, { 0, 0 }, false, 0, 1, 1, { 5, 5 }, { 15, 25 } },
        { "centre anchor", { 100, 100 }, { 0.5f, 0.5f }, false, 0, 1, 1, { 0, 0 }, { 50, 80 } },
        { "anchor ignored", { 100, 100 }, { 0.5f, 0.5f }, true, 0, 1, 1, { 0, 0 }, { 100, 100 } },
        { "scaled about the anchor", { 100, 100 }, { 0.5f, 0.5f }, false, 0, 2, 3, { 50, 20 }, { 100, 100 } },
        { "scaled corner", { 100, 100 }, { 0.5f, 0.5f }, false, 0, 2, 3, { 0, 0 }, { 0, 40 } },
        { "clockwise quarter", { 0, 0 }, { 0, 0 }, false, 90, 1, 1, { 10, 0 }, { 0, -10 } },
        { "mirrored", { 50, 0 }, { 0, 0 }, false, 0, -1, 1, { 10, 5 }, { 40, 5 } },
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 40));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setRotation(c.rotation);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        const Point w = n->convertToWorldSpace(c.local);
        // A tolerance is used because a quarter turn through floating-point sine and cosine is not
        // exact.
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.name;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.name;
        // The inverse is checked from the expected world point, not from w, so an error in one
        // direction cannot hide in the other.
        const Point back = n->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    }
}

// Conversions go through every ancestor, in a running scene or not.
TEST_F(NodesTest, ConversionsGoThroughEveryAncestorWhetherRunningOrNot)
{
    Node* root = Node::create();
    root->setPosition(100, 50);
    root->setScale(2);
    Node* mid = Node::create();
    mid->setPosition(10, 10);
    mid->setRotation(90);
    root->addChild(mid);
    Node* leaf = Node::create();
    leaf->setContentSize(Size(20, 10));
    leaf->setAnchorPoint(Point(0.5f, 0.5f));
    leaf->setPosition(5, 0);
    mid->addChild(leaf);
    // leaf origin in mid: (-5, -5); mid turns it clockwise to (-5, 5); + (10, 10) = (5, 15); x2 + root.
    EXPECT_FALSE(leaf->isRunning());
    const Point w = leaf->convertToWorldSpace(Point(0, 0));
    EXPECT_NEAR(w.x, 110, 1e-3);
    EXPECT_NEAR(w.y, 80, 1e-3);
    // The AR variants measure from the anchor point instead of the lower left corner. Here (10, 5)
    // in root, doubled and moved by (100, 50), gives (120, 60).
    const Point ar = leaf->convertToWorldSpaceAR(Point(0, 0));
    EXPECT_NEAR(ar.x, 120, 1e-3)
        << "the anchor point: (5, 0) in mid is (0, -5) after the turn, (10, 5) in root";
    EXPECT_NEAR(ar.y, 60, 1e-3);
    const Point back = leaf->convertToNodeSpaceAR(ar);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
    // An off-origin point taken before and after entering the scene must agree, so neither running
    // nor the scene itself adds an offset.
    const Point before = leaf->convertToWorldSpace(Point(3, 4));
    scene->addChild(root);
    const Point after = leaf->convertToWorldSpace(Point(3, 4));
    EXPECT_NEAR(before.x, after.x, 1e-4);
    EXPECT_NEAR(before.y, after.y, 1e-4);
}

TEST_F(NodesTest, BoundingBoxIsTheTransformedContentMadeAxisAligned)
{
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(100, 100);
    n->setRotation(90);
    // A quarter turn swaps the sides to 20 x 40 around the centre (100, 100), so the origin is
    // (100 - 10, 100 - 20).
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3);
    EXPECT_NEAR(box.origin.y, 80, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodesTest, VisibleWithAncestorsLooksAtEveryAncestor)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(c->isVisibleWithAncestors());
    a->setVisible(false);
    // Hiding an ancestor leaves the node's own flag alone; the combined test is what notices it.
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isVisibleWithAncestors());
    EXPECT_EQ(c->getGrandparent(), a);
}

// Displayed colour and opacity: the own value times the parent's displayed value when the parent
// cascades; off by default.
TEST_F(NodesTest, CascadingMultipliesOnlyWhereTheParentCascades)
{
    Node* top = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    top->addChild(mid);
    mid->addChild(leaf);
    top->setOpacity(128);
    top->setColor(Color3B(255, 0, 128));
    mid->setOpacity(128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "plain nodes do not cascade";
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128) << "mid cascades its own value; top does not cascade to mid";
    // Now 128 x 128 / 255 = 64.25 gives 64 for mid, and leaf, with its own 255, shows the same.
    // The colour reaches leaf unchanged because mid and leaf are white.
    Node::setCascadeRecursively(top, true);
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(leaf->getOpacity(), 255) << "own values stay";
}

// A draw override that changes the tree while it is walked is refused, not allowed to break the walk.
class Meddler : public Node
{
public:
    // If it were obeyed, this would remove the drawing node and its sibling while their parent's
    // list is being walked.
    void draw() override { getParent()->removeAllChildren(); }
};

TEST_F(NodesTest, ChangesToChildrenDuringTheVisitAreRefused)
{
    Node* holder = Node::create();
    scene->addChild(holder);
    auto* meddler = new Meddler();
    meddler->autorelease();
    holder->addChild(meddler);
    holder->addChild(Node::create());
    // Runs a frame, in which the holder's children are visited and draw is called.
    step();
    EXPECT_EQ(holder->childCount(), 2u);
    // The depth counter must return to zero even though a change was refused during the walk.
    EXPECT_EQ(Node::visitDepth(), 0);
}

TEST_F(NodesTest, LayersScenesAndColourLayersCoverTheVisibleArea)
{
    const Size visible = Director::shared().visibleSize();
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), visible);
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    // The centre anchor is stored but does not shift the layer, so position (0, 0) puts its lower
    // left corner there.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchPriority(), 0);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_EQ(Scene::create()->getContentSize(), visible);
    // Local and world points are equal, so a new scene adds no offset of its own.
    EXPECT_EQ(Scene::create()->convertToWorldSpace(Point(1, 2)), Point(1, 2));

    ColorLayer* dim = ColorLayer::create(Color4B(10, 10, 10, 200));
    EXPECT_EQ(dim->getContentSize(), visible);
    // The fourth component of the fill becomes the node's opacity, the other three its colour.
    EXPECT_EQ(dim->getOpacity(), 200);
    EXPECT_EQ(dim->getColor(), Color3B(10, 10, 10));
    ColorLayer* bar = ColorLayer::create(Color4B(0, 0, 0, 125), 300, 40);
    EXPECT_EQ(bar->getContentSize(), Size(300, 40));
    // Changes the width alone; the height stays 40.
    bar->setWidth(10);
    EXPECT_EQ(bar->getContentSize(), Size(10, 40));
    EXPECT_EQ(bar->boundingBox().origin, Point(0, 0)) << "the anchor is ignored for the position";
}

TEST_F(NodesTest, CameraEyeIsRecorded)
{
    Node* n = Node::create();
    EXPECT_TRUE(n->getCamera().isDefault());
    EXPECT_EQ(n->getCamera().eyeZ, Camera::kDefaultEyeDistance);
    n->setCameraEye(0, 1.5f, 3);
    EXPECT_EQ(n->getCamera().eyeY, 1.5f);
    // Moving the eye away from the default is enough to make the camera count as changed.
    EXPECT_FALSE(n->getCamera().isDefault());
}

TEST_F(NodesTest, TreeDumpShowsKindsTagsAndState)
{
    Node* n = LoggedNode::make("box", 2, 9);
    n->setPosition(10, 20);
    n->setVisible(false);
    scene->addChild(ColorLayer::create(Color4B(1, 2, 3, 4)));
    scene->addChild(n);
    const std::string dump = dumpTree();
    EXPECT_NE(dump.find("Scene tag=-1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  ColorLayer tag=-1 z=0 visible=1 shown=1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("fill=(1,2,3,4)"), std::string::npos) << dump;
    // The kind reads Node although the object is a LoggedNode, because that class does not supply
    // a kind of its own. The two leading spaces are its depth below the scene.
    EXPECT_NE(dump.find("  Node tag=9 name=\"box\" z=2 visible=0 shown=0 pos=(10,20)"), std::string::npos)
        << dump;
    // The lookups find the node although it is hidden.
    EXPECT_EQ(findByName("box"), n);
    EXPECT_EQ(findByTag(9), n);
}

} // namespace
