// Chapter 2, the race to the gate: six stretches walked in time lead into chapter 3 with the music stopped; a
// race lost to the clock restarts the chapter with the music playing on; the girl chats only while she may.

#include "GameFixture.h"
#include "chapters/GameScene2.h"
#include "chapters/GameScene3.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace game_test;

namespace {

const char* const kPlayer1 = "images/game2/game2_player1.png";
const char* const kPlayer2 = "images/game2/game2_player2.png";

// Where the player's bottom-left corner stands after each stretch, and how long he is out of play for it.
const engine::Vec2 kStretchEnds[] = {{506, 624}, {473, 523}, {375, 451}, {189, 506}, {201, 622}, {201, 689}};
const double kOutOfPlay[] = {1.4, 1.4, 1.4, 1.4, 1.9};

class Chapter2 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so it enters at once.
    GameScene2* start() {
        environment()->nickName = "테스터";
        h().run(GameScene2::createScene());
        entered = h().time();
        return dynamic_cast<GameScene2*>(h().find({2}));
    }
    double since() { return h().time() - entered; }
    void until(double t) {
        while (since() < t - 1e-9)
            h().frames(1);
    }
    // Steps until a line starts typing (at most 30 s); the time since the chapter entered.
    double untilLineStarts(TQGameLayer* layer) {
        waitForLine(layer, 30);
        return since();
    }

    static engine::Vec2 bottomLeft(engine::Node* item) {
        return item->getPosition() - engine::Vec2(item->getContentSize().width / 2, 0);
    }
    // Taps the lower half of an item, where nothing else overlaps it.
    void tapItem(engine::Node* item) {
        const engine::Size size = item->getContentSize();
        h().tap(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 4)));
    }
    // Taps the player 0.1 s after he takes taps again (a tap lasts two frames), the first time at firstTap, until
    // the sixth stretch or the end of the race (lastTap: the sixth tap, or the moment the race was lost). Records
    // how long each stretch kept him out of play and where it left him.
    void race(GameScene2* layer, double firstTap) {
        until(firstTap - 2 * kFrame);
        tapItem(layer->playerBtn);
        while (layer->stepCount < 6 && layer->playerBtn->isVisible()) {
            const double tapped = since();
            while (!layer->playerBtn->isEnabled() && layer->playerBtn->isVisible())
                h().frames(1);
            if (!layer->playerBtn->isVisible())
                break;
            outOfPlay.push_back(since() - tapped);
            arrivals.push_back(bottomLeft(layer->playerBtn));
            h().seconds(0.1 - 2 * kFrame);
            tapItem(layer->playerBtn);
        }
        lastTap = since();
    }
    // The plain picture that stands in for the player item once the race is decided.
    static engine::Sprite* standIn(GameScene2* layer) {
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && harness::Harness::state(sprite).texturePath == kPlayer1)
                return sprite;
        }
        return nullptr;
    }
    int musicPlays() {
        const auto events = audio().events();
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [](const std::string& event) { return event.rfind("music play", 0) == 0; }));
    }

    double entered = 0;
    double lastTap = 0;
    std::vector<double> outOfPlay;
    std::vector<engine::Vec2> arrivals;
};

