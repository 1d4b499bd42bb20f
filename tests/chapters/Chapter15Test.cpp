// Chapter 15 on the street: the walk in, the woman crossing back and forth, the tap that catches her and brings
// her over from wherever she was, her two lines, the shove and the fade into chapter 16 with the music stopped.

#include "GameFixture.h"
#include "chapters/GameScene15.h"
#include "chapters/GameScene16.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "toolkit/TQUtils.h"

#include "ChapterFinders.h"
#include <cmath>

using namespace game_test;

namespace {

using game_test::sprite;

const float kGround = 416;
const char* const kStreetMusic = "sounds/sound_bgm_game6.mp3";
const char* const kCafeMusic = "sounds/sound_bgm_game14.mp3";
const char* const kCaughtSound = "sounds/sound_tree_attack2.mp3";
const char* const kShoveSound = "sounds/sound_strike.mp3";

class Chapter15 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so it enters and its entrance finishes at
    // once; with a track of the chapter before still playing when asked.
    GameScene15* start(bool musicPlaying) {
        environment()->nickName = "테스터";
        if (musicPlaying)
            TQUtils::playBackgroundMusic(kCafeMusic, true);
        audio().clearHistory();
        h().run(GameScene15::createScene());
        auto* layer = dynamic_cast<GameScene15*>(h().find({15}));
        if (layer) {
            player = sprite(layer, "images/game11/game11_player.png");
            woman = sprite(layer, "images/game15/game15_girl1.png");
        }
        return layer;
    }

    // Steps until a line starts typing (at most limit seconds); the time it took.
    double untilLine(TQGameLayer* layer, double limit = 15) {
        const double from = h().time();
        while (!layer->isTextShowing && h().time() - from < limit)
            h().frames(1);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }
    // Plays on to the moment the woman may be caught: line 0 is on the box and her crossing has begun.
    void toTheCatch(GameScene15* layer) {
        untilLine(layer);
        read(layer); // line 1
        read(layer); // game mode
        h().frames(2);
        ASSERT_TRUE(layer->gameModeLabel->isVisible());
    }

    int musicPlays() {
        int n = 0;
        for (const std::string& event : audio().events())
            n += event.rfind("music play", 0) == 0 ? 1 : 0;
        return n;
    }
    std::string plateName(TQGameLayer* layer) {
        auto* label = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        return label ? label->getString() : "";
    }
    float womanHalf() const { return woman->getContentSize().width / 2; }
    float target() const { return womanHalf() + 154; }

    engine::Sprite* player = nullptr;
    engine::Sprite* woman = nullptr;
};

