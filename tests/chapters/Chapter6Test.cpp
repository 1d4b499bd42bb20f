// Chapter 6, the dinner: the two bites, the script, both questions with their good answers into chapter 7, the
// scolding that puts the first question again, and the lightning that puts the second one again.

#include <algorithm>

#include "ChapterFinders.h"
#include "GameFixture.h"
#include "chapters/GameScene6.h"
#include "chapters/GameScene7.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQUtils.h"

using namespace game_test;

namespace {

// Moments are seen only in steps of a 60th of a second, so a time may be off by up to two frames,
// about 0.033 s; the 1e-6 absorbs rounding.
const double kTolerance = 2 * kFrame + 1e-6;

const std::string kGrandpa = "할아버지";
const std::string kFace = "images/game6/game6_god1.png";
const std::string kAngryFace = "images/game6/game6_god2.png";
const std::string kMusic = "sounds/sound_bgm_game6.mp3";
const std::string kFirstTitle = "[선택]\n자네! 신이 된다면 무엇을 하고싶나!?";
const std::string kSecondTitle = "[선택]\n자네... 일주일간 신이 되어보겠나?";

class Chapter6 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene6* start(const std::string& nickName) {
        host.answerAllVoid();
        store()->setIntegerForKey("UDKey_GAME_STAGE", 5);
        environment()->nickName = nickName;
        h().run(GameScene6::createScene());
        mark = h().time();
        layer = dynamic_cast<GameScene6*>(h().find({6}));
        if (layer) {
            grandpa = sprite(layer, kFace);
            player = sprite(layer, "images/game6/game6_player.png");
        }
        return layer;
    }

    engine::Label* title() const {
        for (engine::Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().starts_with("[선택]"))
                return label;
        return nullptr;
    }
    engine::Menu* choiceMenu() const {
        for (engine::Node* child : layer->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu != layer->textMenu)
                return menu;
        return nullptr;
    }
    TQMenuItemLabel* answer(int n) const {
        engine::Menu* menu = choiceMenu();
        return menu ? dynamic_cast<TQMenuItemLabel*>(menu->getChildren().at(static_cast<size_t>(n - 1))) : nullptr;
    }
    std::string answerText(int n) const { return dynamic_cast<engine::Label*>(answer(n)->getLabel())->getString(); }
    engine::LayerColor* blackLayer() const {
        for (engine::Node* child : layer->getChildren())
            if (auto* black = dynamic_cast<engine::LayerColor*>(child))
                return black;
        return nullptr;
    }
    // The panel is up: its question and answers shown, the dialogue box hidden and off.
    bool panelUp() const {
        return title()->isVisible() && choiceMenu()->isVisible() && !layer->textLabel->isVisible() &&
               !layer->textBgBtn->isEnabled();
    }

    // Taps an answer just below its top-left corner: the labels have no box of their own, so that is text.
    void choose(int n) {
        TQMenuItemLabel* item = answer(n);
        ASSERT_TRUE(item->isVisible() && choiceMenu()->isVisible()) << "answer " << n << " is not up";
        h().tap(item->convertToWorldSpace(engine::Vec2(20, item->getContentSize().height - 10)));
        mark = h().time();
    }
    void readLine() {
        read(layer);
        mark = h().time();
    }
    // Steps until a line is typing; the seconds since the last tap (or the start).
    double untilLineStarts() {
        waitForLine(layer, 10);
        return h().time() - mark;
    }

    // Who speaks the line being typed: the name on the plate, and the plate 8 from the left or the right edge.
    bool spokenBy(const std::string& name, bool left) const {
        // The name is the plate's child with tag 0. On a stage 720 wide, a left plate starts at x
        // 8 and a right plate ends at 712; the comparison is exact, so a plate still sliding would
        // not count.
        auto* plate = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        const engine::Rect box = layer->textNameBg->getBoundingBox();
        const bool placed = left ? box.getMinX() == 8 : box.getMaxX() == 720 - 8;
        return layer->textNameBg->isVisible() && plate && plate->getString() == name && placed;
    }
    // The bottom-left corner of a node in the layer.
    static engine::Vec2 corner(engine::Node* node) { return node->getBoundingBox().origin; }

