// The node tree: drawing order, tags, transforms and space conversion, opacity cascade, self-removal.

#include <climits>

#include "StageFixture.h"
#include "engine/FloatObject.h"
#include "engine/LayerColor.h"
#include "engine/StringObject.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {

class NodeTreeTest : public engine_test::StageTest {};

// Reads the children as the parent returns them. Callers run no frame between a change and this
// call, so the order must already be up to date by then.
std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (Node* child : parent->getChildren())
        tags.push_back(child->getTag());
    return tags;
}

TEST_F(NodeTreeTest, ChildrenSortByZThenArrivalEvenAtTheLargestZ) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    // The extreme values leave no room above or below for a tie-break built into z, and
    // subtracting one z from another would overflow. Equal z values must fall back on arrival
    // order, so 2 stays ahead of 4.
    parent->addChild(Node::create(), INT_MAX, 2);
    parent->addChild(Node::create(), -5, 3);
    parent->addChild(Node::create(), INT_MAX, 4);
    parent->addChild(Node::create(), 0, 5);
    parent->addChild(Node::create(), INT_MIN, 6);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{6, 3, 1, 5, 2, 4}));

    // Setting the z a child already has is not a no-op: it counts as a new arrival, so 1 moves
    // behind 5.
    parent->getChildByTag(1)->setLocalZOrder(0); // re-sorting among equals puts it after them
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{6, 3, 5, 1, 2, 4}));
    parent->getChildByTag(2)->setLocalZOrder(INT_MAX);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{6, 3, 5, 1, 4, 2}));
    // Moves from the very front to between the zeros and the largest values.
    parent->getChildByTag(6)->setLocalZOrder(7);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 5, 1, 6, 4, 2}));
}

TEST_F(NodeTreeTest, TagLookupsSeeOnlyDirectChildren) {
    Node* box = Node::create();
    Node* plate = Node::create();
    layer()->addChild(box, 0, 10);
    box->addChild(plate, 0, 0);
    EXPECT_EQ(layer()->getChildByTag(10), box);
    // The plate has tag 0 but is a grandchild of the layer, and the search doesn't go down through
    // the box.
    EXPECT_EQ(layer()->getChildByTag(0), nullptr);
    EXPECT_EQ(box->getChildByTag(0), plate);
    layer()->removeChildByTag(10);
    EXPECT_EQ(layer()->getChildByTag(10), nullptr);
    Node* orphan = Node::create();
    orphan->removeFromParent(); // nothing to do
    EXPECT_EQ(orphan->getParent(), nullptr);
}

TEST_F(NodeTreeTest, ShortAddChildFormsKeepWhatTheChildWasGiven) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    tagged->setTag(2000);
    tagged->setLocalZOrder(3);
    parent->addChild(tagged); // its own z and tag
    Node* raised = Node::create();
    raised->setTag(2001);
    parent->addChild(raised, 5); // the given z, its own tag
    Node* plain = Node::create();
    parent->addChild(plain);
    EXPECT_EQ(parent->getChildByTag(2000), tagged);
    EXPECT_EQ(tagged->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(2001), raised);
    EXPECT_EQ(raised->getLocalZOrder(), 5);
    // The plain node was added last but has z 0, so it comes before z 3 and z 5. Its tag is the
    // default 0.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{0, 2000, 2001}));
}

TEST_F(NodeTreeTest, BoundingBoxIncludesAnchorScaleAndRotation) {
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // The anchor lands on (100, 100), and scale and rotation pivot about it. In the third row the
    // scaled size is 200 x 100 and the anchor is the top-right corner, so the box starts at 100 -
    // 200 = -100 and 100 - 100 = 0. A mirrored node still reports a positive width.
    const Case cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, Rect(50, 75, 100, 50)},  {{0.f, 0.f}, 1, 1, 0, Rect(100, 100, 100, 50)},
        {{1.f, 1.f}, 2, 2, 0, Rect(-100, 0, 200, 100)},  // scaled about its top-right corner
        {{0.5f, 0.5f}, 1, 1, 90, Rect(75, 50, 50, 100)}, // a quarter turn swaps the sides
        {{0.5f, 0.f}, 1, 1, 180, Rect(50, 50, 100, 50)}, // turned about its bottom centre
        {{0.5f, 0.5f}, -1, 1, 0, Rect(50, 75, 100, 50)}, // mirrored
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(100, 100);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        const Rect box = node->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(NodeTreeTest, RotationIsClockwise) {
    Node* arm = Node::create();
    arm->setRotation(90);
    // The arm has no parent and no content size, so only its own rotation acts on the point.
    const Vec2 tip = arm->convertToWorldSpace(Vec2(10, 0));
    EXPECT_NEAR(tip.x, 0, 1e-4);
    EXPECT_NEAR(tip.y, -10, 1e-4); // pointing right, a clockwise quarter turn points it down
}

