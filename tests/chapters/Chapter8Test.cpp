// Chapter 8 down the Paris street: the walk in, the tree that spins away, the scroll to the bench, the man who
// vanishes whichever item is tapped, the choice that loops on running away, the man's return and the fade into
// chapter 9 with the music stopped.

#include "GameFixture.h"
#include "chapters/GameScene8.h"
#include "chapters/GameScene9.h"
#include "engine/Label.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include "ChapterFinders.h"
#include <functional>
#include <map>
#include <set>

using namespace game_test;

namespace {

using game_test::item;
using game_test::sprite;

const char* const kStreetMusic = "sounds/sound_bgm_game7.mp3";

class Chapter8 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so it enters and its entrance finishes at
    // once. With chapter 7's music still playing when asked, as after chapter 7's fade.
    GameScene8* start(bool streetMusicPlaying) {
        environment()->nickName = "테스터";
        if (streetMusicPlaying)
            TQUtils::playBackgroundMusic(kStreetMusic, true);
        h().run(GameScene8::createScene());
        return dynamic_cast<GameScene8*>(h().find({8}));
    }

    // Runs act, then steps until a line starts typing; the time from act to that line. A tap's touch goes down
    // in its first frame and is delivered in its second, so with a tap the clock starts one frame in.
    double timeToLine(TQGameLayer* layer, const std::function<void()>& act, bool isTap = true) {
        const double from = h().time() + (isTap ? kFrame : 0);
        if (act)
            act();
        waitForLine(layer, 15);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }
    // Steps until a line starts typing; the time it took.
    double untilLine(TQGameLayer* layer) { return timeToLine(layer, nullptr, false); }
    // Waits for the line to be readable, taps it and times the next line from that tap.
    double readToLine(TQGameLayer* layer) {
        waitReadable(layer);
        return timeToLine(layer, [&] { tapBox(layer); });
    }

    // The answer item whose label starts with prefix.
    static engine::MenuItemLabel* answer(engine::Node* root, const std::string& prefix) {
        if (auto* found = dynamic_cast<engine::MenuItemLabel*>(root))
            if (harness::Harness::state(found->getLabel()).text.rfind(prefix, 0) == 0)
                return found;
        for (engine::Node* child : root->getChildren())
            if (engine::MenuItemLabel* found = answer(child, prefix))
                return found;
        return nullptr;
    }
    // Taps a node at a height fraction of its own box, wherever its parents have moved it.
    void tapNode(engine::Node* node, float heightFraction = 0.5f) {
        const engine::Size size = node->getContentSize();
        h().tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * heightFraction)));
    }

    int musicPlays() {
        int n = 0;
        for (const std::string& event : audio().events())
            n += event.rfind("music play", 0) == 0 ? 1 : 0;
        return n;
    }
    bool choiceShown(GameScene8* layer) { return harness::Harness::state(answer(layer, "1.")).shown; }

    // Plays from the entrance to the moment the wastebasket and the man wait for a tap.
    void walkToTheBench(GameScene8* layer) {
        untilLine(layer);
        read(layer);
        untilLine(layer);
        read(layer);
        tapNode(item(layer, "images/game8/game8_tree.png"), 0.7f);
        untilLine(layer);
        read(layer); // line 3
        untilLine(layer);
        read(layer); // the walk to the wastebasket
        untilLine(layer);
        read(layer); // the two items wait
    }
};

