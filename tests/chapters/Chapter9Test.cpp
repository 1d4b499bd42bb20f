// Chapter 9, the cloud jump home: the sky as it is laid out, the climb won by a steering autopilot into chapter 10
// with the ad and the music stopped, the fall that restarts the chapter afresh, and the rules of landing,
// scrolling, steering, wrapping and the buttons set up frame by frame.

#include "GameFixture.h"
#include "chapters/GameScene10.h"
#include "chapters/GameScene9.h"
#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace game_test;

namespace {

const double kTimeSlack = 2 * kFrame + 1e-6;

const std::string kMusic = "sounds/sound_bgm_game9_doodle.mp3";
const std::string kJumpSound = "sounds/sound_jump2.mp3";
const std::string kFailSound = "sounds/sound_gameover.mp3";
const std::string kClickSound = "sounds/sound_btn_click.mp3";
const std::string kLeftUp = "images/game9/game9_left_btn_n.png";
const std::string kLeftDown = "images/game9/game9_left_btn_s.png";
const std::string kRightUp = "images/game9/game9_right_btn_n.png";
const std::string kRightDown = "images/game9/game9_right_btn_s.png";

const float kCloudPlaces[22][2] = {
    {183, 260}, {464, 470},  {91, 703},   {382, 909},  {281, 1110}, {20, 1314},  {499, 1570}, {267, 1819},
    {27, 1841}, {463, 2060}, {130, 2308}, {418, 2553}, {347, 2840}, {26, 3125},  {486, 3336}, {16, 3462},
    {360, 171}, {437, 3082}, {550, 2200}, {303, 2402}, {325, 600},  {350, 3362},
};
// The clouds from the lowest up: the way home.
const int kClimb[] = {16, 0, 1, 20, 2, 3, 4, 5, 6, 7, 8, 9, 18, 10, 19, 11, 12, 17, 13, 14, 21, 15};

// The sky's nodes, found by their pictures.
struct Sky {
    GameScene9* layer = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* player = nullptr;
    engine::Sprite* feet = nullptr;
    engine::Sprite* goal = nullptr;
    engine::Sprite* left = nullptr;
    engine::Sprite* right = nullptr;
    std::vector<engine::Sprite*> clouds;

