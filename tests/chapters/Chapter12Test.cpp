// Chapter 12, the car: the run in, the old car that turns into a sports car under the spin, the walk to it and the
// boarding with the engine's roar, the drive off with the ad and the fade into chapter 13 with the roar still on.

#include "ChapterFinders.h"
#include "GameFixture.h"
#include "chapters/GameScene12.h"
#include "chapters/GameScene13.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <functional>

using namespace game_test;

namespace {

const double kTolerance = kFrame + 1e-6;
const std::string kMusic = "sounds/sound_bgm_game12.mp3";
const std::string kEngine = "sounds/sound_car_engine.mp3";
const std::string kSpinSound = "sounds/sound_ghost_fadein.wav";
const std::string kClick = "sounds/sound_btn_click.mp3";
const std::string kPlayer = "images/game11/game11_player.png";
const std::string kNewCar = "images/game12/game12_car2.png";
const std::string kNewCarWithPlayer = "images/game12/game12_car3.png";
const std::string kSpin = "images/game8/game8_effect2.png";

class Chapter12 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene12* start() {
        host.answerAllVoid();
        store()->setIntegerForKey("UDKey_GAME_STAGE", 11);
        environment()->nickName = "테스터";
        h().run(GameScene12::createScene());
        layer = dynamic_cast<GameScene12*>(h().find({12}));
        if (layer) {
            player = sprite(layer, kPlayer);
            car2 = sprite(layer, kNewCar);
            spin = sprite(layer, kSpin);
            car1 = item(layer, "images/game12/game12_car1.png");
        }
        return layer;
    }

    void tapOldCar() {
        const engine::Size size = car1->getContentSize();
        h().tap(car1->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    // Runs act, then steps until a line starts typing; the time from act to that line. A tap's touch goes down
    // in its first frame and is delivered in its second, so with a tap the clock starts one frame in. Each frame
    // on the way may be given to during, which must not start a line itself.
    double timeToLine(const std::function<void()>& act, bool isTap = true,
                      const std::function<void()>& during = nullptr) {
        const double from = h().time() + (isTap ? kFrame : 0);
        if (act)
            act();
        for (int frame = 0; frame < 60 * 15 && !layer->isTextShowing; ++frame) {
            if (during)
                during();
            h().frames(1);
        }
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }
    double untilLine() { return timeToLine(nullptr, false); }
    double readToLine() {
        waitReadable(layer);
        return timeToLine([&] { tapBox(layer); });
    }

    // From the entrance to the old car waiting for its tap.
    void playToTheMagic() {
        untilLine();
        read(layer);
        untilLine();
        read(layer);
        h().frames(2);
    }

    void expectPlayerOnTheLeftPlate() {
        EXPECT_TRUE(layer->textNameBg->isVisible());
        EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
        auto* name = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "테스터");
    }

    RecordingHost host;
    GameScene12* layer = nullptr;
    engine::Sprite* player = nullptr;
    engine::Sprite* car2 = nullptr;
    engine::Sprite* spin = nullptr;
    engine::MenuItemSprite* car1 = nullptr;
};

TEST_F(Chapter12, TurnsTheOldCarIntoASportsCarDrivesOffAndFadesIntoChapterThirteen) {
    ASSERT_NE(start(), nullptr);
    for (engine::Node* node : std::initializer_list<engine::Node*>{player, car2, spin, car1})
        ASSERT_NE(node, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 12);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 12);
    EXPECT_EQ(host.calls(), std::vector<std::string>{"JniAdmobInterstitialLoad"});
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // The street as it is built: the sports car unseen, the spin hidden over the car, the player off the right.
    const float playerWidth = player->getContentSize().width;
    EXPECT_EQ(car1->getPosition(), engine::Vec2(29, 699));
    EXPECT_FALSE(car1->isEnabled());
    EXPECT_EQ(car2->getPosition(), engine::Vec2(4, 710));
    EXPECT_EQ(car2->getOpacity(), 0);
    const float spinWidth = spin->getContentSize().width;
    EXPECT_EQ(spin->getPosition(), engine::Vec2(115 + spinWidth / 2, 689 + spinWidth / 2));
    EXPECT_EQ(spin->getLocalZOrder(), 1);
    EXPECT_FALSE(spin->isVisible());
    EXPECT_EQ(player->getPosition(), engine::Vec2(720 + playerWidth / 2, 416));
    engine::Node* eye = player->getChildByTag(0);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(harness::Harness::state(eye).texturePath, "images/game11/game11_player_eye.png");
    EXPECT_EQ(eye->getPosition(), engine::Vec2(69, 265));

    // The run in: half a second, two seconds of running 230 to the left, 0.6 s standing.
    EXPECT_NEAR(untilLine(), 3.1, kTolerance);
    EXPECT_NEAR(player->getPositionX(), 720 + playerWidth / 2 - 230, 1e-3);
    EXPECT_NEAR(player->getRotation(), 0, 1e-3);
    expectPlayerOnTheLeftPlate();

    // Line 1 follows at once; the next tap hands the street over to the old car.
    EXPECT_NEAR(readToLine(), 0, kTolerance);
    read(layer);
    h().frames(2);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    ASSERT_TRUE(car1->isEnabled());