TEST_F(Chapter8, WalksTheStreetBringsTheManBackAndFadesIntoChapterNine) {
    GameScene8* layer = start(true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 8);
    engine::Sprite* player = sprite(layer, "images/game8/game8_player.png");
    engine::Sprite* background = sprite(layer, "images/game8/game8_bg.png");
    engine::Sprite* spin = sprite(layer, "images/game8/game8_effect2.png");
    engine::Sprite* flash = sprite(layer, "images/game8/game8_effect.png");
    engine::Sprite* coffee = sprite(layer, "images/game8/game8_coffee.png");
    engine::Sprite* returning = sprite(layer, "images/game8/game8_man.png");
    engine::MenuItemSprite* tree = item(layer, "images/game8/game8_tree.png");
    engine::MenuItemSprite* basket = item(layer, "images/game8/game8_wastebasket.png");
    engine::MenuItemSprite* man = item(layer, "images/game8/game8_man.png");
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{player, background, spin, flash, coffee, returning, tree, basket, man})
        ASSERT_NE(node, nullptr);
    const float playerWidth = player->getContentSize().width;
    EXPECT_FLOAT_EQ(player->getPositionX(), -playerWidth / 2);
    EXPECT_EQ(audio().currentTrack(), kStreetMusic);

    // The walk in: half a second, two seconds of walking, half a second standing.
    EXPECT_NEAR(untilLine(layer), 3.0, kFrame + 1e-6);
    EXPECT_NEAR(player->getPositionX(), playerWidth / 2, 1e-3);
    EXPECT_TRUE(layer->textNameBg->isVisible());
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);

    // To the tree: the bump ends the walk mid-waddle, and the recoil speaks.
    EXPECT_NEAR(readToLine(layer), 2.5, kFrame + 1e-6);
    EXPECT_NEAR(player->getPositionX(), 104 + playerWidth / 2, 1e-3);
    EXPECT_EQ(timesPlayed("sounds/sound_strike.mp3"), 1);
    EXPECT_TRUE(flash->isVisible());
    h().seconds(0.1 + kFrame);
    EXPECT_FALSE(flash->isVisible()) << "the flash fades out in half a second and goes";
    EXPECT_NEAR(player->getRotation(), 0.0f, 1e-3) << "the waddle ended with the bump";

    // Game mode until the tree is tapped; the spin plays where it was built.
    read(layer);
    h().frames(2);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    ASSERT_TRUE(tree->isEnabled());
    const float spinSide = spin->getContentSize().width;
    EXPECT_NEAR(timeToLine(layer, [&] { tapNode(tree, 0.7f); }), 1.5, kFrame + 1e-6);
    EXPECT_EQ(spin->getPosition(), engine::Vec2(132 + spinSide / 2, 757 + spinSide / 2));
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_EQ(tree->getOpacity(), 0);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());

    // Line 3, then the street scrolls a window to the left under the walk to the wastebasket.
    read(layer);
    EXPECT_NEAR(readToLine(layer), 6.4, kFrame + 1e-6);
    EXPECT_NEAR(background->getPositionX(), -720, 1e-3);
    EXPECT_NEAR(player->getPositionX(), 104 + playerWidth / 2 + 87, 1e-3);
    EXPECT_NEAR(player->getPositionY(), 652 - 57, 1e-3);
    EXPECT_EQ(timesPlayed("sounds/sound_strike.mp3"), 2);
    EXPECT_EQ(flash->getPosition(), engine::Vec2(290, 695));

    // The man is tapped where the street has carried him: he goes, the wastebasket stays, the coffee tips over.
    read(layer);
    h().frames(2);
    ASSERT_TRUE(man->isEnabled());
    const engine::Vec2 coffeeAt = coffee->getPosition();
    EXPECT_NEAR(timeToLine(layer, [&] { tapNode(man, 0.7f); }), 1.5, kFrame + 1e-6);
    const engine::Size spinSize = spin->getContentSize();
    EXPECT_EQ(spin->getPosition(), engine::Vec2(321 + spinSize.width / 2, 629 + spinSize.height / 2));
    EXPECT_EQ(man->getOpacity(), 0);
    EXPECT_EQ(basket->getOpacity(), 255);
    h().seconds(0.5);
    EXPECT_NEAR(coffee->getPositionY(), coffeeAt.y - 50, 1e-3);
    EXPECT_NEAR(coffee->getRotation(), -90, 1e-3);
    EXPECT_EQ(timesPlayed("sounds/sound_tree_attack2.mp3"), 1);

    // Thinking of a way back: the same spin, the man's own picture fades in and turns four times, then he speaks.
    read(layer);
    h().frames(2);
    ASSERT_TRUE(choiceShown(layer));
    tapNode(answer(layer, "2."));
    EXPECT_FALSE(choiceShown(layer));
    EXPECT_NEAR(readToLine(layer), 3.1, kFrame + 1e-6);
    EXPECT_EQ(returning->getOpacity(), 255);
    EXPECT_FALSE(returning->isFlippedX());
    EXPECT_EQ(man->getOpacity(), 0) << "the vanished item stays gone";
    EXPECT_FALSE(man->isEnabled());
    auto* plate = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getString(), "벤치앞 외국인");
    EXPECT_EQ(layer->textNameBg->getPositionX(), 720 - layer->textNameBg->getContentSize().width - 8);
    EXPECT_EQ(timesPlayed("sounds/sound_ghost_fadein.wav"), 3);
    EXPECT_EQ(timesPlayed("sounds/sound_item_drop.wav"), 3);

    // Five more lines of his own; the one about the lost wallet ends with his name.
    bool nameAtTheEnd = false;
    for (int line = 10; line <= 14; ++line) {
        read(layer);
        h().frames(2);
        ASSERT_TRUE(layer->isTextShowing) << "line " << line;
        EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
        nameAtTheEnd = nameAtTheEnd || layer->curText.ends_with("테스터");
    }
    EXPECT_TRUE(nameAtTheEnd);

    read(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_EQ(audio().currentTrack(), "") << "the street music stops with the chapter";
    EXPECT_EQ(musicPlays(), 1) << "chapter 7's track was never started again";
    expectFadeIntoChapter<GameScene9>(9);
}