    // From the start to the first question, lines 0 to 5 read.
    void playToFirstQuestion() {
        untilLineStarts();
        for (int line = 0; line <= 5; ++line)
            readLine();
        ASSERT_TRUE(panelUp());
    }
    // On from the first question to the second, through lines 6 and 7.
    void playToSecondQuestion() {
        choose(1);
        readLine();
        readLine();
        ASSERT_TRUE(panelUp());
    }

    RecordingHost host;
    GameScene6* layer = nullptr;
    engine::Sprite* grandpa = nullptr;
    engine::Sprite* player = nullptr;
    // Time in seconds on the harness clock, of the start or of the latest tap made through
    // choose() or readLine().
    double mark = 0;
};

TEST_F(Chapter6, TheTableIsLaidAsTheRoomIsDrawn) {
    ASSERT_NE(start("테스터"), nullptr);
    const struct {
        std::string image;
        engine::Vec2 bottomLeft;
        bool visible;
    } rows[] = {
        {"images/game6/game6_bg.png", {0, 0}, true},
        {"images/game6/game6_player.png", {458, 474}, true},
        {kFace, {48, 466}, true},
        {"images/game6/game6_table.png", {230, 452}, true},
        {"images/game6/game6_cup1.png", {254, 655}, true},
        {"images/game6/game6_cup2.png", {411, 661}, true},
        {"images/game6/game6_bowl.png", {326, 656}, true},
        {"images/game6/game6_lightning1.png", {159, 931}, false},
        {"images/game6/game6_lightning2.png", {411, 868}, false},
        {"images/game6/game6_lightning3.png", {20, 492}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.image);
        engine::Sprite* node = sprite(layer, row.image);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(corner(node), row.bottomLeft);
        EXPECT_EQ(node->isVisible(), row.visible);
    }
    engine::Node* eye = player->getChildByTag(0);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getPosition(), engine::Vec2(63, 239));

    // The cups tip about the corner they hang from, the table and the bowl about their bottom centre.
    EXPECT_EQ(sprite(layer, "images/game6/game6_cup1.png")->getAnchorPoint(), engine::Vec2(1, 1));
    EXPECT_EQ(sprite(layer, "images/game6/game6_cup2.png")->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(sprite(layer, "images/game6/game6_table.png")->getAnchorPoint(), engine::Vec2(0.5f, 0));

    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getString(), kFirstTitle);
    EXPECT_FALSE(title()->isVisible());
    EXPECT_FALSE(choiceMenu()->isVisible());
    EXPECT_EQ(answer(1)->getPosition(), engine::Vec2(38, 287));
    EXPECT_EQ(answer(2)->getPosition(), engine::Vec2(38, 230));
    ASSERT_NE(blackLayer(), nullptr);
    EXPECT_EQ(blackLayer()->getOpacity(), 0);
    // The black veil lies over the panel, and the panel over the dialogue box.
    EXPECT_EQ(blackLayer()->getLocalZOrder(), 20);
    EXPECT_EQ(choiceMenu()->getLocalZOrder(), 20);
    EXPECT_EQ(title()->getLocalZOrder(), 20);
    const auto& children = layer->getChildren();
    EXPECT_GT(children.getIndex(blackLayer()), children.getIndex(choiceMenu()));
}