    bool complete() const {
        return layer && background && player && feet && goal && left && right && clouds.size() == 22;
    }
};

std::string picture(const engine::Node* node) {
    return harness::Harness::state(node).texturePath;
}

engine::Sprite* spriteWith(const engine::Node* parent, const std::string& path) {
    for (engine::Node* child : parent->getChildren())
        if (picture(child) == path)
            return dynamic_cast<engine::Sprite*>(child);
    return nullptr;
}

engine::Rect worldRect(const engine::Node* parent, const engine::Node* node) {
    return engine::Rect(parent->convertToWorldSpace(node->getPosition()), node->getContentSize());
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

class Chapter9 : public GameTest {
protected:
    void TearDown() override {
        engine::Device::setAccelerometerEnabled(false);
        GameTest::TearDown();
    }

    // Starts the chapter as the menu's continue does: a plain replace, so the game starts at once.
    Sky start() {
        host.answerAllVoid();
        store()->setIntegerForKey("UDKey_GAME_STAGE", 8);
        environment()->nickName = "테스터";
        h().run(GameScene9::createScene());
        return skyOf(dynamic_cast<GameScene9*>(h().find({9})));
    }

    static Sky skyOf(GameScene9* layer) {
        Sky sky;
        sky.layer = layer;
        if (!layer)
            return sky;
        sky.background = spriteWith(layer, "images/game9/game9_bg.png");
        sky.left = spriteWith(layer, kLeftUp);
        sky.right = spriteWith(layer, kRightUp);
        if (!sky.background)
            return sky;
        sky.player = spriteWith(sky.background, "images/game9/game9_player.png");
        sky.goal = spriteWith(sky.background, "images/game9/game9_success.png");
        if (sky.player)
            sky.feet = spriteWith(sky.player, "images/game9/game9_player_coll.png");
        for (int i = 0; i < 22; ++i)
            if (engine::Sprite* cloud =
                    spriteWith(sky.background, "images/game9/game9_cloud" + std::to_string(i + 1) + ".png"))
                sky.clouds.push_back(cloud);
        return sky;
    }

    bool playing(const Sky& sky) const { return sky.layer->isScheduled("tick"); }

    // The first cloud in list order the feet box meets on the screen, or -1.
    static int cloudUnderFeet(const Sky& sky) {
        const engine::Rect feet = worldRect(sky.player, sky.feet);
        for (int i = 0; i < 22; ++i)
            if (sky.clouds[i]->isVisible() && feet.intersectsRect(worldRect(sky.background, sky.clouds[i])))
                return i;
        return -1;
    }

    // Plays the way home: each frame the feet are steered under the next cloud up, holding one button at a time,
    // until the game stops. Returns the clouds landed on.
    std::vector<int> climb(const Sky& sky) {
        std::vector<int> landings;
        int held = 0; // -1 left, +1 right
        int jumps = timesPlayed(kJumpSound);
        const float pw = sky.player->getContentSize().width, fw = sky.feet->getContentSize().width;
        for (int frame = 0; frame < 60 * 60 && playing(sky); ++frame) {
            if (timesPlayed(kJumpSound) > jumps) {
                jumps = timesPlayed(kJumpSound);
                landings.push_back(cloudUnderFeet(sky));
            }
            int target = kClimb[21];
            const float lastY = landings.empty() ? -1e9f : kCloudPlaces[landings.back()][1];
            for (int index : kClimb)
                if (kCloudPlaces[index][1] > lastY) {
                    target = index;
                    break;
                }
            const engine::Sprite* cloud = sky.clouds[target];
            const float desired = cloud->getPositionX() + cloud->getContentSize().width / 2 + pw / 2 - fw / 2;
            float dx = std::fmod(desired - sky.player->getPositionX() + 1080.f, 720.f) - 360.f;
            if (dx <= -360)
                dx += 720;
            const int want = std::fabs(dx) > 3 ? (dx < 0 ? -1 : 1) : 0;
            if (want == held) {
                h().frames(1);
                continue;
            }
            if (held != 0)
                h().up(engine::Vec2(0, 0));
            if (want != 0)
                h().down(centreOf(want < 0 ? sky.left : sky.right));
            held = want;
        }
        return landings;
    }

    RecordingHost host;
};

TEST_F(Chapter9, TheSkyIsLaidOutAndTheFirstJumpStartsAtOnce) {
    const Sky sky = start();
    ASSERT_TRUE(sky.complete());
    EXPECT_EQ(environment()->getCurSceneScreen(), 9);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 9);
    EXPECT_EQ(host.calls(), std::vector<std::string>{"JniAdmobInterstitialLoad"});
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    EXPECT_EQ(timesPlayed(kJumpSound), 1);
    EXPECT_TRUE(playing(sky));

    EXPECT_EQ(sky.background->getPosition(), engine::Vec2(0, 416));
    EXPECT_EQ(sky.background->getTag(), 0);
    for (int i = 0; i < 22; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sky.clouds[i]->getTag(), i);
        EXPECT_EQ(sky.clouds[i]->getBoundingBox().origin, engine::Vec2(kCloudPlaces[i][0], kCloudPlaces[i][1]));
    }
    const engine::Size bg = sky.background->getContentSize();
    EXPECT_TRUE(sky.player->isVisible());
    EXPECT_FALSE(sky.feet->isVisible());
    EXPECT_EQ(sky.feet->getBoundingBox().origin, engine::Vec2(0, 1));
    EXPECT_EQ(sky.goal->getOpacity(), 0);
    EXPECT_EQ(sky.goal->getBoundingBox().origin, engine::Vec2(0, bg.height - sky.goal->getContentSize().height + 230));
    EXPECT_EQ(sky.left->getBoundingBox().origin, engine::Vec2(21, 154));
    EXPECT_EQ(sky.right->getBoundingBox().getMaxX(), 720 - 21);
    EXPECT_EQ(sky.right->getBoundingBox().getMinY(), 154);
    EXPECT_EQ(sky.left->getLocalZOrder(), 11);
    EXPECT_EQ(sky.right->getLocalZOrder(), 11);
    EXPECT_TRUE(sky.layer->gameModeLabel->isVisible());
    EXPECT_EQ(sky.layer->gameModeLabel->getString(), "게임 모드\n한국으로 가자");
    EXPECT_FALSE(sky.layer->textBgBtn->isEnabled());