TEST_F(Chapter2, SixStretchesInTimeLeadIntoChapterThree) {
    GameScene2* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 2);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 2);
    EXPECT_EQ(audio().currentTrack(), "sounds/sound_people.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드\n(캐릭터를 터치 하시오)");
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_EQ(bottomLeft(layer->playerBtn), engine::Vec2(534, 730));
    EXPECT_EQ(bottomLeft(layer->girlBtn), engine::Vec2(9, 661));
    EXPECT_FLOAT_EQ(layer->girlTalk->getScaleX(), 0.0f);
    EXPECT_EQ(layer->line1->getOpacity(), 255);
    EXPECT_EQ(layer->line2->getOpacity(), 0);

    // A tap halfway through the first stretch finds him out of play: it neither counts nor turns him back.
    until(0.1 - 2 * kFrame);
    tapItem(layer->playerBtn);
    ASSERT_EQ(layer->stepCount, 1);
    float leanLeft = 0, leanRight = 0;
    bool tappedMidWalk = false;
    while (!layer->playerBtn->isEnabled()) {
        h().frames(1);
        leanLeft = std::min(leanLeft, layer->playerBtn->getRotation());
        leanRight = std::max(leanRight, layer->playerBtn->getRotation());
        if (!tappedMidWalk && since() >= 0.8) {
            tapItem(layer->playerBtn);
            tappedMidWalk = true;
            EXPECT_EQ(layer->stepCount, 1);
        }
    }
    EXPECT_NEAR(since(), 1.5, 2 * kFrame);
    EXPECT_NEAR(bottomLeft(layer->playerBtn).distance(kStretchEnds[0]), 0, 1e-3);
    EXPECT_NEAR(leanLeft, -2.0f, 1e-3) << "he waddles";
    EXPECT_NEAR(leanRight, 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(layer->playerBtn->getRotation(), 0.0f) << "and stands upright at the end of a stretch";

    race(layer, since() + 0.1);
    ASSERT_EQ(layer->stepCount, 6);
    ASSERT_EQ(outOfPlay.size(), 4u) << "stretches 2 to 5 end in play again";
    for (size_t i = 0; i < outOfPlay.size(); ++i)
        EXPECT_NEAR(outOfPlay[i], kOutOfPlay[i + 1], 2 * kFrame) << "stretch " << i + 2;
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_NEAR(arrivals[i].distance(kStretchEnds[i + 1]), 0, 1e-3) << "stretch " << i + 2;
    EXPECT_NEAR(lastTap, 8.1, 0.1);
    EXPECT_EQ(layer->seconds, 8);
    EXPECT_EQ(harness::Harness::state(layer->playerBtn->getNormalImage()).texturePath, kPlayer2);
    EXPECT_EQ(layer->line1->getOpacity(), 0);
    EXPECT_EQ(layer->line2->getOpacity(), 255);

    // He arrives 1.4 s after the sixth tap and speaks half a second later, as a plain upright picture.
    EXPECT_NEAR(untilLineStarts(layer), lastTap + 1.9, 2 * kFrame);
    EXPECT_TRUE(layer->won);
    EXPECT_EQ(layer->seconds, 8) << "the clock stopped at the sixth tap";
    EXPECT_FALSE(layer->playerBtn->isVisible());
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    engine::Sprite* player = standIn(layer);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(bottomLeft(player).distance(kStretchEnds[5]), 0, 1e-3);
    EXPECT_FLOAT_EQ(player->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(layer->textNameBg->getPositionX(), 8);
    EXPECT_EQ(dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0))->getString(), "테스터");

    read(layer);
    EXPECT_FALSE(TQUtils::isBackgroundMusicPlaying()) << "the murmur stops before the fade";
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_FALSE(layer->girlBtn->isEnabled());
    expectFadeIntoChapter<GameScene3>(3);
}

// The race is won by the sixth tap, not by the arrival, and lost when the 20th second comes before that tap,
// wherever the player is then. Both results are his, on the left plate, each with its own line.
TEST_F(Chapter2, TheClockRacesTheSixthTap) {
    struct Row {
        const char* name;
        double firstTap;
        bool won;
        int steps;
    };
    const Row rows[] = {
        {"the 20th second passes during the last stretch", 11.2, true, 6},
        {"the 20th second comes during the fifth stretch", 12.6, false, 5},
    };
    std::string wonLine, lostLine;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameScene2* layer = start();
        ASSERT_NE(layer, nullptr);
        race(layer, row.firstTap);
        EXPECT_EQ(layer->stepCount, row.steps);
        if (row.won) {
            EXPECT_LT(lastTap, 20.0);
            EXPECT_GT(lastTap + 1.4, 20.0);
        }
        EXPECT_NEAR(untilLineStarts(layer), row.won ? lastTap + 1.9 : 20.5, 2 * kFrame);
        EXPECT_EQ(layer->won, row.won);
        EXPECT_EQ(layer->seconds, row.won ? static_cast<int>(std::floor(lastTap)) : 20);
        h().seconds(2.0);
        EXPECT_EQ(layer->seconds, row.won ? static_cast<int>(std::floor(lastTap)) : 20) << "the clock stays stopped";
        EXPECT_FLOAT_EQ(layer->textNameBg->getPositionX(), 8);
        EXPECT_EQ(layer->girlBtn->isEnabled(), row.won);
        (row.won ? wonLine : lostLine) = layer->curText;
    }
    EXPECT_FALSE(wonLine.empty());
    EXPECT_FALSE(lostLine.empty());
    EXPECT_NE(wonLine, lostLine);
}

