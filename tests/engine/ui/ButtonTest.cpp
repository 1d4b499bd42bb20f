// Buttons: which picture shows in which state, which touches they take, and that their opacity stays theirs.

#include <gtest/gtest.h>

#include <vector>

#include "Harness.h"
#include "TouchEventNames.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::TouchEventType;
using harness::HarnessTest;

namespace {

const Vec2 kCentre(360.f, 640.f);

class ButtonTest : public HarnessTest {
protected:
    /// A solid square PNG in the writable directory (the way downloaded pictures arrive); its full path.
    std::string picture(const std::string& name, Color4B colour, int size = 100) {
        const std::string path = h().writableDir() + name;
        // The pixel callback ignores its coordinates, which makes the square one solid colour. A
        // failed write is recorded as a test failure, but the path is still returned.
        EXPECT_TRUE(harness::writePng(path, size, size, [colour](int, int) { return colour; }));
        return path;
    }

    /// A scene with button centred on the screen.
    Scene* stage(Button* button) {
        Scene* scene = Scene::create();
        button->setPosition(kCentre);
        scene->addChild(button);
        h().run(scene);
        return scene;
    }
};

TEST_F(ButtonTest, ShowsTheImageOfItsStateAndZoomsTheNormalOneWhenPressedWithoutAPressedImage) {
    const std::string normal = picture("normal.png", Color4B(255, 0, 0, 255));
    const std::string pressed = picture("pressed.png", Color4B(0, 255, 0, 255));
    const std::string disabled = picture("disabled.png", Color4B(0, 0, 255, 255));
    enum class State { Idle, Pressed, Disabled };
    struct Case {
        const char* name;
        // An empty string means that the button gets no picture for that state.
        std::string pressedImage, disabledImage;
        State state;
        std::string shown;
        float zoom;
    };
    // The zoom makes up for a missing pressed image, so just the second row expects more than 1. A
    // disabled button without a picture of its own falls back to the normal one and does not zoom.
    const Case cases[] = {
        {"idle", "", "", State::Idle, normal, 1.f},
        {"pressed, no pressed image", "", "", State::Pressed, normal, 1.f + Button::kPressedZoom},
        {"pressed with a pressed image", pressed, "", State::Pressed, pressed, 1.f},
        {"disabled, no disabled image", "", "", State::Disabled, normal, 1.f},
        {"disabled with a disabled image", pressed, disabled, State::Disabled, disabled, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = Button::create(normal, c.pressedImage, c.disabledImage);
        ASSERT_NE(button, nullptr);
        stage(button);
        // The content box takes the normal image's size.
        EXPECT_EQ(button->getContentSize(), Size(100.f, 100.f));
        // Disabling comes before the touch, and a disabled button is pressed as well: the finger
        // must neither enlarge it nor bring up the pressed image.
        if (c.state == State::Disabled)
            button->setEnabled(false);
        if (c.state != State::Idle)
            h().down(kCentre);
        ASSERT_NE(button->getShownTexture(), nullptr);
        EXPECT_EQ(button->getShownTexture()->getPath(), c.shown);
        EXPECT_FLOAT_EQ(button->getShownZoom(), c.zoom);
        if (c.state != State::Idle)
            h().up(kCentre);
        // Holds for each row, and for the zoomed one it shows that lifting the finger undoes the
        // zoom.
        EXPECT_FLOAT_EQ(button->getShownZoom(), 1.f);
    }
}

TEST_F(ButtonTest, TakesAndSwallowsOnlyTouchesItMayHave) {
    struct Case {
        const char* name;
        bool visible, parentVisible, enabled, touchEnabled;
        bool buttonHears;
    };
    // Each row after the first switches off one condition and leaves the others on, so a failure
    // points at that condition.
    const Case cases[] = {
        {"ready", true, true, true, true, true},
        {"hidden", false, true, true, true, false},
        {"inside a hidden parent", true, false, true, true, false},
        {"disabled", true, true, false, true, false},
        {"touch switched off", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = Scene::create();
        // Something under the button that takes every touch it is offered.
        int below = 0;
        auto* underneath = EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true, which claims it. A touch
        // that the button swallows never gets here.
        underneath->onTouchBegan = [&below](Touch*, Event*) { return ++below, true; };
        // Tied to the scene, which lies beneath its descendants in drawing order, so the button is
        // offered a touch before this listener.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(underneath, scene);
        Node* parent = Node::create();
        scene->addChild(parent);
        Button* button = Button::create(picture("b.png", Color4B(255, 0, 0, 255)));
        button->setPosition(kCentre);
        std::vector<TouchEventType> heard;
        button->addTouchEventListener([&heard](Ref*, TouchEventType type) { heard.push_back(type); });
        parent->addChild(button);
        h().run(scene);
        // The switches are set once the scene is running, so the button has to judge its state,
        // and its parent's, when the touch arrives and not when it was added.
        button->setVisible(c.visible);
        parent->setVisible(c.parentVisible);
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        h().tap(kCentre);
        // Just outside the button's 100 x 100 box the touch always goes on down.
        h().tap(kCentre + Vec2(51.f, 0.f));
        if (c.buttonHears)
            EXPECT_EQ(heard, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
        else
            EXPECT_TRUE(heard.empty());
        // Two taps are made, one at the centre and one 51 to the right, where the box ends at 50.
        // A ready button swallows the first, leaving 1 for the listener below; otherwise both fall
        // through and it counts 2.
        EXPECT_EQ(below, c.buttonHears ? 1 : 2);
    }
}

TEST_F(ButtonTest, FollowsOneFingerAtATime) {
    Button* button = Button::create(picture("b.png", Color4B(255, 0, 0, 255)));
    std::vector<TouchEventType> heard;
    button->addTouchEventListener([&heard](Ref*, TouchEventType type) { heard.push_back(type); });
    stage(button);
    h().down(kCentre, 0);
    // Lands 10 to the right, well inside the same box, so it is refused only because finger 0
    // already holds the button.
    h().down(kCentre + Vec2(10.f, 0.f), 1);
    h().up(kCentre + Vec2(10.f, 0.f), 1);
    // Lifting the second finger must not end the press of the first.
    EXPECT_TRUE(button->isHighlighted());
    h().up(kCentre, 0);
    // A single pair of events: finger 1 added neither a Began nor an Ended.
    EXPECT_EQ(heard, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(ButtonTest, ASenderRemovingItselfInItsCallbackIsSafe) {
    Button* button = Button::create(picture("b.png", Color4B(255, 0, 0, 255)));
    std::vector<TouchEventType> heard;
    button->addTouchEventListener([&heard](Ref* sender, TouchEventType type) {
        heard.push_back(type);
        // Leaving the scene drops the scene's hold on the button while the button's own code is
        // still running beneath this callback, so the button must last until the callback has
        // returned.
        if (type == TouchEventType::Ended)
            static_cast<Node*>(sender)->removeFromParent();
    });
    Scene* scene = stage(button);
    h().tap(kCentre);
    // Runs on for two frames, so that anything still referring to the removed button would come
    // into use within the test.
    h().frames(2);
    EXPECT_EQ(heard, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ButtonTest, ItsOpacityFadesItsOwnImageButNotTheChildrenTheGameAdds) {
    // A red row button with a blue label-sized patch on it, faded out the way the prayer rows are.
    Button* button = Button::create(picture("row.png", Color4B(255, 0, 0, 255)));
    Sprite* patch = Sprite::create(picture("patch.png", Color4B(0, 0, 255, 255), 20));
    // A child's position counts from the button's bottom-left corner, so (50, 50) is the middle of
    // the 100 x 100 row and the patch lies at kCentre.
    patch->setPosition(50.f, 50.f);
    button->addChild(patch);
    stage(button);
    const Vec2 onPatch = kCentre;
    // 40 left and 40 down is inside the button, which reaches 50 from its centre, but outside the
    // patch, which reaches 10. The pixel there shows the button alone.
    const Vec2 onButtonOnly = kCentre + Vec2(-40.f, -40.f);

    Image frame = h().screenshot();
    // Establishes that red was there before the fade; without this, the black found later would
    // prove little.
    EXPECT_EQ(harness::Harness::pixelAt(frame, onButtonOnly), Color4B(255, 0, 0, 255));

    button->setOpacity(0);
    h().frames(1);
    frame = h().screenshot();
    // The patch keeps its full blue, so the button's opacity of 0 is not passed on to its child.
    EXPECT_EQ(harness::Harness::pixelAt(frame, onPatch), Color4B(0, 0, 255, 255));
    EXPECT_EQ(harness::Harness::pixelAt(frame, onButtonOnly), Color4B(0, 0, 0, 255));
    // Invisible is not untouchable: the rows are tapped through their opacity 0.
    std::vector<TouchEventType> heard;
    button->addTouchEventListener([&heard](Ref*, TouchEventType type) { heard.push_back(type); });
    h().tap(onButtonOnly);
    // One Began and one Ended.
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