TEST_F(Chapter6, GoodAnswersLeadFromTheDinnerIntoChapterSeven) {
    ASSERT_NE(start("테스터"), nullptr);
    environment()->nickName = "나중"; // line 8 keeps the name the chapter was built with
    EXPECT_EQ(environment()->getCurSceneScreen(), 6);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 6);
    EXPECT_EQ(host.calls(), std::vector<std::string>{"JniAdmobInterstitialLoad"});
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // The grandpa drinks first and speaks while his cup is on its way back.
    engine::Sprite* cup1 = sprite(layer, "images/game6/game6_cup1.png");
    EXPECT_NEAR(untilLineStarts(), 2.9, kTolerance);
    EXPECT_TRUE(spokenBy(kGrandpa, false));
    EXPECT_EQ(timesPlayed("sounds/sound_eat.mp3"), 1);
    EXPECT_NEAR(cup1->getRotation(), 0, 0.5);
    EXPECT_NEAR(corner(cup1).x, 107, 4);
    h().seconds(1.0 + kFrame);
    EXPECT_EQ(corner(cup1), engine::Vec2(254, 655));

    std::vector<std::string> lines{layer->curText};
    // Line 1 waits for the player's own cup: out, tipped, back.
    readLine();
    engine::Sprite* cup2 = sprite(layer, "images/game6/game6_cup2.png");
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_NEAR(untilLineStarts(), 2.3, kTolerance);
    EXPECT_TRUE(spokenBy("나중", true));
    EXPECT_EQ(timesPlayed("sounds/sound_eat.mp3"), 2);
    h().seconds(1.0 + kFrame);
    EXPECT_EQ(corner(cup2), engine::Vec2(411, 661));
    lines.push_back(layer->curText);

    const bool playerSpeaks[] = {false, false, false, true}; // lines 2 to 5
    for (bool left : playerSpeaks) {
        readLine();
        ASSERT_TRUE(layer->isTextShowing);
        EXPECT_TRUE(left ? spokenBy("나중", true) : spokenBy(kGrandpa, false)) << layer->curText;
        lines.push_back(layer->curText);
    }

    readLine();
    ASSERT_TRUE(panelUp());
    EXPECT_EQ(title()->getString(), kFirstTitle);
    EXPECT_EQ(answerText(1), "1.저는 신이 되면 어려운 사람들을 도우고 싶어요.");

    choose(1);
    EXPECT_FALSE(title()->isVisible());
    EXPECT_FALSE(choiceMenu()->isVisible());
    EXPECT_TRUE(layer->isTextShowing) << "the grandpa answers at once";
    EXPECT_TRUE(spokenBy(kGrandpa, false));
    lines.push_back(layer->curText);
    readLine();
    EXPECT_TRUE(spokenBy("나중", true));
    lines.push_back(layer->curText);

    readLine();
    ASSERT_TRUE(panelUp());
    EXPECT_EQ(title()->getString(), kSecondTitle);
    EXPECT_EQ(answerText(1), "1.할아버지 기분을 그냥 맞춰주자;\n\"신이요~? 좋아요!\" 라고 하자");
    EXPECT_EQ(answerText(2), "2.할아버지 병원 가보셨어요?");
    EXPECT_EQ(answer(2)->getPosition(), engine::Vec2(38, 210));
    EXPECT_GE(corner(answer(1)).y, 210) << "the two-line good answer keeps clear of the bad one";

    choose(1);
    EXPECT_EQ(layer->curText, "이만 일어나지 테스터");
    EXPECT_TRUE(spokenBy(kGrandpa, false));
    lines.push_back(layer->curText);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end()) << "every tap read a new line";

    readLine();
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_EQ(audio().currentTrack(), "") << "the dinner music ends with the chapter";
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"JniAdmobInterstitialLoad", "JniShowFullBanner"}));
    expectFadeIntoChapter<GameScene7>(7);
}

