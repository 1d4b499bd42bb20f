// Chapter 14 in the café: the friend's first line half a second in, the word that will not come out, the two
// drinks, the prayers popping up as sixteen bubbles on their own clocks, the dizzy leave and the fade into
// chapter 15 with the café's music playing on.

#include "GameFixture.h"
#include "chapters/GameScene14.h"
#include "chapters/GameScene15.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

using namespace game_test;

namespace {

const char* const kMusic = "sounds/sound_bgm_game14.mp3";
const char* const kEatSound = "sounds/sound_eat.mp3";
const char* const kBubbleSound = "sounds/sound_show_talk.wav";
const char* const kBubblePrefix = "images/game14/game14_talk";

// The café's own nodes, found by their pictures.
struct Cafe {
    engine::Sprite* player = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* friendSprite = nullptr;
    engine::Sprite* cup1 = nullptr;
    engine::Sprite* cup2 = nullptr;
    std::vector<engine::Sprite*> bubbles;
};

// Where a node's bottom-left corner lies in its parent, whatever its anchor.
engine::Vec2 corner(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    return engine::Vec2(node->getPositionX() - anchor.x * size.width, node->getPositionY() - anchor.y * size.height);
}

// Whether something timed for t seconds came on the frame that reaches t, or at most one frame after it (the
// clock moves in whole frames and its sums of sixtieths may land just short of a boundary).
::testing::AssertionResult onTime(double actual, double t) {
    const double due = std::ceil(t / kFrame - 1e-6) * kFrame;
    if (actual > t - 1e-6 && actual < due + kFrame + 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "came at " << actual << " s, due at " << t << " s";
}

bool near(const engine::Vec2& a, const engine::Vec2& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}

class Chapter14 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene14* start() {
        environment()->nickName = "테스터";
        h().run(GameScene14::createScene());
        auto* layer = dynamic_cast<GameScene14*>(h().find({14}));
        if (layer)
            cafe = cafeOf(layer);
        return layer;
    }

    static Cafe cafeOf(GameScene14* layer) {
        Cafe c;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const std::string picture = harness::Harness::state(child).texturePath;
            if (picture == "images/game11/game11_player.png") {
                c.player = sprite;
                c.eye = dynamic_cast<engine::Sprite*>(child->getChildByTag(0));
            } else if (picture == "images/game14/game14_man.png") {
                c.friendSprite = sprite;
            } else if (picture == "images/game14/game14_cup1.png") {
                c.cup1 = sprite;
            } else if (picture == "images/game14/game14_cup2.png") {
                c.cup2 = sprite;
            } else if (picture.rfind(kBubblePrefix, 0) == 0) {
                c.bubbles.push_back(sprite);
            }
        }
        return c;
    }

    // Reads the line to its end, taps, and steps (calling each frame, if given) until the next line starts; the
    // time from the tap to that line. A tap's touch goes down in its first frame and is delivered in its second,
    // so the clock starts one frame in.
    double readToLine(TQGameLayer* layer, const std::function<void(double)>& eachFrame = nullptr) {
        waitReadable(layer);
        const double from = h().time() + kFrame;
        tapBox(layer);
        for (int frame = 0; frame < 60 * 15 && !layer->isTextShowing; ++frame) {
            h().frames(1);
            if (eachFrame)
                eachFrame(h().time() - from);
        }
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return h().time() - from;
    }

    int musicPlays() {
        int n = 0;
        for (const std::string& event : audio().events())
            n += event.rfind("music play", 0) == 0 ? 1 : 0;
        return n;
    }
    static std::string plateName(TQGameLayer* layer) {
        auto* label = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        return label ? label->getString() : "";
    }
    static bool onTheLeft(TQGameLayer* layer) { return layer->textNameBg->getPositionX() == 8; }
    static bool onTheRight(TQGameLayer* layer) {
        return layer->textNameBg->getPositionX() == 720 - layer->textNameBg->getContentSize().width - 8;
    }

    Cafe cafe;
};

