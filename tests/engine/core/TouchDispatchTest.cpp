// Who gets a touch: topmost listeners first, menus that let touches through, claims, swallowing, transitions.

#include "StageFixture.h"
#include "engine/Device.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemSprite.h"
#include "engine/Touch.h"
#include "engine/TransitionFade.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

class TouchDispatchTest : public engine_test::StageTest {
protected:
    EventDispatcher* input() { return director()->getEventDispatcher(); }

    // A listener on node that logs "name began/moved/ended/cancelled" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim = true, bool swallow = true) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are captured by value because the callbacks run long after listen() has
        // returned. The log is reached through this, so the listener must not be called once the
        // fixture is gone.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        // The listener is tied to node, and its turn follows from where that node stands in the
        // scene graph, not from the order of the listen() calls.
        input()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // A 100 x 100 item centred on (x, y) that logs its activation.
    MenuItem* item(const std::string& name, float x, float y) {
        MenuItem* it = MenuItem::create([this, name](Ref*) { log.push_back(name + " activated"); });
        it->setContentSize(Size(100, 100));
        it->setPosition(x, y);
        return it;
    }

    // Began and Ended go out in separate frames, so a test sees the state a real press would leave
    // in between. A different id acts as a second finger.
    void tap(float x, float y, int id = 0) {
        input()->queueTouch(TouchPhase::Began, id, Vec2(x, y));
        frames(1);
        input()->queueTouch(TouchPhase::Ended, id, Vec2(x, y));
        frames(1);
    }

    Log log;
};

TEST_F(TouchDispatchTest, AChildMenuComesBeforeItsLayerAndLetsMissesThrough) {
    listen(layer(), "layer");
    MenuItem* seat = item("seat", 200, 200);
    // The layer's listener swallows touches and was registered first; the menu still wins because
    // it is the layer's child at z 10, above it.
    layer()->addChild(Menu::create(seat), 10);
    tap(200, 200);
    EXPECT_EQ(log, (Log{"seat activated"}));
    log.clear();
    // The item covers 150 to 250 on both axes, so this point misses it. The menu must then decline
    // the touch, or the layer below would hear nothing.
    tap(400, 400);
    EXPECT_EQ(log, (Log{"layer began", "layer ended"}));
}

