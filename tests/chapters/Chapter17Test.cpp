// Chapter 17 in front of the TV: the walk in, the switch, the two reports on their clocks with the eye that drifts
// a little further left after each fright, the fork on the third wish (no: his regret and chapter 18; yes: the
// vanishing report, the anchor and the player vanishing and the friend in the empty room), and the long ending
// with its two windows for the main button.

#include "GameFixture.h"
#include "chapters/GameScene17.h"
#include "chapters/GameScene18.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "scenes/MainScene.h"
#include "toolkit/TQUtils.h"

#include "ChapterFinders.h"
#include <optional>

using namespace game_test;

namespace {

using game_test::sprite;

const double kSlack = kFrame + 1e-6;
// The flicker of a vanishing moves in steps of 0.06 s and 0.12 s, between frames; the clock lets each of them end
// on a frame, so what follows a vanishing may come up to three frames late.
const double kVanishSlack = 3 * kFrame + 1e-6;
const char* const kNickName = "테스터";
const char* const kNewsMusic = "sounds/sound_bgm_game17.mp3";
const char* const kEndMusic = "sounds/sound_bgm_game17_end.mp3";
const char* const kClick = "sounds/sound_btn_click.mp3";
const float kEyeX = 84;

class Chapter17 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does (a plain replace), with the third wish as stored, if at all.
    GameScene17* start(std::optional<bool> thanos) {
        environment()->nickName = kNickName;
        if (thanos)
            store()->setBoolForKey("UDKey_GAME_THANOS", *thanos);
        store()->setIntegerForKey("UDKey_GAME_STAGE", 16);
        TQUtils::stopBackgroundMusic();
        h().run(GameScene17::createScene());
        auto* layer = dynamic_cast<GameScene17*>(h().find({17}));
        if (layer) {
            player = sprite(layer, "images/game17/game17_player.png");
            eye = sprite(layer, "images/game17/game17_player_eye.png");
            anchor = sprite(layer, "images/game17/game17_girl.png");
            foreigner = sprite(layer, "images/game17/game17_foreigner.png");
            newsScreen = dynamic_cast<engine::LayerColor*>(newsScreenOf(layer));
        }
        return layer;
    }

    // The footage window: the one colour layer of the chapter that is not the ending's.
    static engine::Node* newsScreenOf(GameScene17* layer) {
        for (engine::Node* child : layer->getChildren())
            if (dynamic_cast<engine::LayerColor*>(child) && child != layer->getEndingLayer())
                return child;
        return nullptr;
    }

