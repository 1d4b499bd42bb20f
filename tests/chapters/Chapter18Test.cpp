// Chapter 18 on the plane again: the sob, the blink awake, the two thoughts, the ten counted nudges that wake the
// grandpa, his question, and the short ending whose button starts a new game from the main menu; plus the busy
// grandpa, the tilt angles and when the ending's button can be pressed.

#include "GameFixture.h"
#include "chapters/GameScene18.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "toolkit/TQUtils.h"

#include <algorithm>

using namespace game_test;

namespace {

const double kTimeSlack = kFrame + 1e-6;
const float kLean = -12.5f;

const char* const kEyesClosed = "images/game18/game18_player.png";
const char* const kEyesOpen = "images/game4/game4_player.png";
const char* const kMusic = "sounds/sound_bgm_game18_end.mp3";
const char* const kNudgeSound = "sounds/sound_tree_attack.mp3";
const engine::Vec2 kMainButtonCentre(360, 350);

class Chapter18 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does, with nothing of chapter 17 stored: a plain replace, so it
    // enters and its entrance finishes at once.
    GameScene18* start() {
        environment()->nickName = "테스터";
        h().run(GameScene18::createScene());
        since = h().time();
        return layer();
    }
    GameScene18* layer() { return dynamic_cast<GameScene18*>(h().find({18})); }

