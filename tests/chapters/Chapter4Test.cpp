// Chapter 4 on the plane: the two lines before the hour passes, the grandpa nodding off onto the player's
// shoulder, the ten counted nudges that wake him, his blinking and straightening up, and the fade into chapter 5
// with the music stopped; plus the busy grandpa, the tilt angles and the music the chapter finds on entering.

#include "GameFixture.h"
#include "chapters/GameScene4.h"
#include "chapters/GameScene5.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <algorithm>

using namespace game_test;

namespace {

const double kTimeSlack = kFrame + 1e-6;
const float kLean = -12.5f;

const char* const kGodLooking = "images/game4/game4_god1.png";
const char* const kGodSeated = "images/game4/game4_god2.png";
const char* const kGodAsleep = "images/game4/game4_god3.png";
const char* const kPushSound = "sounds/sound_tree_attack.mp3";

// The chapter's own nodes, found once at the start by the picture each begins with.
struct Cast {
    engine::Sprite* player = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* god = nullptr;
    engine::Sprite* godSleep = nullptr;
    engine::Sprite* bubble = nullptr;
    engine::MenuItemSprite* godBtn = nullptr;
    engine::LayerColor* black = nullptr;
};

class Chapter4 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so it enters and its entrance finishes at
    // once.
    GameScene4* start() {
        environment()->nickName = "테스터";
        h().run(GameScene4::createScene());
        since = h().time();
        auto* layer = dynamic_cast<GameScene4*>(h().find({4}));
        if (layer)
            cast = castOf(layer);
        return layer;
    }

    static Cast castOf(GameScene4* layer) {
        Cast c;
        for (engine::Node* child : layer->getChildren()) {
            const std::string picture = harness::Harness::state(child).texturePath;
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (picture == "images/game4/game4_player.png")
                c.player = sprite;
            else if (picture == kGodSeated)
                c.god = sprite;
            else if (picture == kGodAsleep)
                c.godSleep = sprite;
            else if (picture == "images/game4/game4_god_sleep.png")
                c.bubble = sprite;
            if (auto* black = dynamic_cast<engine::LayerColor*>(child))
                c.black = black;
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (menu && menu != layer->textMenu && !menu->getChildren().empty())
                c.godBtn = dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().at(0));
        }
        if (c.player && !c.player->getChildren().empty())
            c.eye = dynamic_cast<engine::Sprite*>(c.player->getChildren().at(0));
        return c;
    }

    // From the start to the push game: lines 0 and 1, the hour, lines 2 to 5, and the tap that opens it.
    void playToPushGame(GameScene4* layer) {
        untilLineStarts(layer);
        readLine(layer);
        readLine(layer);
        untilLineStarts(layer);
        for (int line = 2; line <= 5; ++line)
            readLine(layer);
    }
    void tapGrandpa() {
        const engine::Size size = cast.godBtn->getContentSize();
        h().tap(cast.godBtn->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    static void fixRandom(uint32_t value) {
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(value));
    }

    Cast cast;
};