TEST_F(Chapter6, TheSelfishAnswerIsScoldedAndTheFirstQuestionPutAgain) {
    ASSERT_NE(start("테스터"), nullptr);
    playToFirstQuestion();

    std::string scolding;
    // Three rounds show that the way back to the question can be repeated and leaves nothing
    // behind that would alter the next scolding.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        choose(2);
        EXPECT_EQ(harness::Harness::state(grandpa).texturePath, kAngryFace);
        ASSERT_TRUE(layer->isTextShowing);
        EXPECT_TRUE(spokenBy(kGrandpa, false));
        if (round == 1)
            scolding = layer->curText;
        EXPECT_EQ(layer->curText, scolding);

        readLine();
        EXPECT_FALSE(layer->textLabel->isVisible());
        EXPECT_FALSE(title()->isVisible());
        // The first wait ends two frames short of 1 s, with no question yet; the second reaches 1
        // s, where it must be up. The 1e-6 keeps rounding from leaving the sum just below.
        h().seconds(1.0 - 2 * kFrame);
        EXPECT_FALSE(title()->isVisible()) << "the question waits for the black";
        h().seconds(2 * kFrame + 1e-6);
        EXPECT_TRUE(panelUp());
        EXPECT_EQ(blackLayer()->getOpacity(), 255) << "the answers come back under the black";
        EXPECT_EQ(title()->getString(), kFirstTitle);
        EXPECT_EQ(harness::Harness::state(grandpa).texturePath, kFace);
        // Rounds 1 and 2 wait until the black has lifted. Round 3 does not, so the answer chosen
        // after the loop is tapped with the black at full opacity.
        if (round < 3) {
            h().seconds(1.3 + kFrame);
            EXPECT_EQ(blackLayer()->getOpacity(), 0);
        }
    }

    // The scoldings used up no line: the good answer, taken while the screen is still black, reads line 6, then
    // 7, then the second question.
    choose(1);
    EXPECT_TRUE(spokenBy(kGrandpa, false));
    EXPECT_NE(layer->curText, scolding);
    readLine();
    EXPECT_TRUE(spokenBy("테스터", true));
    readLine();
    ASSERT_TRUE(panelUp());
    EXPECT_EQ(title()->getString(), kSecondTitle);
}

TEST_F(Chapter6, TheRudeAnswerBringsLightningAndTheSecondQuestionAgain) {
    ASSERT_NE(start("테스터"), nullptr);
    playToFirstQuestion();
    playToSecondQuestion();

    engine::Sprite* table = sprite(layer, "images/game6/game6_table.png");
    engine::Sprite* bowl = sprite(layer, "images/game6/game6_bowl.png");
    engine::Sprite* bolts[] = {sprite(layer, "images/game6/game6_lightning1.png"),
                               sprite(layer, "images/game6/game6_lightning2.png"),
                               sprite(layer, "images/game6/game6_lightning3.png")};
    engine::Node* eye = player->getChildByTag(0);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        choose(2);
        EXPECT_EQ(harness::Harness::state(grandpa).texturePath, kAngryFace);
        EXPECT_TRUE(spokenBy(kGrandpa, false));
        EXPECT_EQ(answer(2)->getPosition(), engine::Vec2(38, 210)) << "answer 2 moves down once only";

        const int strikes = timesPlayed("sounds/sound_lightning.mp3");
        readLine();
        EXPECT_EQ(timesPlayed("sounds/sound_lightning.mp3"), strikes + 1);
        EXPECT_EQ(audio().currentTrack(), "") << "the thunder silences the music";
        EXPECT_FALSE(layer->textLabel->isVisible());

        // Frame by frame through the two seconds of bolts: when each one flashes, and the box stays deaf.
        double firstFlash[3] = {-1, -1, -1}, lastFlash[3] = {-1, -1, -1};
        const int clicks = timesPlayed("sounds/sound_btn_click.mp3");
        while (h().time() - mark < 2.1) {
            h().frames(1);
            for (int b = 0; b < 3; ++b) {
                if (bolts[b]->isVisible()) {
                    if (firstFlash[b] < 0)
                        firstFlash[b] = h().time() - mark;
                    lastFlash[b] = h().time() - mark;
                }
            }
            if (h().time() - mark > 1.0 && h().time() - mark < 1.1) {
                tapBox(layer);
            }
        }
        EXPECT_EQ(timesPlayed("sounds/sound_btn_click.mp3"), clicks) << "nothing takes taps during the lightning";
        EXPECT_LT(firstFlash[0], 0.3);
        EXPECT_LE(lastFlash[0], 1.0 + kTolerance);
        EXPECT_GE(firstFlash[1], 0.5 - kTolerance);
        EXPECT_LE(lastFlash[1], 1.5 + kTolerance);
        EXPECT_GT(lastFlash[2], 1.5);
        for (engine::Sprite* bolt : bolts)
            EXPECT_FALSE(bolt->isVisible());
        EXPECT_FLOAT_EQ(table->getRotation(), 2.0f) << "the table is left askew";
        EXPECT_FLOAT_EQ(bowl->getRotation(), 0.0f);
        EXPECT_EQ(corner(sprite(layer, "images/game6/game6_cup1.png")), engine::Vec2(254, 655));
        EXPECT_EQ(corner(sprite(layer, "images/game6/game6_cup2.png")), engine::Vec2(411, 661));

        // The player jumps in his seat and then speaks.
        EXPECT_NEAR(untilLineStarts(), 3.4, kTolerance);
        EXPECT_TRUE(spokenBy("테스터", true));
        EXPECT_NEAR(player->getPositionY(), 474, 1e-3);
        EXPECT_NEAR(eye->getPositionX(), 63, 1e-3) << "the eyes end where they began";

        readLine();
        h().seconds(1.0 + kFrame);
        EXPECT_TRUE(panelUp());
        EXPECT_EQ(title()->getString(), kSecondTitle);
        EXPECT_EQ(harness::Harness::state(grandpa).texturePath, kFace);
        EXPECT_EQ(audio().currentTrack(), kMusic) << "the music comes back with the question";
        EXPECT_TRUE(audio().isMusicLooping());
        h().seconds(1.3 + kFrame);
    }

    // Neither the shout nor the startle used up a line: the good answer reads line 8 and the next tap ends.
    choose(1);
    EXPECT_EQ(layer->curText, "이만 일어나지 테스터");
    readLine();
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(host.count("JniShowFullBanner"), 1);
}