TEST_F(Chapter15, CatchesTheWomanHearsHerOutAndFadesIntoChapterSixteen) {
    GameScene15* layer = start(false);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(woman, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 15);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 15);
    EXPECT_EQ(audio().currentTrack(), kStreetMusic) << "nothing played, so the street brings its own";
    EXPECT_TRUE(audio().isMusicLooping());

    const float playerHalf = player->getContentSize().width / 2;
    EXPECT_EQ(player->getPosition(), engine::Vec2(720 + playerHalf, kGround));
    EXPECT_EQ(woman->getPosition(), engine::Vec2(-womanHalf() - 20, kGround));
    EXPECT_EQ(woman->getTag(), 0);
    engine::Sprite* bag = sprite(woman, "images/game15/game15_bag.png");
    ASSERT_NE(bag, nullptr);
    const engine::Rect bagBox = bag->getBoundingBox();
    EXPECT_FLOAT_EQ(bagBox.getMinX(), 4);
    EXPECT_FLOAT_EQ(bagBox.getMinY(), 86);

    // Half a second, two seconds of walking, 0.6 s standing; then he speaks and she sets off.
    EXPECT_NEAR(untilLine(layer), 3.1, kFrame + 1e-6);
    const double lineZero = h().time();
    EXPECT_NEAR(player->getPositionX(), 720 + playerHalf - 230, 1e-3);
    EXPECT_NEAR(player->getRotation(), 0.0f, 1e-3) << "the waddle of the walk has settled";
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    EXPECT_EQ(plateName(layer), "테스터");

    // Before the game she cannot be caught: a touch on her is not even taken.
    h().seconds(4.0 - (h().time() - lineZero));
    EXPECT_NEAR(woman->getPositionX(), 360, 2.0) << "a second into her crossing and three seconds on";
    auto* early = engine::Touch::create(9, woman->getPosition() + engine::Vec2(0, 150));
    EXPECT_FALSE(layer->onTouchBegan(early, nullptr));
    EXPECT_EQ(woman->getTag(), 0);

    read(layer); // line 1
    h().frames(2);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    read(layer); // game mode
    h().frames(2);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textNameBg->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());

    // A miss changes nothing: she walks on.
    const float before = woman->getPositionX();
    h().tap(engine::Vec2(100, 1200));
    h().frames(3);
    EXPECT_EQ(woman->getTag(), 0);
    EXPECT_NE(woman->getPositionX(), before);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(timesPlayed(kCaughtSound), 0);

    // Caught where she stands, she strolls over at 125 a second, turns to him, stops, and speaks half a second on.
    const engine::Size size = woman->getContentSize();
    h().tap(woman->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    EXPECT_EQ(woman->getTag(), 1);
    EXPECT_EQ(timesPlayed(kCaughtSound), 1);
    const float caughtAt = woman->getPositionX();
    h().frames(1);
    EXPECT_LT(std::fabs(woman->getPositionX() - target()), std::fabs(caughtAt - target())) << "she heads for him";
    auto* again = engine::Touch::create(1, woman->getPosition() + engine::Vec2(0, 150));
    EXPECT_FALSE(layer->onTouchBegan(again, nullptr)) << "once caught, touches on her are not taken";
    EXPECT_EQ(timesPlayed(kCaughtSound), 1);
    const double walk = std::fabs(target() - caughtAt) / 125 - kFrame;
    EXPECT_NEAR(untilLine(layer), walk + 0.5, 2 * kFrame + 1e-6);
    EXPECT_EQ(woman->getPosition(), engine::Vec2(target(), kGround));
    EXPECT_FALSE(woman->isFlippedX()) << "she faces him";
    EXPECT_NEAR(woman->getRotation(), 0.0f, 1e-3);
    EXPECT_EQ(harness::Harness::state(woman).texturePath, "images/game15/game15_girl2.png");
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(plateName(layer), "이쁜언니");
    EXPECT_EQ(layer->textNameBg->getPositionX(), 720 - layer->textNameBg->getContentSize().width - 8);
    h().seconds(1.0);
    EXPECT_NEAR(woman->getRotation(), 0.0f, 1e-3) << "the waddle is over";
    EXPECT_EQ(woman->getPosition(), engine::Vec2(target(), kGround));

    read(layer); // line 3, his
    h().frames(2);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    read(layer); // line 4, hers
    h().frames(2);
    EXPECT_EQ(plateName(layer), "이쁜언니");

    // The shove: she rushes at him (0.8 s), he is knocked aside, she leaves, and 1.75 s on the fade begins.
    waitReadable(layer);
    tapBox(layer);
    const double shove = h().time() - kFrame;
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    h().seconds(0.8 - (h().time() - shove) + kFrame);
    EXPECT_EQ(timesPlayed(kShoveSound), 1);
    EXPECT_NEAR(woman->getPositionX(), womanHalf() + 333, 1e-3);
    h().seconds(0.2);
    EXPECT_NEAR(player->getPositionY(), kGround + 20, 1.0) << "knocked aside in one hop of 20";
    h().seconds(0.3);
    EXPECT_NEAR(player->getPositionX(), 720 + playerHalf - 230 + 40, 1e-3);
    EXPECT_NEAR(player->getPositionY(), kGround, 1e-3);
    while (!director()->isInTransition() && h().time() - shove < 3)
        h().frames(1);
    EXPECT_NEAR(h().time() - shove, 1.75, kFrame + 1e-6);
    EXPECT_NEAR(woman->getPositionX(), 720 + womanHalf(), 1e-3);
    EXPECT_EQ(audio().currentTrack(), "") << "the street's music stops as the fade begins";
    EXPECT_EQ(musicPlays(), 1);
    expectFadeIntoChapter<GameScene16>(16);
}

// Wherever she is caught, she first turns towards the spot in front of him and walks there at 125 a second, then
// faces him. The touch is put in by hand so that her place and facing are exact.
TEST_F(Chapter15, TheWalkOverDependsOnWhereSheWasCaught) {
    struct Row {
        const char* where;
        float offset; // from the spot in front of him
        bool flipped; // as she was caught
        bool flippedOnTheWay;
        double walk;
    };
    const Row rows[] = {
        {"125 right, walking right", 125, false, true, 1.0},   {"125 left, walking left", -125, true, false, 1.0},
        {"exactly there, walking left", 0, true, true, 0.0},   {"right of it on her way back", 300, true, true, 2.4},
        {"left of it, walking right", -50, false, false, 0.4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        GameScene15* layer = start(false);
        ASSERT_NE(layer, nullptr);
        toTheCatch(layer);

        woman->setPosition(target() + row.offset, kGround);
        woman->setFlippedX(row.flipped);
        auto* touch = engine::Touch::create(0, woman->getPosition() + engine::Vec2(0, 150));
        EXPECT_TRUE(layer->onTouchBegan(touch, nullptr));
        EXPECT_EQ(woman->isFlippedX(), row.flippedOnTheWay);
        EXPECT_EQ(woman->getTag(), 1);

        const double from = h().time();
        while (woman->getPositionX() != target() && h().time() - from < 5)
            h().frames(1);
        EXPECT_NEAR(h().time() - from, row.walk, kFrame + 1e-6);
        EXPECT_NEAR(untilLine(layer), 0.5, kFrame + 1e-6);
        EXPECT_FALSE(woman->isFlippedX());
        EXPECT_EQ(woman->getPosition(), engine::Vec2(target(), kGround));
        EXPECT_EQ(plateName(layer), "이쁜언니");
    }
}

// Chapter 14's music carries on down the street; only a start with nothing playing brings the street's own.
TEST_F(Chapter15, StreetMusicStartsOnlyWhenNothingPlays) {
    const struct {
        bool playing;
        const char* track;
        int plays;
    } rows[] = {{true, kCafeMusic, 0}, {false, kStreetMusic, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.playing);
        TQUtils::stopBackgroundMusic();
        start(row.playing);
        EXPECT_EQ(audio().currentTrack(), row.track);
        EXPECT_TRUE(audio().isMusicLooping());
        EXPECT_EQ(musicPlays(), row.plays);
    }
}

} // namespace