    // Steps until a line starts typing (at most limit seconds); the time it took from `from`.
    double untilLine(TQGameLayer* layer, double from, double limit = 30) {
        while (!layer->isTextShowing && h().time() - from < limit)
            h().frames(1);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }
    // Reads on and measures how long the chapter takes to start its next line.
    double secondsToNextLine(TQGameLayer* layer) {
        const double tapped = read(layer);
        return untilLine(layer, tapped);
    }
    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        h().tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    std::string plateName(TQGameLayer* layer) {
        auto* label = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        return label ? label->getString() : "";
    }
    static std::string labelText(GameScene17* layer, int tag) {
        auto* label = dynamic_cast<engine::Label*>(layer->getEndingLayer()->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }

    // From the entrance to the tap on the TV and the anchor's greeting 8.5 s later, with or without a tap on the
    // finished line meanwhile.
    void switchOn(GameScene17* layer, bool tapMeanwhile = true) {
        EXPECT_NEAR(untilLine(layer, h().time()), 3.1, kSlack) << "walk in, then line 0";
        waitReadable(layer);
        tapNode(layer->getTvButton());
        EXPECT_EQ(layer->getTextIndex(), 1) << "the TV cannot be switched on before he thinks of it";
        EXPECT_EQ(audio().currentTrack(), "");
        read(layer);
        h().frames(1);
        EXPECT_EQ(layer->getTextIndex(), 1);
        EXPECT_TRUE(layer->gameModeLabel->isVisible());
        EXPECT_TRUE(layer->getTvButton()->isEnabled());

        tapNode(layer->getTvButton());
        const double switched = h().time() - kFrame;
        EXPECT_EQ(layer->getTextIndex(), 2);
        EXPECT_FALSE(layer->gameModeLabel->isVisible());
        EXPECT_FALSE(layer->getTvButton()->isEnabled());
        EXPECT_EQ(audio().currentTrack(), "sounds/sound_news_start.mp3");
        EXPECT_FALSE(audio().isMusicLooping()) << "the news jingle plays once";
        tapNode(layer->getTvButton());
        EXPECT_EQ(layer->getTextIndex(), 2) << "the switch works once";

        // A tap on the finished line only hides the box: the greeting keeps the TV's own clock.
        if (tapMeanwhile) {
            read(layer);
            EXPECT_FALSE(layer->textLabel->isVisible());
        }
        h().seconds(8.4 - (h().time() - switched));
        EXPECT_FALSE(layer->isTextShowing) << "line 1 has long been typed and the greeting is not due yet";
        EXPECT_NEAR(untilLine(layer, switched), 8.5, kSlack);
        EXPECT_EQ(layer->getTextIndex(), 3);
        EXPECT_EQ(plateName(layer), "KBC 앵커");
    }

    // From the greeting to the fork: the two reports, each moment timed from the tap that starts it.
    void watchTheFirstTwoReports(GameScene17* layer) {
        const struct {
            int index;
            double seconds; // 0: the next line starts with the tap
        } rows[] = {{3, 0}, {4, 1.0}, {5, 0},     {6, 8.7}, {7, 0.85}, {8, 1.0},
                    {9, 0}, {10, 0},  {11, 10.9}, {12, 0},  {13, 0.85}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.index);
            ASSERT_EQ(layer->getTextIndex(), row.index);
            EXPECT_NEAR(secondsToNextLine(layer), row.seconds, kSlack);
            if (row.index == 4) {
                EXPECT_EQ(audio().currentTrack(), kNewsMusic);
                EXPECT_TRUE(audio().isMusicLooping());
                EXPECT_EQ(sprite(layer, "images/game17/game17_news1_1.png")->getPosition(), engine::Vec2(473, 796));
            }
            if (row.index == 7 || row.index == 13) {
                EXPECT_FALSE(newsScreen->isVisible()) << "the footage is over";
                // Each fright leaves his eye 1 further to the left.
                EXPECT_NEAR(eye->getPositionX(), kEyeX - (row.index == 7 ? 1 : 2), 1e-3);
            }
        }
        EXPECT_EQ(layer->getTextIndex(), 14);
    }

    engine::Sprite* player = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* anchor = nullptr;
    engine::Sprite* foreigner = nullptr;
    engine::LayerColor* newsScreen = nullptr;
};

TEST_F(Chapter17, NoStoredYesLeavesHimWithHisRegretAndLeadsIntoChapterEighteen) {
    const struct {
        const char* name;
        std::optional<bool> thanos;
    } rows[] = {{"nothing stored", std::nullopt}, {"no", false}}; // in this order: the store starts empty
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameScene17* layer = start(row.thanos);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(player && eye && anchor && foreigner && newsScreen);
        EXPECT_EQ(environment()->getCurSceneScreen(), 17);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 17);
        EXPECT_EQ(audio().currentTrack(), "") << "the room is quiet until the TV comes on";
        switchOn(layer);
        watchTheFirstTwoReports(layer);

        // His regret comes at once, on his own plate, and the last tap leaves for the plane.
        read(layer);
        EXPECT_TRUE(layer->isTextShowing);
        EXPECT_EQ(layer->getTextIndex(), 21);
        EXPECT_EQ(plateName(layer), kNickName);
        EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
        read(layer);
        EXPECT_EQ(audio().currentTrack(), "") << "the news music stops as the fade begins";
        EXPECT_EQ(player->getOpacity(), 255) << "nobody vanished";
        EXPECT_EQ(anchor->getOpacity(), 255);
        EXPECT_GT(foreigner->getPositionX(), 720) << "the friend never came";
        EXPECT_FALSE(sprite(layer, "images/game17/game17_news3_1.png")->isVisible());
        expectFadeIntoChapter<GameScene18>(18);
    }
}