TEST_F(NodeTreeTest, SpaceConversionFollowsAMovingParent) {
    Node* car = Node::create();
    car->setContentSize(Size(100, 40));
    car->setAnchorPoint(Vec2(0.5f, 0.5f));
    car->setPosition(100, 300);
    car->setScale(2.0f);
    layer()->setPosition(0, 0);
    layer()->addChild(car);
    Node* wheel = Node::create();
    wheel->setPosition(10, 0); // in the car's local space
    car->addChild(wheel);
    car->runAction(MoveBy::create(1.0f, Vec2(300, 0)));
    // After each batch frame + 9 frames have passed: 10, 20 and so on up to 60. The first pass
    // therefore expects the car at 100 + 300 x 10 / 60 = 150.
    for (int frame = 1; frame <= 60; frame += 10) {
        frames(10);
        const float carX = 100 + 300 * std::min(frame + 9, 60) / 60.f;
        const Vec2 world = wheel->convertToWorldSpace(Vec2::ZERO);
        // Local points count from the car's bottom-left corner, but its position places the anchor
        // at (50, 20). The wheel at (10, 0) is thus 40 left of and 20 below the anchor, doubled by
        // the scale: on the first pass it is at (70, 260).
        EXPECT_NEAR(world.x, carX + 2 * (10 - 50), 1e-2);
        EXPECT_NEAR(world.y, 300 + 2 * (0 - 20), 1e-2);
        const Vec2 back = wheel->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, 0, 1e-3);
        EXPECT_NEAR(back.y, 0, 1e-3);
        const Vec2 inCar = car->convertToNodeSpace(Vec2(carX, 300));
        EXPECT_NEAR(inCar.x, 50, 1e-3); // the anchor: the middle of the content box
        EXPECT_NEAR(inCar.y, 20, 1e-3);
    }
}

TEST_F(NodeTreeTest, LayersSitByTheirBottomLeftCornerWhateverTheAnchor) {
    auto* band = LayerColor::create(Color4B(0, 0, 0, 200), 720, 100);
    band->setAnchorPoint(Vec2(0.5f, 0.5f));
    band->setPosition(0, 640);
    // A plain node with this anchor would be shifted by half its size and start at (-360, 590).
    EXPECT_EQ(band->getBoundingBox(), Rect(0, 640, 720, 100));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(720, 1280));
}

TEST_F(NodeTreeTest, OpacityCascadesOnlyFromNodesThatAskForIt) {
    Node* item = Node::create();
    Node* image = Node::create();
    Node* eye = Node::create();
    item->addChild(image);
    image->addChild(eye);
    item->setOpacity(128);
    EXPECT_EQ(image->getDisplayedOpacity(), 255);
    // Turning the cascade on must refresh children that are already attached, since no opacity is
    // set again before the check.
    item->setCascadeOpacityEnabled(true);
    EXPECT_EQ(image->getDisplayedOpacity(), 128);
    EXPECT_EQ(eye->getDisplayedOpacity(), 255) << "the image itself does not cascade";
    image->setCascadeOpacityEnabled(true);
    image->setOpacity(128);
    // The two levels multiply: 128 x 128 / 255 is 64.25, stored as 64. The eye's own opacity is
    // still full.
    EXPECT_EQ(eye->getDisplayedOpacity(), 64);

    auto* panel = LayerColor::create(Color4B(255, 255, 255, 100));
    Node* text = Node::create();
    panel->addChild(text);
    EXPECT_EQ(text->getDisplayedOpacity(), 255) << "colour layers never cascade";
}

