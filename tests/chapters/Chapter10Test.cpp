// Chapter 10, the landing: the spinning flight in from the upper right, the hop, the three lines, the dash off
// the left edge and the fade into chapter 11 with the chapter's music still playing.

#include "ChapterFinders.h"
#include "GameFixture.h"
#include "chapters/GameScene10.h"
#include "chapters/GameScene11.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <cmath>
#include <string>
#include <vector>

using namespace game_test;

namespace {

const char* const kMusic = "sounds/sound_bgm_game10.mp3";
const char* const kPlayerImage = "images/game10/game10_player.png";

class Chapter10 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so it enters and its entrance finishes at
    // once.
    GameScene10* start(int storedStage = 9) {
        environment()->nickName = "테스터";
        store()->setIntegerForKey("UDKey_GAME_STAGE", storedStage);
        h().run(GameScene10::createScene());
        return dynamic_cast<GameScene10*>(h().find({10}));
    }

    // Steps until a line starts typing; the time it took, from one frame after the tap that asked for it when
    // there was one (its touch goes down in the first frame and is delivered in the second).
    double untilLine(TQGameLayer* layer, bool afterTap) {
        const double from = h().time() + (afterTap ? kFrame : 0);
        waitForLine(layer, 15);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }
};

TEST_F(Chapter10, LandsSpeaksAndDashesOffIntoChapterEleven) {
    GameScene10* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 10);
    engine::Sprite* hero = sprite(layer, kPlayerImage);
    ASSERT_NE(hero, nullptr);
    const float w = hero->getContentSize().width;
    const float tall = hero->getContentSize().height;
    EXPECT_EQ(hero->getPosition(), engine::Vec2(720 + w / 2, tall + 730)) << "small and high beyond the right edge";
    EXPECT_FLOAT_EQ(hero->getScale(), 0.3f);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // Half a second's wait, then halfway through the flight half turned and half grown.
    h().seconds(0.5 + 0.75);
    EXPECT_NEAR(hero->getRotation(), -180.0f, 5.0f) << "the turn goes anticlockwise";
    EXPECT_NEAR(hero->getScale(), 0.65f, 0.01f);
    EXPECT_NEAR(hero->getPositionX(), (720 + w / 2 + 400 + w / 2) / 2, 4.0f);

    // The rest of the flight, then the hop's sound; half a second of hop.
    h().seconds(0.75 - 2 * kFrame);
    EXPECT_EQ(timesPlayed("sounds/sound_jump.wav"), 0);
    h().seconds(2 * kFrame);
    EXPECT_EQ(timesPlayed("sounds/sound_jump.wav"), 1);
    EXPECT_NEAR(hero->getPositionX(), 400 + w / 2, 1e-3);
    EXPECT_FLOAT_EQ(hero->getScale(), 1.0f);
    EXPECT_NEAR(std::fmod(hero->getRotation(), 360.0f), 0.0f, 1e-3) << "one whole turn: he lands upright";
    h().seconds(0.25);
    EXPECT_NEAR(hero->getPositionY(), 376 + tall / 2 + 30, 1.0) << "the top of the hop";
    EXPECT_NEAR(untilLine(layer, false), 0.25, kFrame + 1e-6) << "line 0 comes 2.5 s after the entrance";

    // On his feet now: the same lower left corner, held by the middle of his soles.
    EXPECT_EQ(hero->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_NEAR(hero->getPositionX() - w / 2, 400, 1e-3);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 376);
    EXPECT_TRUE(layer->textNameBg->isVisible());
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    auto* name = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "테스터");

    std::vector<std::string> lines{layer->curText};
    for (int line = 1; line <= 2; ++line) {
        read(layer);
        h().frames(1);
        ASSERT_TRUE(layer->isTextShowing) << "line " << line;
        EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
        EXPECT_NE(layer->curText, lines.back());
        lines.push_back(layer->curText);
    }

    // The last tap: the box goes and he runs at the height he stands, tilting as he goes.
    read(layer);
    const std::size_t eventsBefore = audio().events().size();
    h().frames(1);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textNameBg->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_FALSE(director()->isInTransition());
    h().seconds(0.5);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 376);
    EXPECT_LT(hero->getPositionX(), 400 + w / 2);
    tapBox(layer);
    EXPECT_FALSE(layer->isTextShowing) << "the box stays off during the dash";

    for (int frame = 0; frame < 90 && !director()->isInTransition(); ++frame)
        h().frames(1);
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_NEAR(hero->getPositionX(), -w / 2 - 30, 1e-3) << "30 beyond the left edge before the fade";
    EXPECT_FLOAT_EQ(hero->getPositionY(), 376);
    EXPECT_EQ(environment()->getCurSceneScreen(), 11);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 11);
    h().seconds(0.3);
    EXPECT_NEAR(hero->getRotation(), 2.0f, 1e-3) << "he leaves leaning, never turned back upright";

    h().seconds(2.0 - 0.3 - 3 * kFrame);
    EXPECT_TRUE(director()->isInTransition()) << "the fade lasts 2 s";
    EXPECT_EQ(audio().currentTrack(), kMusic);
    h().seconds(4 * kFrame);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_NE(dynamic_cast<GameScene11*>(h().find({11})), nullptr);
    const std::vector<std::string> events = audio().events();
    for (std::size_t i = eventsBefore; i < events.size(); ++i)
        EXPECT_NE(events[i], "music stop") << "chapter 11 takes the music over; this chapter never stops it";
    EXPECT_EQ(timesPlayed("sounds/sound_jump.wav"), 1);
}

// Whatever played before and however far the saved game had gone, the chapter plays its own track and never
// lowers the saved chapter.
TEST_F(Chapter10, PlaysItsOwnTrackOnEntering) {
    struct Row {
        const char* playing;
        int storedStage;
        int stageAfter;
    };
    const Row rows[] = {
        {"", 9, 10},
        {"sounds/sound_bgm_game9_doodle.mp3", 9, 10},
        {"sounds/sound_bgm_game10.mp3", 14, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.playing);
        TQUtils::stopBackgroundMusic();
        if (*row.playing)
            TQUtils::playBackgroundMusic(row.playing, true);
        audio().clearHistory();
        start(row.storedStage);
        EXPECT_EQ(audio().currentTrack(), kMusic);
        EXPECT_TRUE(audio().isMusicLooping());
        int plays = 0;
        for (const std::string& event : audio().events())
            plays += event.rfind("music play", 0) == 0 ? 1 : 0;
        EXPECT_EQ(plays, 1);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), row.stageAfter);
    }
}

} // namespace