// The scene as built: the two of them and their cups at z 3 standing where the café's picture has them, and the
// sixteen bubbles, not yet grown, each with its picture and the corner it grows out of.
TEST_F(Chapter14, LaysOutTheCafeAndItsSixteenBubbles) {
    GameScene14* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 14);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{cafe.player, cafe.eye, cafe.friendSprite, cafe.cup1, cafe.cup2})
        ASSERT_NE(node, nullptr);

    struct Placed {
        engine::Node* node;
        engine::Vec2 anchor;
        engine::Vec2 corner;
    };
    for (const Placed& p : {Placed{cafe.player, {0.5f, 0}, {27, 481}}, Placed{cafe.friendSprite, {0.5f, 0}, {505, 486}},
                            Placed{cafe.cup1, {1, 1}, {244, 704}}, Placed{cafe.cup2, {0, 1}, {458, 673}}}) {
        SCOPED_TRACE(harness::Harness::state(p.node).texturePath);
        EXPECT_EQ(p.node->getAnchorPoint(), p.anchor);
        EXPECT_EQ(corner(p.node), p.corner);
        EXPECT_EQ(p.node->getLocalZOrder(), 3);
    }
    EXPECT_EQ(harness::Harness::state(cafe.eye).texturePath, "images/game11/game11_player_eye.png");
    EXPECT_EQ(cafe.eye->getPosition(), engine::Vec2(69, 265));

    struct Row {
        int image;
        bool fromRight;
        engine::Vec2 corner;
    };
    const Row rows[] = {
        {1, true, {432, 1079}}, {2, false, {0, 1079}},   {3, false, {0, 932}},   {4, true, {432, 906}},
        {5, false, {0, 835}},   {6, false, {171, 1033}}, {7, false, {185, 848}}, {8, true, {279, 1086}},
        {8, true, {531, 774}},  {1, true, {0, 662}},     {4, true, {304, 720}},  {4, true, {-22, 315}},
        {2, false, {265, 573}}, {6, false, {242, 470}},  {3, false, {260, 342}}, {7, false, {432, 372}},
    };
    ASSERT_EQ(cafe.bubbles.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* bubble = cafe.bubbles[i];
        EXPECT_EQ(harness::Harness::state(bubble).texturePath, kBubblePrefix + std::to_string(rows[i].image) + ".png");
        EXPECT_EQ(bubble->getAnchorPoint(), rows[i].fromRight ? engine::Vec2(1, 0) : engine::Vec2(0, 0));
        EXPECT_EQ(corner(bubble), rows[i].corner);
        EXPECT_EQ(bubble->getLocalZOrder(), 2);
        EXPECT_EQ(bubble->getScale(), 0);
    }
}