    // Lines 0 to 3 and the tap that opens the nudge game.
    void playToNudges(GameScene18* chapter) {
        for (int line = 0; line <= 3; ++line)
            readLine(chapter);
        ASSERT_TRUE(chapter->getGodButton()->isEnabled());
    }
    // Ten nudges 0.35 s apart, then lines 4 to 6, the last read starting the ending.
    void playToEnding(GameScene18* chapter) {
        playToNudges(chapter);
        for (int nudge = 0; nudge < 10; ++nudge) {
            tapGrandpa(chapter);
            h().seconds(0.35 - 2 * kFrame);
        }
        for (int line = 4; line <= 6; ++line)
            readLine(chapter);
    }
    void tapGrandpa(GameScene18* chapter) {
        engine::MenuItemSprite* button = chapter->getGodButton();
        const engine::Size size = button->getContentSize();
        h().tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // Steps to `at` seconds after `from`.
    void stepTo(double from, double at) { h().seconds(from + at - h().time()); }
    static engine::Sprite* childWithPicture(engine::Node* parent, const std::string& picture) {
        for (engine::Node* child : parent->getChildren())
            if (harness::Harness::state(child).texturePath == picture)
                return dynamic_cast<engine::Sprite*>(child);
        return nullptr;
    }
    static engine::Label* message(GameScene18* chapter) {
        return dynamic_cast<engine::Label*>(chapter->getEndingLayer()->getChildByTag(0));
    }
};

TEST_F(Chapter18, WakesFromTheDreamNudgesTheGrandpaAwakeAndHearsHisQuestion) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 12);
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(20261226));
    GameScene18* chapter = start();
    ASSERT_NE(chapter, nullptr);
    engine::Sprite* player = chapter->getPlayer();
    engine::Sprite* eye = dynamic_cast<engine::Sprite*>(player->getChildren().at(0));
    engine::Sprite* god = chapter->getAwakeGod();
    engine::Sprite* godSleep = chapter->getSleepingGod();
    engine::Sprite* bubble = childWithPicture(chapter, "images/game4/game4_god_sleep.png");
    engine::Sprite* cabin = childWithPicture(chapter, "images/game4/game4_bg.png");
    ASSERT_TRUE(eye && bubble && cabin);
    EXPECT_EQ(environment()->getCurSceneScreen(), 18);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 18);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // Chapter 4's cabin with the player asleep and the grandpa asleep on his shoulder; the ending waits unseen
    // over the box.
    EXPECT_EQ(cabin->getBoundingBox().getMaxY(), 1280);
    EXPECT_EQ(cabin->getBoundingBox().getMinX(), 0);
    EXPECT_EQ(h().state(player).texturePath, kEyesClosed);
    EXPECT_EQ(player->getPosition(), engine::Vec2(221, 416));
    EXPECT_FALSE(eye->isVisible());
    EXPECT_EQ(eye->getPosition(), engine::Vec2(60, 207));
    EXPECT_FLOAT_EQ(god->getBoundingBox().origin.x, 455);
    EXPECT_EQ(god->getOpacity(), 0);
    EXPECT_EQ(godSleep->getPosition(), god->getPosition());
    EXPECT_FLOAT_EQ(godSleep->getRotation(), kLean);
    EXPECT_EQ(godSleep->getTag(), 0);
    const engine::Size bubbleSize = bubble->getContentSize();
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(bubbleSize.width + 406, bubbleSize.height + 542));
    EXPECT_EQ(chapter->getGodButton()->getPosition(), engine::Vec2(435, 419));
    EXPECT_EQ(chapter->getGodButton()->getOpacity(), 0);
    EXPECT_FALSE(chapter->getGodButton()->isEnabled());
    EXPECT_EQ(chapter->getEndingLayer()->getOpacity(), 0);
    EXPECT_GT(chapter->getEndingLayer()->getLocalZOrder(), chapter->textMenu->getLocalZOrder());
    EXPECT_FALSE(chapter->getMainButton()->isVisible());

    // The sob 1.0 s in, with the nickname's plate on the left; the bubble breathes meanwhile.
    EXPECT_NEAR(untilLineStarts(chapter), 1.0, kTimeSlack);
    EXPECT_EQ(chapter->textNameBg->getPositionX(), 8);
    h().seconds(0.5 + kFrame);
    EXPECT_NEAR(bubble->getScale(), 1.0f, 0.03f);
    h().seconds(0.75);
    EXPECT_NEAR(bubble->getScale(), 0.5f, 0.03f);

    // The blink, with the box hidden, and line 1 once he is awake for good.
    readLine(chapter);
    EXPECT_FALSE(chapter->textLabel->isVisible());
    EXPECT_FALSE(chapter->textBgBtn->isEnabled());
    const double blinkTap = since;
    const struct {
        double at;
        bool open;
    } blink[] = {{0.25, false}, {0.35, true},  {0.6, true},   {0.7, false}, {0.95, false}, {1.05, true},
                 {1.15, true},  {1.25, false}, {1.35, false}, {1.45, true}, {1.85, true}};
    for (const auto& moment : blink) {
        stepTo(blinkTap, moment.at);
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(h().state(player).texturePath, moment.open ? kEyesOpen : kEyesClosed);
        EXPECT_EQ(eye->isVisible(), moment.open);
        EXPECT_FALSE(chapter->isTextShowing);
    }
    since = blinkTap;
    EXPECT_NEAR(untilLineStarts(chapter), 1.9, kTimeSlack);

    // Line 2 with a look at the grandpa, then line 3, then the nudge game with the box hidden.
    readLine(chapter);
    EXPECT_TRUE(chapter->isTextShowing);
    h().seconds(0.2 + kFrame);
    EXPECT_NEAR(eye->getPositionX(), 65, 1e-3);
    h().seconds(2.2);
    EXPECT_NEAR(eye->getPositionX(), 60, 1e-3);
    readLine(chapter);
    EXPECT_TRUE(chapter->isTextShowing);
    readLine(chapter);
    EXPECT_TRUE(chapter->getGodButton()->isEnabled());
    EXPECT_TRUE(chapter->gameModeLabel->isVisible());
    EXPECT_EQ(chapter->gameModeLabel->getString(), "게임 모드");

    // Ten nudges, each back to the lean; the tenth switches the button off at once, and the box stays hidden
    // all along.
    for (int nudge = 1; nudge <= 10; ++nudge) {
        tapGrandpa(chapter);
        since = h().time();
        EXPECT_EQ(chapter->getGodButton()->isEnabled(), nudge < 10) << "nudge " << nudge;
        h().seconds(0.35 - 2 * kFrame);
        EXPECT_FLOAT_EQ(godSleep->getRotation(), kLean) << "nudge " << nudge;
        EXPECT_FALSE(chapter->textLabel->isVisible());
        EXPECT_FALSE(chapter->textBgBtn->isEnabled());
    }
    EXPECT_EQ(chapter->getNudgeCount(), 10);
    EXPECT_EQ(timesPlayed(kNudgeSound), 10);
    tapGrandpa(chapter);
    EXPECT_EQ(timesPlayed(kNudgeSound), 10) << "the switched-off button makes no sound";

    // He blinks awake on the looking picture and sits up; line 4 comes 3.6 s after the tenth nudge.
    EXPECT_EQ(h().state(god).texturePath, "images/game4/game4_god1.png");
    const double tenth = since;
    const struct {
        double at; // seconds after the tenth nudge
        bool asleepShown;
    } wake[] = {{0.75, false}, {0.85, true}, {1.05, true},  {1.15, false}, {2.05, false},
                {2.15, true},  {2.25, true}, {2.35, false}, {3.5, false}};
    for (const auto& moment : wake) {
        stepTo(tenth, moment.at);
        SCOPED_TRACE(moment.at);
        EXPECT_EQ(godSleep->getOpacity(), moment.asleepShown ? 255 : 0);
        EXPECT_EQ(god->getOpacity(), moment.asleepShown ? 0 : 255);
        EXPECT_FALSE(chapter->textLabel->isVisible());
    }
    since = tenth;
    EXPECT_NEAR(untilLineStarts(chapter), 3.6, kTimeSlack);
    EXPECT_FLOAT_EQ(god->getRotation(), 1.0f);
    EXPECT_FLOAT_EQ(godSleep->getRotation(), 0.0f);
    EXPECT_EQ(godSleep->getOpacity(), 0);
    EXPECT_FALSE(chapter->gameModeLabel->isVisible());
    EXPECT_NE(chapter->textNameBg->getPositionX(), 8) << "the grandpa speaks from the right";
    EXPECT_EQ(h().state(chapter->textNameBg->getChildByTag(0)).text, "할아버지");
    EXPECT_NEAR(bubble->getPositionY(), bubbleSize.height + 542 + 300, 1e-3);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.5f);
    EXPECT_EQ(bubble->getOpacity(), 0);

    // His question takes lines 5 and 6; the music plays on until the ending.
    readLine(chapter);
    readLine(chapter);
    EXPECT_EQ(chapter->getTextIndex(), 7);
    EXPECT_EQ(audio().currentTrack(), kMusic);
}