// A node that reports its own destruction.
class Watched : public Node {
public:
    // The flag is borrowed and the destructor writes to it without a check, so it must be set here
    // and must outlive the node.
    static Watched* create(bool* destroyed) {
        auto* node = createWithInit<Watched>();
        node->m_destroyed = destroyed;
        return node;
    }
    ~Watched() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

TEST_F(NodeTreeTest, ACallbackMayRemoveItsOwnNode) {
    for (const bool useRemoveSelf : {false, true}) {
        SCOPED_TRACE(useRemoveSelf ? "remove self" : "call");
        bool destroyed = false;
        int after = 0;
        Watched* toast = Watched::create(&destroyed);
        layer()->addChild(toast);
        // The two branches are unrelated pointer types, so one is cast to the shared base to give
        // the conditional a single type.
        FiniteTimeAction* removal = useRemoveSelf ? static_cast<FiniteTimeAction*>(RemoveSelf::create())
                                                  : CallFunc::create([toast] { toast->removeFromParent(); });
        // The fade takes 0.1 s, or 6 frames, so the removal runs on the last of the six frames
        // below. The counter after it would rise only if the sequence went on once its node had
        // been removed.
        toast->runAction(Sequence::create(FadeTo::create(0.1f, 230), removal, CallFunc::create([&] { ++after; })));
        // Gives the node a live timer as well as an action, so the removal has to clean up both
        // while the frame is still in progress.
        toast->schedule([](float) {}, 0.05f, "spin");
        frames(6);
        EXPECT_EQ(after, 0) << "clean-up stopped the rest of the sequence";
        frames(1); // the pool lets go of the last reference
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(layer()->getChildrenCount(), 0u);
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    }
}

// One node's callback frees another node whose actions come later in the frame's walk, and puts a waiting node on
// stage: the freed node's actions are gone at once, everyone else steps as usual, the newcomer from next frame.
TEST_F(NodeTreeTest, ACallbackMayFreeOtherNodesAndBringOnesOnStageMidFrame) {
    bool destroyed = false;
    Watched* victim = Watched::create(&destroyed);
    Node* waiting = Node::create();
    RefGuard<Node> keepWaiting(waiting);
    waiting->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    Node* killer = Node::create();
    Node* bystander = Node::create();
    layer()->addChild(killer);
    layer()->addChild(victim);
    layer()->addChild(bystander);
    killer->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                           victim->removeFromParent();
                                           layer()->addChild(waiting);
                                       })));
    victim->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    victim->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.f)));
    bystander->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    frames(3); // the killer's callback runs in the third frame
    EXPECT_TRUE(destroyed) << "nothing but its parent held the victim";
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 2u);
    EXPECT_NEAR(bystander->getPositionY(), 3, 1e-3);
    EXPECT_EQ(waiting->getPositionX(), 0) << "brought on stage during the walk, it first moves next frame";
    frames(1);
    EXPECT_NEAR(bystander->getPositionY(), 4, 1e-3);
    EXPECT_NEAR(waiting->getPositionX(), 1, 1e-3);
}

TEST_F(NodeTreeTest, ACallbackMayStopItsOwnSequenceAndStartAnother) {
    Node* man = Node::create();
    layer()->addChild(man);
    // Stopping all actions drops the sequence that owns this very lambda, yet the lambda reads its
    // captured node again on the next line. The running action must therefore stay alive until the
    // callback returns.
    man->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), CallFunc::create([man] {
                                        man->stopAllActions();
                                        man->runAction(MoveBy::create(0.5f, Vec2(0, 50)));
                                    }),
                                    MoveBy::create(0.5f, Vec2(1000, 0))));
    frames(30);
    EXPECT_NEAR(man->getPositionX(), 50, 1e-3);
    EXPECT_EQ(man->getPositionY(), 0) << "started during the action step, the new move first steps next frame";
    frames(30);
    // Had the last step survived, x would be heading for 1050. The new move instead gets its full
    // 30 frames and ends at y 50.
    EXPECT_NEAR(man->getPositionX(), 50, 1e-3) << "the rest of the old sequence never ran";
    EXPECT_NEAR(man->getPositionY(), 50, 1e-3);
    EXPECT_EQ(man->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTreeTest, ChildrenEnterAndExitWithTheirParent) {
    Node* parent = Node::create();
    // Holds a reference of its own, so the parent doesn't depend on the layer to stay alive after
    // it is removed.
    RefGuard<Node> keep(parent);
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    layer()->addChild(parent);
    // The child was attached while its parent was idle, so it starts running only when the parent
    // joins a running tree, and it stops when the parent leaves.
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent(false);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTreeTest, StringAndFloatObjects) {
    EXPECT_EQ(StringObject::createWithFormat("%s, seat %d", "민수", 12)->getString(), "민수, seat 12");
    EXPECT_EQ(StringObject::create("plain")->getString(), "plain");
    EXPECT_FLOAT_EQ(FloatObject::create(2.5f)->getValue(), 2.5f);
    Vector<StringObject*> lines;
    lines.pushBack(StringObject::create("a"));
    lines.pushBack(StringObject::create("c"));
    lines.erase(1);
    // Erasing goes by index and leaves one item, so index 1 now equals the size and the insert
    // appends.
    lines.insert(1, StringObject::create("b"));
    EXPECT_EQ(lines.at(1)->getString(), "b");
}

} // namespace