TEST_F(Chapter2, ALostRaceStartsOverWithTheMusicPlayingOn) {
    GameScene2* layer = start();
    ASSERT_NE(layer, nullptr);
    // The first stretch is under way when time runs out: he stops short and stands upright where he is.
    race(layer, 19.0);
    EXPECT_EQ(layer->stepCount, 1);
    EXPECT_FALSE(layer->playerBtn->isVisible());
    EXPECT_FALSE(layer->girlBtn->isEnabled());
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_NEAR(lastTap, 20.0, 2 * kFrame);
    const engine::Vec2 stoppedAt = bottomLeft(layer->playerBtn);
    EXPECT_LT(stoppedAt.x, 534 - 1);
    EXPECT_GT(stoppedAt.x, kStretchEnds[0].x + 1);
    EXPECT_LT(stoppedAt.y, 730 - 1);
    EXPECT_GT(stoppedAt.y, kStretchEnds[0].y + 1);
    h().seconds(1.0);
    EXPECT_EQ(bottomLeft(layer->playerBtn), stoppedAt) << "the stretch's move was dropped";
    engine::Sprite* player = standIn(layer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(bottomLeft(player), stoppedAt);
    EXPECT_FLOAT_EQ(player->getRotation(), 0.0f);
    EXPECT_TRUE(layer->isTextShowing);

    // A tap on the stopped player does nothing.
    tapItem(player);
    EXPECT_EQ(layer->stepCount, 1);

    read(layer);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(environment()->getCurSceneScreen(), 2);
    EXPECT_EQ(audio().currentTrack(), "sounds/sound_people.mp3");
    h().seconds(2.0 + kFrame);
    ASSERT_FALSE(director()->isInTransition());
    auto* again = dynamic_cast<GameScene2*>(h().find({2}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->stepCount, 0);
    EXPECT_FALSE(again->won);
    EXPECT_TRUE(again->playerBtn->isVisible());
    EXPECT_TRUE(again->playerBtn->isEnabled());
    EXPECT_TRUE(again->gameModeLabel->isVisible());
    EXPECT_EQ(again->seconds, 2) << "the fade into the new race counts against it";
    EXPECT_EQ(audio().currentTrack(), "sounds/sound_people.mp3");
    EXPECT_EQ(musicPlays(), 1) << "the murmur is never restarted";
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 2);

    // So the new race is lost 18 s after the fade ends.
    h().seconds(18.0 - 3 * kFrame);
    EXPECT_TRUE(again->playerBtn->isVisible());
    h().seconds(3 * kFrame);
    EXPECT_FALSE(again->playerBtn->isVisible());
}

// Her bubble and bounce are free while the race runs and after a win, and have no part in the race; after a loss
// she no longer answers.
TEST_F(Chapter2, TheGirlChatsUnlessTheRaceIsLost) {
    struct Row {
        const char* name;
        std::function<void(GameScene2*)> before;
        bool chats;
    };
    const Row rows[] = {
        {"during the race", [this](GameScene2*) { until(1.0); }, true},
        {"after a win",
         [this](GameScene2* layer) {
             race(layer, 0.1);
             untilLineStarts(layer);
         },
         true},
        {"after a loss", [this](GameScene2*) { until(20.1); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameScene2* layer = start();
        ASSERT_NE(layer, nullptr);
        row.before(layer);
        const int steps = layer->stepCount;
        const engine::Vec2 playerAt = layer->playerBtn->getPosition();
        audio().clearHistory();

        tapItem(layer->girlBtn);
        float tallest = 1.0f;
        for (int frame = 0; frame < 60 * 2; ++frame) {
            h().frames(1);
            tallest = std::max(tallest, layer->girlBtn->getScaleY());
        }
        const auto effects = audio().playedEffects();
        const bool clicked = std::any_of(effects.begin(), effects.end(), [](const auto& effect) {
            return effect.asset == "sounds/sound_tree_attack.mp3";
        });
        EXPECT_EQ(clicked, row.chats);
        EXPECT_FLOAT_EQ(layer->girlTalk->getScaleX(), row.chats ? 1.0f : 0.0f);
        EXPECT_NEAR(tallest, row.chats ? 1.05f : 1.0f, 1e-3);
        EXPECT_FLOAT_EQ(layer->girlBtn->getScaleY(), 1.0f);
        EXPECT_EQ(layer->stepCount, steps);
        EXPECT_EQ(layer->playerBtn->getPosition(), playerAt);
    }
}

TEST_F(Chapter2, TheWarningCrossesTheBoardEverySevenSeconds) {
    GameScene2* layer = start();
    ASSERT_NE(layer, nullptr);
    engine::Label* text = nullptr;
    float boardWidth = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (harness::Harness::state(child).texturePath == "images/game2/game2_elec_bg.png" &&
            !child->getChildren().empty()) {
            text = dynamic_cast<engine::Label*>(child->getChildren().at(0));
            boardWidth = child->getContentSize().width;
            EXPECT_FLOAT_EQ(child->getPositionY() + child->getContentSize().height * (1 - child->getAnchorPoint().y),
                            1280.0f);
        }
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "*20초뒤 게이트가 닫힙니다*");
    const float width = text->getContentSize().width;
    const float y = text->getPositionY();
    EXPECT_NEAR(text->getPositionX(), boardWidth, (boardWidth + width) / 7 * kFrame * 2);

    h().seconds(3.5 - (h().time() - entered));
    EXPECT_NEAR(text->getPositionX(), boardWidth - (boardWidth + width) / 2, (boardWidth + width) / 7 * kFrame * 2);
    h().seconds(3.5 - 2 * kFrame);
    EXPECT_LT(text->getPositionX(), -width + (boardWidth + width) / 7 * kFrame * 3) << "fully past the left edge";
    h().seconds(3 * kFrame);
    EXPECT_GT(text->getPositionX(), boardWidth - (boardWidth + width) / 7 * kFrame * 3) << "back at the right edge";
    EXPECT_FLOAT_EQ(text->getPositionY(), y);
}

} // namespace