// Whichever item is tapped the man goes; the two routes read different lines but meet at the same choice, where
// running away repeats the conscience and thinking of a way always leads on to the same line.
TEST_F(Chapter8, BothItemsTakeTheManAndTheChoiceLoopsUntilTheWayBack) {
    struct Route {
        const char* tapped;
        const char* other;
        std::vector<int> answers;
    };
    const Route routes[] = {
        {"images/game8/game8_wastebasket.png", "images/game8/game8_man.png", {2}},
        {"images/game8/game8_man.png", "images/game8/game8_wastebasket.png", {1, 1, 1, 2}},
        {"images/game8/game8_wastebasket.png", "images/game8/game8_man.png", {1, 2}},
    };
    std::map<std::string, std::string> vanishLines;
    std::set<std::string> conscienceLines, wayBackLines, returnLines;
    for (const Route& route : routes) {
        SCOPED_TRACE(route.tapped);
        GameScene8* layer = start(true);
        walkToTheBench(layer);
        h().frames(2);
        engine::MenuItemSprite* man = item(layer, "images/game8/game8_man.png");
        engine::MenuItemSprite* basket = item(layer, "images/game8/game8_wastebasket.png");

        timeToLine(layer, [&] { tapNode(item(layer, route.tapped), 0.7f); });
        EXPECT_FALSE(man->isEnabled());
        EXPECT_FALSE(basket->isEnabled());
        EXPECT_EQ(man->getOpacity(), 0);
        EXPECT_EQ(basket->getOpacity(), 255);
        vanishLines[route.tapped] = layer->curText;
        const int spins = timesPlayed("sounds/sound_ghost_fadein.wav");
        tapNode(item(layer, route.other), 0.7f);
        h().seconds(1.2);
        EXPECT_EQ(timesPlayed("sounds/sound_ghost_fadein.wav"), spins) << "the other item took the tap";

        for (int chosen : route.answers) {
            read(layer);
            h().frames(2);
            ASSERT_TRUE(choiceShown(layer));
            EXPECT_FALSE(layer->textLabel->isVisible());
            tapNode(answer(layer, chosen == 1 ? "1." : "2."));
            ASSERT_TRUE(layer->isTextShowing);
            EXPECT_FALSE(choiceShown(layer));
            (chosen == 1 ? conscienceLines : wayBackLines).insert(layer->curText);
        }
        readToLine(layer);
        EXPECT_GT(layer->textNameBg->getPositionX(), 8) << "the man who came back speaks on the right";
        returnLines.insert(layer->curText);
    }
    EXPECT_NE(vanishLines["images/game8/game8_wastebasket.png"], vanishLines["images/game8/game8_man.png"]);
    ASSERT_EQ(conscienceLines.size(), 1u) << "every run away reads the same line";
    const std::string conscience = *conscienceLines.begin();
    EXPECT_NE(conscience.find("테스터"), conscience.rfind("테스터")) << "the nickname goes in twice: " << conscience;
    EXPECT_EQ(wayBackLines.size(), 1u);
    EXPECT_EQ(returnLines.size(), 1u);
    EXPECT_EQ(conscienceLines.count(*wayBackLines.begin()), 0u);
}

// Chapter 7's music carries on into the street; only the menu's continue, with nothing playing, starts it here.
TEST_F(Chapter8, StreetMusicStartsOnlyWhenNothingPlays) {
    const std::pair<bool, int> rows[] = {{true, 1}, {false, 1}};
    for (const auto& [playing, plays] : rows) {
        SCOPED_TRACE(playing);
        audio().clearHistory();
        TQUtils::stopBackgroundMusic();
        audio().clearHistory();
        start(playing);
        EXPECT_EQ(audio().currentTrack(), kStreetMusic);
        EXPECT_TRUE(audio().isMusicLooping());
        EXPECT_EQ(musicPlays(), plays);
    }
}

} // namespace