// The selfish answer is wider than the box's frame in the game's face: it is drawn narrowed, so no question or
// answer reaches past the frame whichever question is up, however often it comes back, and no ink lies between
// the frame's right side and the box's edge.
TEST_F(Chapter6, BothQuestionsStayInsideTheDialogueFrame) {
    ASSERT_NE(start("테스터"), nullptr);
    const auto expectInside = [this](const char* when) {
        SCOPED_TRACE(when);
        const engine::Rect frame = TQStage::dialogueFrame(layer);
        for (engine::Node* node : {static_cast<engine::Node*>(title()), static_cast<engine::Node*>(answer(1)),
                                   static_cast<engine::Node*>(answer(2))}) {
            const engine::Rect at = node->getBoundingBox();
            EXPECT_GE(at.getMinX(), frame.getMinX());
            EXPECT_LE(at.getMaxX(), frame.getMaxX());
            EXPECT_GE(at.getMinY(), frame.getMinY());
            EXPECT_LE(at.getMaxY(), frame.getMaxY());
        }
        const engine::Image shown = h().screenshot();
        int ink = 0;
        for (float x = frame.getMaxX() + 2; x < 705; x += 1)
            for (float y = frame.getMinY(); y < frame.getMaxY(); y += 1) {
                const engine::Color4B pixel = harness::Harness::pixelAt(shown, engine::Vec2(x, y));
                ink += std::max({pixel.r, pixel.g, pixel.b}) < 100 ? 1 : 0;
            }
        EXPECT_EQ(ink, 0) << "text drawn beyond the frame";
    };
    playToFirstQuestion();
    expectInside("the first question");
    choose(2);
    readLine();
    h().seconds(2.3 + 2 * kFrame); // the black fades in and out again
    ASSERT_TRUE(panelUp());
    expectInside("the first question again");
    playToSecondQuestion();
    expectInside("the second question");
}

} // namespace