TEST_F(Chapter14, PlaysTheCafeToItsEndAndFadesIntoChapterFifteenWithTheMusicOn) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 13);
    GameScene14* layer = start();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(cafe.bubbles.size(), 16u);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 14);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // Nothing is said for half a second, and a tap then does nothing; then the friend asks about the car.
    const double entered = h().time();
    tapBox(layer);
    EXPECT_FALSE(layer->isTextShowing);
    while (!layer->isTextShowing && h().time() - entered < 2)
        h().frames(1);
    EXPECT_TRUE(onTime(h().time() - entered, 0.5));
    EXPECT_EQ(plateName(layer), "친구");
    EXPECT_TRUE(onTheRight(layer));

    // The chapter has no menus of its own: switching them leaves the dialogue box to take taps.
    layer->buttonDisable();
    layer->buttonEnable();

    // Who speaks each line, as it starts, and the nickname on the player's plate.
    std::set<int> friendLines = {0};
    int line = 0;
    const auto noteSpeaker = [&] {
        ++line;
        if (onTheRight(layer) && plateName(layer) == "친구")
            friendLines.insert(line);
        else
            EXPECT_TRUE(onTheLeft(layer) && plateName(layer) == "테스터") << "line " << line;
    };
    for (int reads = 1; reads <= 11; ++reads) {
        read(layer);
        h().frames(2);
        ASSERT_TRUE(layer->isTextShowing) << "line " << reads;
        noteSpeaker();
    }
    EXPECT_NE(layer->curText.find("오랜만"), std::string::npos) << layer->curText;

    // The two drinks: each cup goes to the lips, is tipped for the gulp at 1.5 s, and is put back where it stood,
    // upright and behind the bubbles, as the next line starts at 3.3 s. A tap meanwhile reaches no one.
    struct Drink {
        engine::Sprite* cup;
        engine::Vec2 sip;
        float tilt;
    };
    for (const Drink& drink : {Drink{cafe.cup1, {81, 665}, 25}, Drink{cafe.cup2, {627, 670}, -25}}) {
        SCOPED_TRACE(drink.tilt);
        const engine::Vec2 home = corner(drink.cup);
        const int gulps = timesPlayed(kEatSound);
        const std::string before = layer->curText;
        double gulpAt = -1;
        bool tappedMeanwhile = false;
        const double took = readToLine(layer, [&](double t) {
            if (gulpAt < 0 && timesPlayed(kEatSound) > gulps) {
                gulpAt = t;
                EXPECT_EQ(corner(drink.cup), drink.sip);
                EXPECT_NEAR(drink.cup->getRotation(), drink.tilt, 1e-3);
                EXPECT_FALSE(layer->textLabel->isVisible());
            }
            if (!tappedMeanwhile && t > 2) {
                tappedMeanwhile = true;
                tapBox(layer);
            }
        });
        EXPECT_TRUE(onTime(gulpAt, 1.5));
        EXPECT_TRUE(onTime(took, 3.3));
        EXPECT_NE(layer->curText, before);
        EXPECT_EQ(timesPlayed(kEatSound), gulps + 1);
        EXPECT_EQ(corner(drink.cup), home);
        EXPECT_EQ(drink.cup->getRotation(), 0);
        EXPECT_EQ(drink.cup->getLocalZOrder(), 1);
        noteSpeaker();
    }

    read(layer);
    h().frames(2);
    noteSpeaker();
    EXPECT_NE(layer->curText.find("Quillomar"), std::string::npos) << layer->curText;

    // The bubbles: each grows on its own clock from its tap, the eye darts towards some and comes home, and half
    // a second after the last of a run the player speaks.
    struct Run {
        std::vector<double> pops;
        double line;
    };
    const Run runs[] = {
        {{0.5, 2.0, 3.0}, 3.7},
        {{1.0, 2.0, 2.8, 3.5, 4.1, 4.6, 5.0, 5.3, 5.5, 5.65, 5.75, 5.8, 5.825}, 6.525},
    };
    // Where the eye stands, off its place, at moments of the rush: one look, the next, a look straight up.
    const std::pair<double, engine::Vec2> rushGlances[] = {{1.5, {5, 5}}, {2.6, {-3, 5}}, {3.9, {0, 5}}};
    const engine::Vec2 eyeHome = cafe.eye->getPosition();
    size_t first = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(first);
        const bool isRush = first > 0;
        std::vector<double> grown(cafe.bubbles.size(), -1);
        size_t glance = 0;
        const int pops = timesPlayed(kBubbleSound);
        const double took = readToLine(layer, [&](double t) {
            for (size_t i = 0; i < cafe.bubbles.size(); ++i)
                if (grown[i] < 0 && cafe.bubbles[i]->getScale() > 0)
                    grown[i] = t;
            if (isRush && glance < std::size(rushGlances) && t >= rushGlances[glance].first) {
                EXPECT_TRUE(near(cafe.eye->getPosition() - eyeHome, rushGlances[glance].second)) << "at " << t;
                ++glance;
            }
            if (t > 1.2 && t < 1.2 + kFrame)
                tapBox(layer);
        });
        EXPECT_TRUE(onTime(took, run.line));
        for (size_t k = 0; k < run.pops.size(); ++k) {
            // The first frame that shows it grown is the frame after its pop.
            EXPECT_TRUE(onTime(grown[first + k] - kFrame, run.pops[k])) << "bubble " << first + k;
            EXPECT_EQ(cafe.bubbles[first + k]->getScale(), 1) << "bubble " << first + k;
        }
        for (size_t later = first + run.pops.size(); later < cafe.bubbles.size(); ++later)
            EXPECT_EQ(grown[later], -1) << "bubble " << later << " popped too early";
        EXPECT_EQ(timesPlayed(kBubbleSound), pops + static_cast<int>(run.pops.size()));
        EXPECT_TRUE(near(cafe.eye->getPosition(), eyeHome));
        noteSpeaker();
        first += run.pops.size();
    }
    EXPECT_NE(layer->curText.find("무슨 소리"), std::string::npos) << layer->curText;

    for (int reads = 17; reads <= 18; ++reads) {
        read(layer);
        h().frames(2);
        noteSpeaker();
    }
    EXPECT_EQ(line, 18);
    EXPECT_EQ(friendLines, (std::set<int>{0, 8, 10, 12, 14, 17}));

    // Dizzy: the eye jitters for 0.85 s and comes to rest where it was; then the 2-second fade into chapter 15
    // with the café's music still playing, never started again.
    read(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textNameBg->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    const double tapped = h().time() - kFrame;
    while (!director()->isInTransition() && h().time() - tapped < 3)
        h().frames(1);
    EXPECT_TRUE(onTime(h().time() - tapped, 0.85));
    EXPECT_TRUE(near(cafe.eye->getPosition(), eyeHome));
    expectFadeIntoChapter<GameScene15>(15);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_EQ(musicPlays(), 1);
}

// The café always starts its own track, looping, whatever chapter 13 or the menu left playing.
TEST_F(Chapter14, StartsItsOwnMusicWhateverPlays) {
    for (const char* playing : {"", "sounds/sound_bgm_main.mp3"}) {
        SCOPED_TRACE(playing);
        TQUtils::stopBackgroundMusic();
        if (*playing)
            TQUtils::playBackgroundMusic(playing, true);
        audio().clearHistory();
        start();
        EXPECT_EQ(audio().currentTrack(), kMusic);
        EXPECT_TRUE(audio().isMusicLooping());
        EXPECT_EQ(musicPlays(), 1);
    }
}

} // namespace