    // Straight up from the start, through cloud 0, which he still stands inside at the peak: the moment the way
    // down is armed, half a second in, he lands on it.
    const double started = h().time() - kFrame;
    bool crossedCloud0 = false;
    for (int frame = 0; frame < 60 && timesPlayed(kJumpSound) == 1; ++frame) {
        crossedCloud0 = crossedCloud0 || cloudUnderFeet(sky) == 0;
        h().frames(1);
    }
    EXPECT_TRUE(crossedCloud0);
    EXPECT_NEAR(h().time() - started, 0.5, kTimeSlack);
    EXPECT_EQ(timesPlayed(kJumpSound), 2);
    EXPECT_EQ(cloudUnderFeet(sky), 0);
    EXPECT_EQ(sky.player->getPositionX(), bg.width / 2);
}

TEST_F(Chapter9, TheClimbHomeEndsInChapterTenWithTheAdAndTheMusicStopped) {
    const Sky sky = start();
    ASSERT_TRUE(sky.complete());
    const std::vector<int> landings = climb(sky);
    ASSERT_FALSE(playing(sky)) << "never got home; landings: " << landings.size();
    ASSERT_EQ(timesPlayed(kFailSound), 0) << "fell on the way; landings: " << landings.size();
    ASSERT_FALSE(landings.empty());
    EXPECT_EQ(landings.front(), 16) << "the first fall lands on the lowest cloud";
    EXPECT_GE(landings.size(), 15u);
    for (int cloud : landings)
        EXPECT_NE(cloud, -1);

    // The finish: buttons up, the sky to its top, nothing claimed any more, the player jumping home.
    EXPECT_EQ(picture(sky.left), kLeftUp);
    EXPECT_EQ(picture(sky.right), kRightUp);
    EXPECT_EQ(sky.background->getTag(), 2);
    EXPECT_EQ(sky.player->getScale(), 1);
    const int clicks = timesPlayed(kClickSound);
    h().down(centreOf(sky.left));
    h().up(centreOf(sky.left));
    EXPECT_EQ(picture(sky.left), kLeftUp);
    EXPECT_EQ(timesPlayed(kClickSound), clicks) << "after the win no touch is claimed";
    EXPECT_EQ(host.calls(), std::vector<std::string>{"JniAdmobInterstitialLoad"});
    EXPECT_EQ(audio().currentTrack(), kMusic);

    h().seconds(1.0 - 2 * kFrame + kTimeSlack);
    EXPECT_EQ(sky.background->getPositionY(), -2720);
    const engine::Size bg = sky.background->getContentSize();
    EXPECT_EQ(sky.player->getPosition(),
              engine::Vec2(bg.width / 2, bg.height - sky.player->getContentSize().height - 40));
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"JniAdmobInterstitialLoad", "JniShowFullBanner"}));
    EXPECT_EQ(audio().currentTrack(), "");
    expectFadeIntoChapter<GameScene10>(10, 3 * kFrame);
    EXPECT_FALSE(engine::Device::isAccelerometerEnabled()) << "the sky leaves the tilt sensor off";
}

// A goal picture too short to reach from the top cloud would leave him bouncing there for ever; he still gets home.
TEST_F(Chapter9, AGoalTooShortToReachStillTakesHimHome) {
    const Sky sky = start();
    ASSERT_TRUE(sky.complete());
    const engine::Size bg = sky.background->getContentSize();
    sky.goal->setContentSize(engine::Size(bg.width, 200));
    sky.goal->setPositionY(bg.height - 200 + 230);
    climb(sky);
    EXPECT_FALSE(playing(sky));
    EXPECT_EQ(timesPlayed(kFailSound), 0);
    h().seconds(1.0 + kTimeSlack);
    EXPECT_EQ(host.count("JniShowFullBanner"), 1);
}