TEST_F(Chapter4, PlaysFromTakeOffThroughTheNudgesIntoChapterFive) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 3);
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(20261226));
    GameScene4* layer = start();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(cast.player && cast.eye && cast.god && cast.godSleep && cast.bubble && cast.godBtn && cast.black);
    EXPECT_EQ(environment()->getCurSceneScreen(), 4);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 4);

    // The cabin as it is laid out: both grandpas stand on the same bottom-left corner, the bubble hangs from its
    // top-right corner with its bottom-left at (406, 542), and the curtain and the button are there unseen.
    const engine::Rect god = cast.god->getBoundingBox();
    EXPECT_FLOAT_EQ(god.origin.x, 455);
    EXPECT_FLOAT_EQ(god.origin.y, 352);
    EXPECT_EQ(cast.godSleep->getPosition(), cast.god->getPosition());
    EXPECT_EQ(cast.godSleep->getOpacity(), 0);
    EXPECT_EQ(cast.godSleep->getTag(), 0);
    const engine::Size bubble = cast.bubble->getContentSize();
    EXPECT_EQ(cast.bubble->getPosition(), engine::Vec2(bubble.width + 406, bubble.height + 542));
    EXPECT_FLOAT_EQ(cast.bubble->getScale(), 0.0f);
    EXPECT_EQ(cast.eye->getPosition(), engine::Vec2(60, 207));
    EXPECT_EQ(cast.godBtn->getPosition(), engine::Vec2(435, 419));
    EXPECT_FALSE(cast.godBtn->isEnabled());
    EXPECT_EQ(cast.godBtn->getOpacity(), 0);
    EXPECT_EQ(cast.black->getOpacity(), 0);
    EXPECT_GT(cast.black->getLocalZOrder(), layer->textMenu->getLocalZOrder()) << "the curtain covers the box";

    // Line 0 after 0.6 s, and the grandpa's look comes and goes every 4 s.
    EXPECT_NEAR(untilLineStarts(layer), 0.6, kTimeSlack);
    h().frames(1);
    EXPECT_EQ(h().state(cast.god).texturePath, kGodLooking);
    EXPECT_TRUE(layer->textNameBg->isVisible());
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    h().seconds(4.0 + kFrame);
    EXPECT_EQ(h().state(cast.god).texturePath, kGodSeated);
    h().seconds(4.0);
    EXPECT_EQ(h().state(cast.god).texturePath, kGodLooking);

    // Line 1: the take-off and the nervous eye, which ends where it started.
    readLine(layer);
    EXPECT_TRUE(layer->isTextShowing);
    EXPECT_EQ(timesPlayed("sounds/sound_plane.mp3"), 1);
    EXPECT_NEAR(cast.eye->getPositionX(), 62, 1.0) << "2 to the right, less at most a frame of the first shake";
    h().seconds(2.05 + kFrame);
    EXPECT_NEAR(cast.eye->getPositionX(), 60, 1e-3);

    // The hour passes behind the black curtain, with the caption on the box's game-mode label.
    readLine(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    h().seconds(1.0 + kFrame);
    EXPECT_EQ(cast.black->getOpacity(), 255);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "1시간 후");
    h().seconds(2.3);
    EXPECT_EQ(cast.black->getOpacity(), 0);
    EXPECT_EQ(timesPlayed("sounds/sound_tree_attack2.mp3"), 0);
    EXPECT_NEAR(untilLineStarts(layer), 4.3, kTimeSlack);

    // Line 2 is the grandpa talking in his sleep, on the right plate.
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_NE(layer->textNameBg->getPositionX(), 8);
    EXPECT_EQ(h().state(layer->textNameBg->getChildByTag(0)).text, "할아버지");
    EXPECT_EQ(cast.god->getOpacity(), 0);
    EXPECT_EQ(cast.godSleep->getOpacity(), 255);
    h().seconds(1.6 + 2 * kFrame);
    EXPECT_FLOAT_EQ(cast.godSleep->getRotation(), kLean) << "leaning on the player's shoulder at 5.9 s";
    EXPECT_EQ(timesPlayed("sounds/sound_tree_attack2.mp3"), 1);
    h().seconds(1.5);
    EXPECT_NEAR(cast.bubble->getScale(), 1.0f, 0.03f) << "full at 7.4 s";
    h().seconds(0.75);
    EXPECT_NEAR(cast.bubble->getScale(), 0.5f, 0.03f) << "then breathing";

    // Line 3 with the glance aside; then lines 4 and 5; the next tap opens the push game.
    readLine(layer);
    h().seconds(0.2 + kFrame);
    EXPECT_NEAR(cast.eye->getPositionX(), 65, 1e-3);
    readLine(layer);
    readLine(layer);
    EXPECT_FALSE(cast.godBtn->isEnabled());
    readLine(layer);
    EXPECT_TRUE(cast.godBtn->isEnabled());
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_FALSE(layer->textLabel->isVisible());

    // Ten nudges, each back to the lean; the tenth switches the button off at once.
    for (int push = 1; push <= 10; ++push) {
        tapGrandpa();
        since = h().time();
        EXPECT_EQ(cast.godBtn->isEnabled(), push < 10) << "push " << push;
        h().seconds(0.35 - 2 * kFrame);
        EXPECT_FLOAT_EQ(cast.godSleep->getRotation(), kLean) << "push " << push;
    }
    EXPECT_EQ(timesPlayed(kPushSound), 10);

    // The wake-up from the end of the tenth tilt: the bubble flies off and the grandpa blinks on the awake
    // picture, then straightens up and is left upright on the asleep one.
    struct Moment {
        double at;        // seconds after the tenth tilt ended
        bool asleepShown; // which of the two pictures is at full opacity
    };
    const Moment blinks[] = {{0.45, false}, {0.55, true}, {0.75, true},  {0.85, false}, {1.75, false},
                             {1.85, true},  {1.95, true}, {2.05, false}, {3.25, false}, {3.35, true}};
    const double tiltEnded = since + 0.3;
    EXPECT_EQ(h().state(cast.god).texturePath, kGodLooking);
    for (const Moment& m : blinks) {
        h().seconds(tiltEnded + m.at - h().time());
        SCOPED_TRACE(m.at);
        EXPECT_EQ(cast.godSleep->getOpacity(), m.asleepShown ? 255 : 0);
        EXPECT_EQ(cast.god->getOpacity(), m.asleepShown ? 0 : 255);
    }
    EXPECT_FLOAT_EQ(cast.god->getRotation(), 1.0f);
    EXPECT_FLOAT_EQ(cast.godSleep->getRotation(), 0.0f);
    untilLineStarts(layer);
    EXPECT_NEAR(h().time() - tiltEnded, 3.8, kTimeSlack) << "line 6 when the wake-up ends";
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_NEAR(cast.bubble->getPositionY(), bubble.height + 542 + 300, 1e-3);
    EXPECT_FLOAT_EQ(cast.bubble->getScale(), 1.5f);
    EXPECT_EQ(cast.bubble->getOpacity(), 0);

    // Lines 6 and 7, then the fade into chapter 5 with the music stopped.
    ASSERT_EQ(audio().currentTrack(), "sounds/sound_bgm_game3.mp3");
    readLine(layer);
    audio().clearHistory();
    readLine(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    const std::vector<std::string> sounds = audio().events();
    const auto stop = std::find(sounds.begin(), sounds.end(), "music stop");
    EXPECT_NE(stop, sounds.end()) << "the tune ends with the chapter";
    EXPECT_EQ(std::count_if(sounds.begin(), stop, [](const std::string& e) { return e.starts_with("music"); }), 0);
    expectFadeIntoChapter<GameScene5>(5);
}