// A tap on a grandpa still swaying plays the sound but is not counted: taps 0.2 s apart count only every other
// one, taps 0.35 s apart all count.
TEST_F(Chapter18, OnlyNudgesOnAStillGrandpaCount) {
    const struct {
        double gap;
        int counted;
        bool buttonStaysOn;
    } rows[] = {{0.35, 10, false}, {0.2, 5, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gap);
        GameScene18* chapter = start();
        ASSERT_NE(chapter, nullptr);
        playToNudges(chapter);
        const int sounds = timesPlayed(kNudgeSound);
        const double first = h().time();
        for (int tap = 0; tap < 10; ++tap) {
            stepTo(first, tap * row.gap);
            tapGrandpa(chapter);
        }
        EXPECT_EQ(timesPlayed(kNudgeSound) - sounds, 10);
        EXPECT_EQ(chapter->getNudgeCount(), row.counted);
        EXPECT_EQ(chapter->getGodButton()->isEnabled(), row.buttonStaysOn);
    }
}

// Every counted tilt is 4, 5 or 6 degrees by the draw and comes back exactly to the lean.
TEST_F(Chapter18, EachNudgeTiltsFourToSixDegreesAndComesBack) {
    GameScene18* chapter = start();
    ASSERT_NE(chapter, nullptr);
    playToNudges(chapter);
    engine::Sprite* godSleep = chapter->getSleepingGod();
    const struct {
        uint32_t draw;
        float degrees;
    } tilts[] = {{0, 4}, {1, 5}, {2, 6}};
    for (const auto& tilt : tilts) {
        SCOPED_TRACE(tilt.draw);
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(tilt.draw));
        tapGrandpa(chapter);
        EXPECT_EQ(godSleep->getTag(), 1);
        float peak = godSleep->getRotation();
        for (int frame = 0; frame < 24; ++frame) {
            h().frames(1);
            peak = std::max(peak, godSleep->getRotation());
        }
        EXPECT_NEAR(peak, kLean + tilt.degrees, 1e-2);
        EXPECT_EQ(godSleep->getTag(), 0);
        EXPECT_FLOAT_EQ(godSleep->getRotation(), kLean);
    }
}