TEST_F(Chapter9, AFallBelowTheBoxStartsTheChapterAgain) {
    const Sky sky = start();
    ASSERT_TRUE(sky.complete());
    // After the first landing, steer him left into the column where no low cloud is, then let go.
    for (int frame = 0; frame < 120 && timesPlayed(kJumpSound) < 2; ++frame)
        h().frames(1);
    ASSERT_EQ(timesPlayed(kJumpSound), 2);
    h().down(centreOf(sky.left));
    for (int frame = 0; frame < 120 && worldRect(sky.player, sky.feet).getMaxX() >= 91; ++frame)
        h().frames(1);
    h().up(centreOf(sky.left));
    for (int frame = 0; frame < 180 && playing(sky); ++frame)
        h().frames(1);
    ASSERT_FALSE(playing(sky));
    const double fell = h().time();

    EXPECT_EQ(timesPlayed(kFailSound), 1);
    EXPECT_EQ(audio().currentTrack(), "");
    EXPECT_EQ(sky.player->getScale(), 1);
    const float lostAt = sky.player->getPositionY();
    h().seconds(0.4 + kTimeSlack);
    EXPECT_FLOAT_EQ(sky.player->getPositionY(), lostAt - 200);
    EXPECT_FALSE(director()->isInTransition());
    h().seconds(1.0 - (h().time() - fell) + kTimeSlack);
    const Sky again = skyOf(expectFadeIntoChapter<GameScene9>(9, 3 * kFrame));
    ASSERT_TRUE(again.complete());
    EXPECT_NE(again.layer, sky.layer);
    EXPECT_EQ(again.background->getPositionY(), 416) << "a fresh sky, not the old one scrolled";
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(again.clouds[i]->getBoundingBox().origin, engine::Vec2(kCloudPlaces[i][0], kCloudPlaces[i][1]));
    EXPECT_TRUE(playing(again));
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"JniAdmobInterstitialLoad", "JniAdmobInterstitialLoad"}));
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 9);
}

// The landing rules, each set up by stopping the player in mid-air, hiding every cloud not in play, placing him
// and the sky, and running frames.
class Chapter9Rules : public Chapter9 {
protected:
    Sky setUpStill(float skyY, int skyTag, std::initializer_list<int> shown) {
        Sky sky = start();
        if (!sky.complete())
            return sky;
        audio().clearHistory();
        sky.player->stopAllActions();
        sky.player->setScale(1);
        sky.player->setTag(1);
        sky.background->stopAllActions();
        sky.background->setPositionY(skyY);
        sky.background->setTag(skyTag);
        for (engine::Sprite* cloud : sky.clouds)
            cloud->setVisible(false);
        for (int index : shown)
            sky.clouds[index]->setVisible(true);
        return sky;
    }
    // Feet centred over the cloud, sunk `depth` below its top.
    static void standOn(const Sky& sky, int cloud, float depth = 4) {
        const engine::Sprite* c = sky.clouds[cloud];
        sky.player->setPosition(c->getPositionX() + c->getContentSize().width / 2 +
                                    sky.player->getContentSize().width / 2 - sky.feet->getContentSize().width / 2,
                                c->getPositionY() + c->getContentSize().height - depth - 1);
    }
};