// The yes path to the moment the ending starts, with the last report, the two vanishings and the friend.
TEST_F(Chapter17, YesBringsTheVanishingNewsAndEmptiesTheRoom) {
    GameScene17* layer = start(true);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(player && eye && anchor && foreigner && newsScreen);
    switchOn(layer);
    watchTheFirstTwoReports(layer);

    engine::Sprite* reporter = sprite(layer, "images/game17/game17_news3_anchor.png");
    engine::Sprite* girl = sprite(layer, "images/game17/game17_news3_girl.png");
    engine::Sprite* passerBy1 = sprite(layer, "images/game17/game17_news3_man1.png");
    engine::Sprite* passerBy2 = sprite(layer, "images/game17/game17_news3_man2.png");
    ASSERT_TRUE(reporter && girl && passerBy1 && passerBy2);

    EXPECT_NEAR(secondsToNextLine(layer), 1.0, kSlack) << "the urgent caption slides in";
    EXPECT_FALSE(sprite(layer, "images/game17/game17_news2_1.png")->isVisible());
    EXPECT_NEAR(secondsToNextLine(layer), 0, kSlack);

    // The report: the box is deaf throughout, and nobody is left in the street when the studio comes back.
    const double report = read(layer);
    h().seconds(10.0);
    tapBox(layer);
    EXPECT_FALSE(layer->isTextShowing);
    EXPECT_EQ(layer->getTextIndex(), 16);
    EXPECT_NEAR(untilLine(layer, report), 19.88, kVanishSlack);
    EXPECT_EQ(layer->getTextIndex(), 17);
    for (engine::Sprite* figure : {passerBy1, passerBy2, girl, reporter})
        EXPECT_EQ(figure->getOpacity(), 0);
    EXPECT_FALSE(newsScreen->isVisible());

    EXPECT_NEAR(secondsToNextLine(layer), 2.54, kVanishSlack) << "the anchor flickers and fades";
    EXPECT_EQ(anchor->getOpacity(), 0);
    EXPECT_EQ(plateName(layer), kNickName);

    EXPECT_NEAR(secondsToNextLine(layer), 3.04, kVanishSlack) << "then he does";
    EXPECT_EQ(player->getOpacity(), 0);
    EXPECT_EQ(eye->getDisplayedOpacity(), 0) << "his eye goes with him";
    EXPECT_TRUE(player->isVisible()) << "the flicker leaves him shown, only transparent";
    EXPECT_EQ(layer->getTextIndex(), 19);
    EXPECT_NE(layer->curText.find(kNickName), std::string::npos) << "the friend calls him by name";
    EXPECT_EQ(plateName(layer), "외국인 브로");
    EXPECT_EQ(layer->speakerSprite, nullptr) << "he greets the room while still walking in";
    h().seconds(2.0);
    EXPECT_NEAR(foreigner->getPositionX(), 720 - foreigner->getContentSize().width / 2, 1e-3);
    EXPECT_NEAR(foreigner->getRotation(), 0, 1e-3);

    read(layer);
    EXPECT_EQ(layer->speakerSprite, foreigner);
    EXPECT_EQ(layer->getTextIndex(), 20);
    EXPECT_EQ(audio().currentTrack(), kNewsMusic) << "the news music plays on into the ending";
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 17);
}