// The short ending: the back key is dead from its first tap, the music stops at 1.5 s, the black is full at 3.5 s,
// the message comes and goes, and from 9.0 s the main button starts a new game from the main menu.
TEST_F(Chapter18, TheShortEndingLeadsToANewGameFromTheMainMenu) {
    const struct {
        double pressAt; // seconds after the tap that starts the ending
        bool leaves;
    } presses[] = {{8.9, false}, {9.1, true}, {30.0, true}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.pressAt);
        store()->setIntegerForKey("UDKey_GAME_STAGE", 17);
        GameScene18* chapter = start();
        ASSERT_NE(chapter, nullptr);
        playToEnding(chapter);
        const double ending = since;
        EXPECT_EQ(environment()->getCurSceneScreen(), 20);
        EXPECT_FALSE(chapter->textLabel->isVisible());
        EXPECT_FALSE(chapter->textBgBtn->isEnabled());
        h().key(6);
        ASSERT_EQ(layer(), chapter) << "the back key does nothing in the ending";

        stepTo(ending, 1.4);
        EXPECT_EQ(audio().currentTrack(), kMusic);
        stepTo(ending, 1.6);
        EXPECT_EQ(audio().currentTrack(), "");
        stepTo(ending, 3.5 + kTimeSlack);
        EXPECT_EQ(chapter->getEndingLayer()->getOpacity(), 255);
        EXPECT_EQ(message(chapter)->getOpacity(), 0);
        EXPECT_EQ(message(chapter)->getString(), "뭐야 꿈이 아니었어...?");
        stepTo(ending, 5.0 + kTimeSlack);
        EXPECT_EQ(message(chapter)->getOpacity(), 255);
        stepTo(ending, 8.5);
        EXPECT_LT(message(chapter)->getOpacity(), 255);
        EXPECT_FALSE(chapter->getMainButton()->isVisible());

        stepTo(ending, press.pressAt);
        EXPECT_EQ(message(chapter)->getString(), press.pressAt > 9.0 ? "To Be Continued..." : "뭐야 꿈이 아니었어...?");
        audio().clearHistory();
        h().tap(kMainButtonCentre);
        EXPECT_EQ(timesPlayed("sounds/sound_btn_click.mp3"), press.leaves ? 1 : 0);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), press.leaves ? 1 : 18)
            << "the reached chapter is kept until the button is pressed";
        if (press.leaves) {
            expectFadeInto<MainScene>(SCENE_SCREEN_MAIN, MAIN_LAYER_TAG, 1);
            EXPECT_EQ(layer(), nullptr);
        } else {
            EXPECT_FALSE(director()->isInTransition());
            h().seconds(TQStage::CHAPTER_FADE_SECONDS);
            EXPECT_NE(layer(), nullptr) << "the ending stays";
            EXPECT_EQ(h().find({MAIN_LAYER_TAG}), nullptr);
        }
    }
}

} // namespace