TEST_F(Chapter9Rules, ALandingJumpsAgainAndScrollsTheSkyOnlyWhenItShould) {
    struct Case {
        const char* name;
        float skyY;
        int skyTag;
        int player;             // the player's tag
        float cloudTopOnScreen; // 0: where the cloud is
        bool lands;
        bool scrolls;
    };
    // Cloud 3 has its top at 959 in the sky.
    const Case cases[] = {
        {"rising: passed through", 416, 0, 0, 0, false, false},
        {"falling onto a fresh cloud", 416, 0, 1, 0, true, true},
        {"while a scroll runs", 416, 1, 1, 0, true, false},
        {"after the clamp", 416, 2, 1, 0, true, false},
        {"cloud top just on the scroll line", 0, 0, 1, 516, true, false},
        {"cloud top one above it", 0, 0, 1, 517, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float skyY = c.cloudTopOnScreen > 0 ? c.cloudTopOnScreen - 959 : c.skyY;
        const Sky sky = setUpStill(skyY, c.skyTag, {3});
        ASSERT_TRUE(sky.complete());
        sky.player->setTag(c.player);
        standOn(sky, 3);
        const int jumps = timesPlayed(kJumpSound);
        const float top = worldRect(sky.background, sky.clouds[3]).getMaxY();
        h().frames(1);
        EXPECT_EQ(timesPlayed(kJumpSound), jumps + (c.lands ? 1 : 0));
        EXPECT_EQ(sky.background->getTag(), c.scrolls ? 1 : c.skyTag);
        h().seconds(0.5 + kTimeSlack);
        if (c.scrolls) {
            EXPECT_NEAR(sky.background->getPositionY(), skyY - (top - 516), 1e-2);
            EXPECT_NEAR(worldRect(sky.background, sky.clouds[3]).getMaxY(), 516, 1e-2);
            EXPECT_EQ(sky.background->getTag(), 0);
        } else {
            EXPECT_EQ(sky.background->getPositionY(), skyY);
            EXPECT_EQ(sky.background->getTag(), c.skyTag);
        }
    }
}

TEST_F(Chapter9Rules, BouncingOnTheSameCloudScrollsOnce) {
    const Sky sky = setUpStill(416, 0, {3, 4});
    ASSERT_TRUE(sky.complete());
    auto landOn = [&](int cloud) {
        sky.player->stopAllActions();
        sky.player->setTag(1);
        standOn(sky, cloud);
        h().frames(1);
        h().seconds(0.5 + kTimeSlack);
    };
    const float first = sky.background->getPositionY();
    landOn(3);
    EXPECT_NEAR(worldRect(sky.background, sky.clouds[3]).getMaxY(), 516, 1e-2);
    const float afterFirst = sky.background->getPositionY();
    EXPECT_LT(afterFirst, first);
    // Lift the sky back a little so that the cloud stands above the scroll line again.
    sky.background->setPositionY(afterFirst + 100);
    landOn(3);
    EXPECT_EQ(sky.background->getPositionY(), afterFirst + 100) << "the same cloud again scrolls nothing";
    landOn(4);
    EXPECT_NEAR(worldRect(sky.background, sky.clouds[4]).getMaxY(), 516, 1e-2) << "the next cloud scrolls again";
}

TEST_F(Chapter9Rules, TwoCloudsMetTogetherLandOnTheEarlierInTheList) {
    // Cloud 16 moved to overlap cloud 3 twenty higher: whichever is the landing sets the scroll.
    const Sky sky = setUpStill(416, 0, {3, 16});
    ASSERT_TRUE(sky.complete());
    sky.clouds[16]->setPosition(382, 929);
    standOn(sky, 3, 25); // inside both: 3 spans 909-959, 16 spans 929-979
    ASSERT_TRUE(worldRect(sky.player, sky.feet).intersectsRect(worldRect(sky.background, sky.clouds[16])));
    h().frames(1);
    h().seconds(0.5 + kTimeSlack);
    EXPECT_NEAR(worldRect(sky.background, sky.clouds[3]).getMaxY(), 516, 1e-2);
}

TEST_F(Chapter9Rules, TheTopCloudsStartTheLongJump) {
    // With the sky still, no scroll moves him: a normal jump is over after 1 s, the long one runs 1.1 s and is aimed
    // at screen y 406, under the box.
    const std::pair<int, bool> rows[] = {{13, false}, {17, false}, {14, true}, {21, true}, {15, true}};
    for (const auto& [cloud, isLong] : rows) {
        SCOPED_TRACE(cloud);
        // The cloud's top at 900 on the screen, well above the box.
        const float top = kCloudPlaces[cloud][1] + 50;
        const Sky sky = setUpStill(900 - top, 2, {cloud});
        ASSERT_TRUE(sky.complete());
        ASSERT_EQ(sky.clouds[cloud]->getContentSize().height, 50);
        sky.goal->setPositionY(10000); // the top clouds lie under the goal
        standOn(sky, cloud);
        h().frames(1);
        const float bottom = worldRect(sky.background, sky.player).getMinY();
        ASSERT_EQ(sky.player->getTag(), 0) << "landed";
        sky.clouds[cloud]->setVisible(false); // no second landing on the way down
        h().seconds(1.0 + kTimeSlack);
        EXPECT_EQ(sky.player->getNumberOfRunningActions(), isLong ? 1u : 0u);
        if (!isLong) {
            EXPECT_NEAR(worldRect(sky.background, sky.player).getMinY(), bottom - 102, 1e-3);
            continue;
        }
        h().seconds(0.1);
        EXPECT_EQ(timesPlayed(kFailSound), 1) << "the long jump ends under the box";
    }
}

TEST_F(Chapter9Rules, AScrollPastTheTopIsClampedForGood) {
    // Cloud 14's top (3386) at 786 on the screen: the scroll would take the sky to -2870.
    const Sky sky = setUpStill(-2600, 0, {14, 15});
    ASSERT_TRUE(sky.complete());
    standOn(sky, 14);
    h().frames(1);
    h().seconds(0.5 + kTimeSlack);
    EXPECT_EQ(sky.background->getPositionY(), -2720);
    EXPECT_EQ(sky.background->getTag(), 2);
    sky.player->stopAllActions();
    sky.player->setTag(1);
    standOn(sky, 15);
    h().frames(1);
    h().seconds(0.5 + kTimeSlack);
    EXPECT_EQ(sky.background->getPositionY(), -2720) << "no more scrolling";
}

TEST_F(Chapter9Rules, TheFailLineIsTestedBeforeTheGoal) {
    // The player's bottom on the goal's bottom edge, once just under the fail line and once on it.
    const std::pair<float, bool> rows[] = {{410, false}, {416, true}};
    for (const auto& [bottomOnScreen, wins] : rows) {
        SCOPED_TRACE(bottomOnScreen);
        const Sky sky = setUpStill(0, 2, {});
        ASSERT_TRUE(sky.complete());
        const float goalBottom = sky.goal->getBoundingBox().getMinY();
        sky.background->setPositionY(bottomOnScreen - goalBottom);
        sky.player->setPosition(360, goalBottom);
        h().frames(1);
        EXPECT_FALSE(playing(sky));
        EXPECT_EQ(timesPlayed(kFailSound), wins ? 0 : 1);
        h().seconds(1.0 + kTimeSlack);
        EXPECT_EQ(host.calls().back(), wins ? "JniShowFullBanner" : "JniAdmobInterstitialLoad");
        EXPECT_EQ(environment()->getCurSceneScreen(), wins ? 10 : 9);
        h().seconds(2.0 + kTimeSlack);
    }
}

// Steering and the two buttons, with the player hanging in mid-air out of reach of every cloud.
TEST_F(Chapter9Rules, TheButtonsSteerAndAnyTouchEndingLetsBothGo) {
    const Sky sky = setUpStill(416, 2, {});
    ASSERT_TRUE(sky.complete());
    sky.player->setPosition(360, 1000);
    auto moved = [&](int frames) {
        const float x = sky.player->getPositionX();
        h().frames(frames);
        return sky.player->getPositionX() - x;
    };

    h().down(centreOf(sky.right), 1);
    EXPECT_EQ(picture(sky.right), kRightDown);
    EXPECT_FLOAT_EQ(moved(10), 60);
    h().down(centreOf(sky.left), 0);
    EXPECT_EQ(picture(sky.left), kLeftDown);
    EXPECT_FLOAT_EQ(moved(10), -60) << "with both held, left steers";
    EXPECT_EQ(timesPlayed(kClickSound), 2);
    h().up(centreOf(sky.right), 1);
    h().up(centreOf(sky.left), 0);

    // Lifting or losing one finger lets go of both, while the other still rests on its button.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"lifted", [&] { h().up(centreOf(sky.right), 1); }},
        {"cancelled", [&] { h().cancel(1); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        h().down(centreOf(sky.left), 0);
        h().down(centreOf(sky.right), 1);
        end();
        EXPECT_EQ(picture(sky.left), kLeftUp);
        EXPECT_EQ(picture(sky.right), kRightUp);
        EXPECT_FLOAT_EQ(moved(5), 0);
        h().up(centreOf(sky.left), 0);
    }

    // A touch beside the buttons is claimed but holds nothing.
    h().down(engine::Vec2(360, 800), 0);
    EXPECT_FLOAT_EQ(moved(5), 0);
    h().up(engine::Vec2(360, 800), 0);
}

TEST_F(Chapter9Rules, OffOneSideOnAtTheOther) {
    const std::pair<float, float> rows[] = {{-3, 719}, {0, 0}, {720, 720}, {723, 1}};
    for (const auto& [from, to] : rows) {
        SCOPED_TRACE(from);
        const Sky sky = setUpStill(416, 2, {});
        ASSERT_TRUE(sky.complete());
        sky.player->setPosition(from, 1000);
        h().frames(1);
        EXPECT_EQ(sky.player->getPositionX(), to);
    }
}

} // namespace