// A tap on a grandpa still swaying plays the sound but neither tilts nor counts; every counted tilt is 4, 5 or
// 6 degrees by the draw and comes back exactly to the lean.
TEST_F(Chapter4, OnlyNudgesOnAStillGrandpaCountAndEachTiltsFourToSixDegrees) {
    GameScene4* layer = start();
    ASSERT_NE(layer, nullptr);
    playToPushGame(layer);
    ASSERT_TRUE(cast.godBtn->isEnabled());

    const struct {
        uint32_t draw;
        float degrees;
    } tilts[] = {{0, 4}, {1, 5}, {2, 6}};
    int counted = 0;
    for (const auto& tilt : tilts) {
        SCOPED_TRACE(tilt.draw);
        fixRandom(tilt.draw);
        const int sounds = timesPlayed(kPushSound);
        tapGrandpa(); // the push starts on the tap's second frame
        ++counted;
        EXPECT_EQ(cast.godSleep->getTag(), 1);
        // Two more taps 0.1 s and 0.2 s in, the rotation watched frame by frame up to 0.3 s - 2 frames.
        float peak = cast.godSleep->getRotation();
        for (int frame = 0; frame < 16; ++frame) {
            if (frame == 4 || frame == 10) {
                tapGrandpa();
                ++frame;
            } else {
                h().frames(1);
            }
            peak = std::max(peak, cast.godSleep->getRotation());
        }
        EXPECT_EQ(timesPlayed(kPushSound), sounds + 3);
        EXPECT_NEAR(peak, kLean + tilt.degrees, 1e-2);
        EXPECT_EQ(cast.godSleep->getTag(), 1) << "still swaying";
        h().frames(3);
        EXPECT_EQ(cast.godSleep->getTag(), 0);
        EXPECT_FLOAT_EQ(cast.godSleep->getRotation(), kLean);
        EXPECT_TRUE(cast.godBtn->isEnabled()) << "the busy taps were not counted";
    }

    while (counted < 9) {
        tapGrandpa();
        ++counted;
        h().seconds(0.35);
    }
    EXPECT_TRUE(cast.godBtn->isEnabled());
    EXPECT_EQ(cast.god->getOpacity(), 0) << "still asleep after nine";
    tapGrandpa();
    EXPECT_FALSE(cast.godBtn->isEnabled());
    h().seconds(0.3 - 2 * kFrame);
    EXPECT_EQ(cast.god->getOpacity(), 0) << "the wake-up waits for the tenth tilt to end";
    h().frames(3);
    EXPECT_EQ(cast.god->getOpacity(), 255);
    EXPECT_EQ(h().state(cast.god).texturePath, kGodLooking);
    EXPECT_FLOAT_EQ(cast.god->getRotation(), kLean);

    // The button stays off: a tap on the waking grandpa is not even heard.
    const int sounds = timesPlayed(kPushSound);
    tapGrandpa();
    EXPECT_EQ(timesPlayed(kPushSound), sounds);
}

// Chapter 3's tune plays on through the fade; entered from the menu with nothing playing, the chapter starts it.
TEST_F(Chapter4, StartsItsMusicOnlyWhenNonePlays) {
    const struct {
        const char* playing;
        const char* expected;
        int plays;
    } rows[] = {{"sounds/sound_bgm_game3.mp3", "sounds/sound_bgm_game3.mp3", 0},
                {"sounds/sound_people.mp3", "sounds/sound_people.mp3", 0},
                {"", "sounds/sound_bgm_game3.mp3", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.playing);
        TQUtils::stopBackgroundMusic();
        if (*row.playing)
            TQUtils::playBackgroundMusic(row.playing, true);
        audio().clearHistory();
        ASSERT_NE(start(), nullptr);
        EXPECT_EQ(audio().currentTrack(), row.expected);
        EXPECT_TRUE(audio().isMusicLooping());
        int plays = 0;
        for (const std::string& event : audio().events())
            plays += event.rfind("music play", 0) == 0 ? 1 : 0;
        EXPECT_EQ(plays, row.plays);
    }
}

} // namespace