    // The spin: two turns in 0.8 s, the cars cross-fade over a second while it fades for 1.5 s, then the eye
    // darts and he hops twice in 0.8 s before line 2.
    const engine::Vec2 eyeAt = eye->getPosition();
    EXPECT_NEAR(timeToLine([&] { tapOldCar(); }), 3.1, kTolerance);
    EXPECT_EQ(timesPlayed(kSpinSound), 1);
    EXPECT_EQ(timesPlayed("sounds/sound_item_found.mp3"), 1);
    EXPECT_NEAR(spin->getRotation(), 720, 1e-3);
    EXPECT_EQ(spin->getOpacity(), 0);
    EXPECT_EQ(car1->getOpacity(), 0);
    EXPECT_EQ(car2->getOpacity(), 255);
    EXPECT_FALSE(car1->isEnabled());
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_NEAR(player->getPositionY(), 416, 1e-3) << "the hops land where he stood";
    h().seconds(0.05 + kFrame);
    EXPECT_NEAR(eye->getPositionX(), eyeAt.x, 1e-3) << "the jitter outlasts the hops by 0.05 s and ends where it began";

    // Line 3, then the boarding: the walk away to the car, the engine's roar in place of the music, line 4.
    read(layer);
    EXPECT_NEAR(readToLine(), 6.15, kTolerance);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->getPosition(), engine::Vec2(449, 718));
    EXPECT_NEAR(player->getScaleX(), 0.455, 1e-4);
    EXPECT_NEAR(player->getRotation(), 0, 1e-3);
    EXPECT_EQ(harness::Harness::state(car2).texturePath, kNewCarWithPlayer);
    EXPECT_EQ(timesPlayed("sounds/sound_tree_attack.mp3"), 1);
    EXPECT_EQ(audio().currentTrack(), kEngine);
    EXPECT_FALSE(audio().isMusicLooping());
    expectPlayerOnTheLeftPlate();
    waitReadable(layer);
    h().seconds(0.3 + kFrame);
    EXPECT_NEAR(player->getScaleY(), 0.455, 1e-4) << "the pulse settles at his distant size";

    // The drive off: the sports car leaves its whole width to the left in 0.6 s, then the ad, then the fade.
    const float carX = car2->getPositionX();
    tapBox(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    h().seconds(0.6 - 2 * kFrame);
    EXPECT_EQ(host.count("JniShowFullBanner"), 0);
    EXPECT_FALSE(director()->isInTransition());
    h().seconds(2 * kFrame);
    EXPECT_NEAR(car2->getPositionX(), carX - car2->getContentSize().width, 1e-3);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"JniAdmobInterstitialLoad", "JniShowFullBanner"}));
    EXPECT_EQ(audio().currentTrack(), kEngine) << "the roar plays on into the fade";
    expectFadeIntoChapter<GameScene13>(13);
    EXPECT_EQ(host.count("JniShowFullBanner"), 1);
}

// The old car answers only once the script hands it the street, and only to its first tap.
TEST_F(Chapter12, OldCarAnswersOnlyInGameModeAndOnlyOnce) {
    ASSERT_NE(start(), nullptr);
    const struct {
        const char* moment;
        std::function<void()> reach;
    } early[] = {
        {"during the run in", [&] { h().seconds(1.0); }},
        {"while line 0 types", [&] { untilLine(); }},
        {"on line 1, read to its end",
         [&] {
             read(layer);
             untilLine();
             waitReadable(layer);
         }},
    };
    for (const auto& row : early) {
        SCOPED_TRACE(row.moment);
        row.reach();
        tapOldCar();
        h().seconds(0.3);
        EXPECT_EQ(timesPlayed(kSpinSound), 0);
        EXPECT_FALSE(spin->isVisible());
        EXPECT_EQ(car1->getOpacity(), 255);
    }

    tapBox(layer);
    h().frames(2);
    ASSERT_TRUE(car1->isEnabled());
    // Tapped again mid-spin and once more after line 2 has begun: still the one spin, and line 2 on time.
    bool tappedMidSpin = false;
    const double from = h().time();
    EXPECT_NEAR(timeToLine([&] { tapOldCar(); }, true,
                           [&] {
                               if (!tappedMidSpin && h().time() - from > 0.3) {
                                   tappedMidSpin = true;
                                   tapOldCar();
                               }
                           }),
                3.1, kTolerance);
    EXPECT_TRUE(tappedMidSpin);
    tapOldCar();
    h().seconds(0.5);
    EXPECT_EQ(timesPlayed(kSpinSound), 1);
    EXPECT_EQ(timesPlayed("sounds/sound_item_found.mp3"), 1);
}

// While the magic spins and while he boards, the box lies hidden and off: taps on it are not heard and never
// hurry the next line.
TEST_F(Chapter12, BoxTapsDuringTheMagicAndTheBoardingAreIgnored) {
    ASSERT_NE(start(), nullptr);
    playToTheMagic();
    const struct {
        const char* stretch;
        std::function<void()> begin;
        double toLine;
    } stretches[] = {
        {"the magic", [&] { tapOldCar(); }, 3.1},
        {"the boarding",
         [&] {
             read(layer);
             untilLine();
             waitReadable(layer);
             tapBox(layer);
         },
         6.15},
    };
    for (const auto& row : stretches) {
        SCOPED_TRACE(row.stretch);
        row.begin();
        const double from = h().time() - kFrame;
        const int clicks = timesPlayed(kClick);
        // A tap every fifth of a second, stopping short of the moment the line is due.
        while (h().time() - from < row.toLine - 0.3) {
            EXPECT_FALSE(layer->textLabel->isVisible());
            tapBox(layer);
            h().seconds(0.2);
        }
        EXPECT_EQ(timesPlayed(kClick), clicks);
        EXPECT_FALSE(layer->isTextShowing);
        untilLine();
        EXPECT_NEAR(h().time() - from, row.toLine, kTolerance);
        expectPlayerOnTheLeftPlate();
    }
}

} // namespace