// The long ending. Each row plays it from the last line and presses the main button at the given seconds after the
// tap that starts it; only the last press of a row finds the button answering, and it leaves.
TEST_F(Chapter17, TheEndingOffersTheWayOutTwice) {
    const struct {
        const char* name;
        std::vector<double> presses;
    } rows[] = {
        {"before the offer, then at its start", {8.9, 9.1}},
        {"as the countdown ends", {14.9}},
        {"in the dark, then when the devil has come", {15.1, 29.9, 30.6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameScene17* layer = start(true);
        ASSERT_NE(layer, nullptr);
        switchOn(layer);
        watchTheFirstTwoReports(layer);
        for (int line = 14; line < 20; ++line)
            read(layer);
        waitReadable(layer);
        ASSERT_EQ(layer->getTextIndex(), 20);

        audio().clearHistory();
        const double began = read(layer);
        EXPECT_EQ(environment()->getCurSceneScreen(), 20);
        EXPECT_FALSE(layer->textLabel->isVisible());
        h().seconds(1.0);
        h().key(6);
        h().frames(1);
        EXPECT_EQ(h().find({17}), layer) << "the back key does nothing now";
        EXPECT_EQ(audio().currentTrack(), kNewsMusic);
        h().seconds(2.0 - (h().time() - began) + kFrame);
        EXPECT_EQ(audio().currentTrack(), "") << "the music stops as the dark comes";

        auto at = [&](double t) { h().seconds(t - (h().time() - began)); };
        const struct {
            double t;
            const char* countdown;
        } samples[] = {{10.9, "5"}, {11.1, "4"}, {14.1, "1"}};
        for (size_t i = 0; i < row.presses.size(); ++i) {
            const double press = row.presses[i];
            for (const auto& sample : samples)
                if (sample.t < press && sample.t > h().time() - began) {
                    at(sample.t);
                    EXPECT_EQ(labelText(layer, 1), sample.countdown) << "at " << sample.t;
                }
            at(press - kFrame);
            const int clicks = timesPlayed(kClick);
            h().tap(engine::Vec2(360, 350));
            const bool last = i + 1 == row.presses.size();
            SCOPED_TRACE(press);
            if (!last) {
                EXPECT_EQ(timesPlayed(kClick), clicks) << "the button does not answer now";
                EXPECT_FALSE(director()->isInTransition());
                EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 17);
                continue;
            }
            EXPECT_EQ(timesPlayed(kClick), clicks + 1);
            EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 1);
            EXPECT_TRUE(director()->isInTransition());
            EXPECT_NE(audio().currentTrack(), kEndMusic) << "the chapter's music ends with the press";
            EXPECT_NE(audio().currentTrack(), kNewsMusic);
        }
        if (row.presses.back() > 26.85) {
            bool endMusic = false;
            for (const std::string& event : audio().events())
                endMusic = endMusic || event.find(kEndMusic) != std::string::npos;
            EXPECT_TRUE(endMusic) << "the devil's music played before the press";
            EXPECT_EQ(labelText(layer, 0), "드디어 이루어졌다....");
        } else {
            EXPECT_EQ(labelText(layer, 0), "To Be Continued...");
        }
        expectFadeInto<MainScene>(SCENE_SCREEN_MAIN, MAIN_LAYER_TAG, 1);
        TQUtils::stopBackgroundMusic();
    }
}

// The dark between the two windows, read from one run: the countdown's end, the voice in the dark and the devil.
TEST_F(Chapter17, TheHiddenSceneComesOnItsClock) {
    GameScene17* layer = start(true);
    ASSERT_NE(layer, nullptr);
    switchOn(layer, false);
    watchTheFirstTwoReports(layer);
    for (int line = 14; line < 20; ++line)
        read(layer);
    waitReadable(layer);
    const double began = read(layer);
    auto at = [&](double t) { h().seconds(t - (h().time() - began)); };

    engine::MenuItemImage* button = layer->getMainButton();
    at(8.9);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(labelText(layer, 0), TQUtils::replaceAll("그 후로 %s를 본 사람은 아무도 없었다...", "%s", kNickName));
    at(15.1);
    EXPECT_EQ(labelText(layer, 1), "0");
    EXPECT_FALSE(button->isEnabled());
    at(16.1);
    EXPECT_EQ(labelText(layer, 0), "( 뭐지..왜이렇게 깜깜한거야.. )");
    at(21.1);
    EXPECT_EQ(labelText(layer, 0), "무서워요... 살려주세요...");
    at(26.8);
    EXPECT_EQ(audio().currentTrack(), "");
    at(26.9);
    EXPECT_EQ(audio().currentTrack(), kEndMusic);
    EXPECT_TRUE(audio().isMusicLooping());
    engine::Sprite* devil = sprite(layer, "images/game17/game17_devil.png");
    engine::Sprite* skull = sprite(layer, "images/game17/game17_skull.png");
    ASSERT_TRUE(devil && skull);
    auto* message = dynamic_cast<engine::Label*>(layer->getEndingLayer()->getChildByTag(0));
    EXPECT_FLOAT_EQ(message->getPositionY(), 640 + 65 + devil->getContentSize().height / 2 + 70);
    at(30.4);
    EXPECT_FALSE(button->isEnabled());
    at(32.4);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(skull->getOpacity(), 0) << "the skull waits two seconds after the button returns";
    at(33.3);
    EXPECT_EQ(skull->getOpacity(), 255);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 17) << "nothing is stored until the press";
}

} // namespace