TEST_F(TouchDispatchTest, ItemsThatAreDisabledOrHiddenLetTheTouchThrough) {
    struct Case {
        const char* name;
        // Each row gets all three levels (holder, menu, item) because hiding or disabling any of
        // them may decide who receives the touch.
        std::function<void(Node* holder, Menu* menu, MenuItem* item)> setUp;
        bool itemGetsIt;
    };
    // In the edge row the 100 x 100 item moves to (250, 250) and spans 200 to 300, so the tap at
    // (300, 300) lands exactly on its corner and still counts as a hit. Opacity 0 does not block
    // touches; only disabling or hiding does.
    const Case cases[] = {
        {"plain", [](Node*, Menu*, MenuItem*) {}, true},
        {"transparent item", [](Node*, Menu*, MenuItem* i) { i->setOpacity(0); }, true},
        {"edge of the item", [](Node*, Menu*, MenuItem* i) { i->setPosition(250, 250); }, true},
        {"disabled item", [](Node*, Menu*, MenuItem* i) { i->setEnabled(false); }, false},
        {"hidden item", [](Node*, Menu*, MenuItem* i) { i->setVisible(false); }, false},
        {"disabled menu", [](Node*, Menu* m, MenuItem*) { m->setEnabled(false); }, false},
        {"hidden menu", [](Node*, Menu* m, MenuItem*) { m->setVisible(false); }, false},
        {"hidden ancestor", [](Node* h, Menu*, MenuItem*) { h->setVisible(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // restage() replaces the stage but leaves the log alone, so it is emptied here for each
        // row.
        log.clear();
        listen(layer(), "layer");
        Node* holder = Node::create();
        layer()->addChild(holder, 1);
        MenuItem* it = item("item", 300, 300);
        Menu* menu = Menu::create(it);
        holder->addChild(menu);
        // The change is applied to a finished tree, just before the tap, so it must take effect on
        // the next touch without rebuilding anything.
        c.setUp(holder, menu, it);
        tap(300, 300);
        const Log expected = c.itemGetsIt ? Log{"item activated"} : Log{"layer began", "layer ended"};
        EXPECT_EQ(log, expected);
        restage();
    }
}

TEST_F(TouchDispatchTest, TheTopmostListenerIsTriedFirst) {
    struct Case {
        const char* name;
        int zA, zB;   // z of siblings A and B (A added first)
        int zChild;   // z of A's child C
        Log expected; // who is offered the touch, nobody claiming
    };
    // The order is the reverse of drawing order. With equal z, A is drawn first, then its child C,
    // then the later sibling B, so B is asked first and A last. With C at -1 it is drawn under A
    // and asked after it. The row with the largest int must give the same order as the row of
    // zeros, so sorting may not overflow when z values are combined or compared.
    const Case cases[] = {
        {"later sibling first", 0, 0, 0, {"B began", "C began", "A began"}},
        {"higher z first", 1, 0, 0, {"C began", "A began", "B began"}},
        {"child below its parent", 0, 0, -1, {"B began", "A began", "C began"}},
        {"largest z", 2147483647, 2147483647, 2147483647, {"B began", "C began", "A began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Node* a = Node::create();
        Node* b = Node::create();
        Node* child = Node::create();
        layer()->addChild(a, c.zA);
        layer()->addChild(b, c.zB);
        a->addChild(child, c.zChild);
        // Nobody claims, so the search runs through all three listeners and the log holds the full
        // order.
        listen(a, "A", false);
        listen(b, "B", false);
        listen(child, "C", false);
        tap(10, 10);
        EXPECT_EQ(log, c.expected);
        restage();
    }
}

TEST_F(TouchDispatchTest, OnlyClaimantsHearTheRestAndSwallowingStopsTheSearch) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* bottom = Node::create();
    layer()->addChild(bottom);
    layer()->addChild(middle);
    layer()->addChild(top);
    // top declines the Began, so it hears neither the Moved nor the Ended of this touch, although
    // it is asked first.
    listen(top, "top", false);
    listen(middle, "middle", true, false); // claims but lets others see it
    listen(bottom, "bottom", true, true);
    // All four events wait in the queue for a single frame and are delivered in the order they
    // were queued, each one to every claimant before the next event starts.
    input()->queueTouch(TouchPhase::Began, 3, Vec2(1, 1));
    input()->queueTouch(TouchPhase::Moved, 3, Vec2(2, 2));
    input()->queueTouch(TouchPhase::Ended, 3, Vec2(3, 3));
    input()->queueTouch(TouchPhase::Moved, 9, Vec2(3, 3)); // a finger nobody knows: dropped
    frames(1);
    EXPECT_EQ(log, (Log{"top began", "middle began", "bottom began", "middle moved", "bottom moved", "middle ended",
                        "bottom ended"}));
}

TEST_F(TouchDispatchTest, SlidingBetweenItemsSelectsAndActivatesTheOneUnderTheFinger) {
    MenuItem* left = item("left", 100, 100);
    MenuItem* right = item("right", 300, 100);
    // With 100 x 100 items, left covers x 50 to 150 and right 250 to 350, so the later Moved to x
    // 300 leaves one and enters the other.
    layer()->addChild(Menu::create(left, right));
    input()->queueTouch(TouchPhase::Began, 0, Vec2(100, 100));
    frames(1);
    EXPECT_TRUE(left->isSelected());
    // The menu claimed the touch at Began and keeps it while the finger travels, so it can hand
    // the selection from left to right within one touch.
    input()->queueTouch(TouchPhase::Moved, 0, Vec2(300, 100));
    frames(1);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(right->isSelected());
    // Activation goes to the item under the finger at the end, not to the one first pressed, and
    // the selection is cleared as well.
    input()->queueTouch(TouchPhase::Ended, 0, Vec2(300, 100));
    frames(1);
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(log, (Log{"right activated"}));

    log.clear();
    input()->queueTouch(TouchPhase::Began, 0, Vec2(100, 100));
    input()->queueTouch(TouchPhase::Moved, 0, Vec2(600, 600));
    input()->queueTouch(TouchPhase::Ended, 0, Vec2(600, 600));
    frames(1);
    EXPECT_TRUE(log.empty()) << "lifting off every item activates nothing";
    // A cancelled touch ends over the item, where an Ended would activate it. It must only undo
    // the selection.
    input()->queueTouch(TouchPhase::Began, 0, Vec2(100, 100));
    input()->queueTouch(TouchPhase::Cancelled, 0, Vec2(100, 100));
    frames(1);
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, SpriteItemsShowTheImageOfTheirState) {
    Node* normal = Node::create();
    normal->setContentSize(Size(80, 40));
    Node* pressed = Node::create();
    auto* box = MenuItemSprite::create(normal, pressed);
    box->setPosition(360, 100);
    layer()->addChild(Menu::create(box));
    // The item takes its size from the normal image, which also sets its touch area. The pressed
    // node has no size of its own here.
    EXPECT_EQ(box->getContentSize(), Size(80, 40));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2::ZERO);
    input()->queueTouch(TouchPhase::Began, 0, Vec2(360, 100));
    frames(1);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    input()->queueTouch(TouchPhase::Ended, 0, Vec2(360, 100));
    frames(1);
    EXPECT_TRUE(normal->isVisible());
    box->setEnabled(false); // no disabled image: the normal one stays
    EXPECT_TRUE(normal->isVisible());
    Node* greyed = Node::create();
    // The item is already disabled at this point, so the new image must replace the normal one at
    // once, without waiting for another change of state.
    box->setDisabledImage(greyed);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(greyed->isVisible());
}

TEST_F(TouchDispatchTest, AnItemMayRemoveItsWholeLayerFromItsCallback) {
    Layer* popup = Layer::create();
    layer()->addChild(popup);
    MenuItem* ok = MenuItem::create([&](Ref* sender) {
        // This takes the menu and the item off the stage while the item's own callback is running.
        // The next line still reads the item through sender, so it has to stay alive until the
        // callback returns.
        popup->removeFromParent();
        log.push_back(static_cast<MenuItem*>(sender)->isRunning() ? "still running" : "gone");
    });
    ok->setContentSize(Size(100, 100));
    ok->setPosition(360, 640);
    popup->addChild(Menu::create(ok));
    tap(360, 640);
    // Further frames run after the removal, so a leftover reference to the removed nodes would
    // have a chance to show.
    frames(2);
    EXPECT_EQ(log, (Log{"gone"}));
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenersAddedDuringADeliveryWaitForTheNextTouch) {
    Node* back = Node::create();
    Node* front = Node::create();
    layer()->addChild(back);
    layer()->addChild(front);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front began");
        // back lies below front, and front declines the touch, so a listener that joined at once
        // would be reached by this same delivery and log "late began". The expected log shows that
        // it is not.
        listen(back, "late", false);
        return false;
    };
    input()->addEventListenerWithSceneGraphPriority(l, front);
    tap(5, 5);
    EXPECT_EQ(log, (Log{"front began"}));
}

TEST_F(TouchDispatchTest, TouchesAreDroppedDuringAFadeAndClaimsCancelledWhenItStarts) {
    listen(layer(), "old");
    // The touch is claimed and left open on purpose, so there is a claim to cancel when the fade
    // starts.
    input()->queueTouch(TouchPhase::Began, 0, Vec2(10, 10));
    frames(1);
    auto* next = Scene::create();
    Layer* incoming = Layer::create();
    next->addChild(incoming);
    // The listener is registered before its layer is on stage; it hears nothing until the new
    // scene has taken over.
    listen(incoming, "new");
    director()->replaceScene(TransitionFade::create(2.0f, next));
    frames(1);
    EXPECT_EQ(log, (Log{"old began", "old cancelled"}));
    // Finger 0 lifts during the fade. Its claim has already been cancelled, so old must not hear
    // an Ended after the cancel. The tap that follows uses finger 1 and is dropped for both
    // scenes.
    input()->queueTouch(TouchPhase::Ended, 0, Vec2(10, 10));
    tap(10, 10, 1);
    EXPECT_EQ(log, (Log{"old began", "old cancelled"}));
    // Two frames of the dropped tap plus these 120 make 122 frames of 1/60 s, just over the 2 s of
    // the fade, so the next tap finds the new scene ready.
    frames(120);
    tap(10, 10, 1);
    EXPECT_EQ(log, (Log{"old began", "old cancelled", "new began", "new ended"}));
}

TEST_F(TouchDispatchTest, TiltReachesListenersOncePerFrameWhileTheSensorIsOn) {
    std::vector<double> seen;
    auto* l = EventListenerAcceleration::create([&](Acceleration* a, Event*) { seen.push_back(a->x); });
    input()->addEventListenerWithSceneGraphPriority(l, layer());
    input()->queueAcceleration(0.1, 0, 0, 1);
    frames(1);
    EXPECT_TRUE(seen.empty()) << "sensor off";
    // The sample queued while the sensor was off is discarded, not kept for later: seen would
    // otherwise contain 0.1.
    Device::setAccelerometerEnabled(true);
    input()->queueAcceleration(0.2, 0, 0, 2);
    // Two samples arrive before one frame, and only the newer one, 0.3, is delivered.
    input()->queueAcceleration(0.3, 0, 0, 3);
    frames(1);
    EXPECT_EQ(seen, (std::vector<double>{0.3}));
}

TEST_F(TouchDispatchTest, CleanupRemovesTheNodesListeners) {
    Node* node = Node::create();
    layer()->addChild(node);
    listen(node, "node");
    const size_t before = input()->getListenerCount();
    // The default removal also cleans up the node. The test reads only the listener count
    // afterwards, since nothing here keeps the node alive.
    node->removeFromParent();
    EXPECT_EQ(input()->getListenerCount(), before - 1);
}

} // namespace

namespace {

class LabelItemTest : public engine_test::StageTest {};

TEST_F(LabelItemTest, PressZoomsAndDisablingGreysTheLabel) {
    Node* text = Node::create();
    text->setContentSize(Size(200, 40));
    auto* answer = MenuItemLabel::create(text);
    answer->setPosition(360, 400);
    layer()->addChild(Menu::create(answer));
    EXPECT_EQ(answer->getContentSize(), Size(200, 40));
    auto* input = director()->getEventDispatcher();
    input->queueTouch(TouchPhase::Began, 0, Vec2(360, 400));
    // Seven frames are about 0.117 s, by which time the zoom must have settled at 1.2; checking
    // after a single frame could catch it on its way.
    frames(7);
    EXPECT_NEAR(answer->getScale(), 1.2f, 1e-4);
    input->queueTouch(TouchPhase::Moved, 0, Vec2(700, 1200)); // off the item
    frames(7);
    EXPECT_NEAR(answer->getScale(), 1.0f, 1e-4);
    // The open touch is finished before the enabled state is tested, so no press is still in
    // progress.
    input->queueTouch(TouchPhase::Ended, 0, Vec2(700, 1200));
    frames(1);

    // The grey is written to the label node that was passed in, not to the item, and enabling the
    // item turns that node white again.
    answer->setEnabled(false);
    EXPECT_EQ(text->getColor(), Color3B(126, 126, 126));
    answer->setEnabled(true);
    EXPECT_EQ(text->getColor(), Color3B::WHITE);
}

} // namespace
