// Chapter 5 from the arrival in Paris to the fade into the dinner: the three walks and the theft on their clocks,
// the music that changes with the theft, the question with its stingy answer put again as often as it is given,
// the generous answer that ends the chapter, and the box that stays up while the street fades out.

#include "GameFixture.h"
#include "chapters/GameScene5.h"
#include "chapters/GameScene6.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQMenuItemLabel.h"
#include "toolkit/TQUtils.h"

#include <algorithm>
#include <functional>

using namespace game_test;

namespace {

const double kTolerance = kFrame + 1e-6;

const std::string kParisMusic = "sounds/sound_bgm_game5.mp3";
const std::string kRobbedMusic = "sounds/sound_bgm_game5_2.mp3";

// The street as the test sees it, found once by picture; the grandpa is found before his face first changes.
struct Street {
    engine::Sprite* player = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* wallet = nullptr;
    engine::Sprite* money = nullptr;
    engine::Sprite* foreigner = nullptr;
    engine::Sprite* stolenWallet = nullptr;
    engine::Sprite* grandpa = nullptr;
    engine::Sprite* prop = nullptr;
    engine::Sprite* propStingy = nullptr;
    engine::Sprite* propGenerous = nullptr;
    engine::Label* question = nullptr;
    engine::Menu* choices = nullptr;
    TQMenuItemLabel* stingy = nullptr;
    TQMenuItemLabel* generous = nullptr;
    engine::LayerColor* black = nullptr;
};

std::string picture(const engine::Node* node) {
    return harness::Harness::state(node).texturePath;
}

engine::Sprite* childShowing(engine::Node* parent, const std::string& path) {
    for (engine::Node* child : parent->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && picture(sprite) == path)
            return sprite;
    }
    return nullptr;
}

class Chapter5 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so the walk starts at once.
    GameScene5* start() {
        environment()->nickName = "테스터";
        store()->setIntegerForKey("UDKey_GAME_STAGE", 4);
        h().run(GameScene5::createScene());
        auto* layer = dynamic_cast<GameScene5*>(h().find({5}));
        if (layer)
            street = look(layer);
        return layer;
    }

    static Street look(GameScene5* layer) {
        Street s;
        s.player = childShowing(layer, "images/game5/game5_player.png");
        s.foreigner = childShowing(layer, "images/game5/game5_man.png");
        s.grandpa = childShowing(layer, "images/game5/game5_god1.png");
        s.prop = childShowing(layer, "images/game5/game5_god4.png");
        s.propStingy = childShowing(layer, "images/game5/game5_god5.png");
        s.propGenerous = childShowing(layer, "images/game5/game5_god6.png");
        if (s.player) {
            s.eye = childShowing(s.player, "images/game5/game5_player_eye.png");
            s.wallet = childShowing(s.player, "images/game5/game5_wallet.png");
            s.money = childShowing(s.player, "images/game5/game5_money1.png");
        }
        if (s.foreigner)
            s.stolenWallet = childShowing(s.foreigner, "images/game5/game5_wallet.png");
        for (engine::Node* child : layer->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString().starts_with("[선택]"))
                s.question = label;
            if (auto* menu = dynamic_cast<engine::Menu*>(child); menu && menu != layer->textMenu)
                s.choices = menu;
            if (auto* black = dynamic_cast<engine::LayerColor*>(child))
                s.black = black;
        }
        if (s.choices && s.choices->getChildren().size() == 2) {
            s.stingy = dynamic_cast<TQMenuItemLabel*>(s.choices->getChildren().at(0));
            s.generous = dynamic_cast<TQMenuItemLabel*>(s.choices->getChildren().at(1));
        }
        return s;
    }

    // Steps until a new line starts typing; the time since `from`.
    double untilLine(TQGameLayer* layer, double from) {
        waitForLine(layer, 10);
        EXPECT_TRUE(layer->isTextShowing) << "no line started";
        return h().time() - from;
    }
    // Reads the line in the box; the time of the tap.
    double readLine(TQGameLayer* layer) {
        read(layer);
        return h().time();
    }
    // Steps until done() holds; the time since `from`.
    double until(const std::function<bool()>& done, double from) {
        for (int frame = 0; frame < 60 * 10 && !done(); ++frame)
            h().frames(1);
        EXPECT_TRUE(done());
        return h().time() - from;
    }
    // Taps an answer near its top left, where its first line of text is; the time of the tap.
    double answer(TQMenuItemLabel* item) {
        const engine::Size size = item->getContentSize();
        h().tap(item->convertToWorldSpace(engine::Vec2(20, size.height - 10)));
        return h().time();
    }
    bool panelShown() const { return street.question->isVisible() && street.choices->isVisible(); }
    std::string plateName(TQGameLayer* layer) {
        auto* label = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        return label ? label->getString() : "";
    }
    int clicks() {
        int n = 0;
        for (const auto& effect : audio().playedEffects())
            n += effect.asset == "sounds/sound_btn_click.mp3" ? 1 : 0;
        return n;
    }
    int handOvers() {
        int n = 0;
        for (const auto& effect : audio().playedEffects())
            n += effect.asset == "sounds/sound_tree_attack2.mp3" ? 1 : 0;
        return n;
    }

    // From the start to the question on the screen, checking every scripted moment on its clock; the player's
    // standing place once he has walked in.
    float playToQuestion(GameScene5* layer) {
        const double entered = h().time();
        const float offStage = street.player->getPositionX();
        EXPECT_FLOAT_EQ(offStage, 720 + street.player->getContentSize().width / 2);
        EXPECT_EQ(audio().currentTrack(), kParisMusic);
        EXPECT_TRUE(audio().isMusicLooping());

        EXPECT_NEAR(untilLine(layer, entered), 3.1, kTolerance);
        const float standing = street.player->getPositionX();
        EXPECT_NEAR(standing, offStage - 230, 1e-3);
        EXPECT_FLOAT_EQ(street.player->getRotation(), 0.0f);
        EXPECT_EQ(plateName(layer), "테스터");
        lines.push_back(layer->curText);

        readLine(layer); // line 1
        lines.push_back(layer->curText);

        // The foreigner walks in from the left and greets the player from the right-hand plate.
        double tapped = readLine(layer);
        EXPECT_FALSE(layer->textLabel->isVisible());
        EXPECT_NEAR(untilLine(layer, tapped), 2.6, kTolerance);
        const float w = street.foreigner->getContentSize().width;
        EXPECT_NEAR(street.foreigner->getPositionX() - w / 2, 10, 1e-3) << "his left edge ends at 10";
        EXPECT_EQ(plateName(layer), "외국인");
        EXPECT_GT(layer->textNameBg->getPositionX(), 360);
        lines.push_back(layer->curText);

        for (int line = 3; line <= 4; ++line) {
            readLine(layer);
            EXPECT_EQ(plateName(layer), "테스터");
            lines.push_back(layer->curText);
        }

        // The theft: the wallet changes hands and the music changes with it; the box is off until he is gone.
        const int handOversBefore = handOvers();
        tapped = readLine(layer);
        EXPECT_NEAR(until([&] { return audio().currentTrack() == kRobbedMusic; }, tapped), 3.5, kTolerance);
        EXPECT_TRUE(audio().isMusicLooping());
        EXPECT_FALSE(street.wallet->isVisible());
        EXPECT_TRUE(street.stolenWallet->isVisible());
        EXPECT_EQ(handOvers(), handOversBefore + 1);
        const int clicksBefore = clicks();
        tapBox(layer);
        EXPECT_EQ(clicks(), clicksBefore) << "the box is off while he runs away";
        const float eyeX = street.eye->getPositionX();
        EXPECT_NEAR(untilLine(layer, tapped), 5.3, kTolerance);
        EXPECT_EQ(plateName(layer), "테스터");
        const float rotation = street.foreigner->getRotation();
        h().seconds(1.0);
        EXPECT_FLOAT_EQ(street.foreigner->getRotation(), rotation) << "his wobble ended with the discovery";
        EXPECT_NEAR(street.eye->getPositionX(), eyeX, 1e-3) << "the jitter ends where it began";
        lines.push_back(layer->curText);

        for (int line = 6; line <= 7; ++line) {
            readLine(layer);
            lines.push_back(layer->curText);
        }

        // The grandpa and his bowl walk in together.
        tapped = readLine(layer);
        EXPECT_TRUE(street.grandpa->isVisible());
        EXPECT_TRUE(street.prop->isVisible());
        EXPECT_NEAR(untilLine(layer, tapped), 2.5, kTolerance);
        const float g = street.grandpa->getContentSize().width;
        EXPECT_NEAR(street.grandpa->getPositionX(), -g / 2 - 50 + 285, 1e-3);
        EXPECT_NEAR(street.prop->getPositionX(), 314 - g / 2, 1e-3);
        EXPECT_FLOAT_EQ(street.grandpa->getRotation(), 0.0f);
        EXPECT_EQ(plateName(layer), "테스터");
        lines.push_back(layer->curText);

        const char* speakers[] = {"테스터", "할아버지", "테스터", "할아버지"}; // lines 9 to 12
        for (const char* speaker : speakers) {
            readLine(layer);
            EXPECT_EQ(plateName(layer), speaker);
            lines.push_back(layer->curText);
        }

        EXPECT_FALSE(panelShown());
        readLine(layer);
        EXPECT_TRUE(panelShown());
        EXPECT_FALSE(layer->textLabel->isVisible());
        EXPECT_FALSE(layer->textBgBtn->isEnabled());
        return standing;
    }

    // Answers, then waits for the grandpa's reaction line: 4.8 s after the tap, on the right-hand plate.
    void answerAndHearTheGrandpa(GameScene5* layer, TQMenuItemLabel* item) {
        const int clicksBefore = clicks();
        const float x = street.player->getPositionX();
        const double tapped = answer(item);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        EXPECT_FALSE(panelShown());
        EXPECT_TRUE(street.money->isVisible());
        EXPECT_NEAR(untilLine(layer, tapped), 4.8, kTolerance);
        EXPECT_EQ(plateName(layer), "할아버지");
        EXPECT_NEAR(street.player->getPositionX(), x - 128, 1e-3);
        EXPECT_FLOAT_EQ(street.player->getRotation(), 0.0f);
        EXPECT_FALSE(street.money->isVisible());
        EXPECT_FALSE(street.prop->isVisible());
    }

    Street street;
    std::vector<std::string> lines;
};

TEST_F(Chapter5, GivingAllHeHasLeadsIntoTheDinner) {
    GameScene5* layer = start();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(street.grandpa && street.prop && street.propStingy && street.propGenerous && street.eye &&
                street.wallet && street.money && street.stolenWallet && street.question && street.stingy &&
                street.generous && street.black);
    EXPECT_EQ(environment()->getCurSceneScreen(), 5);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 5);
    EXPECT_EQ(street.black->getOpacity(), 0);
    EXPECT_FALSE(street.grandpa->isVisible());

    playToQuestion(layer);
    answerAndHearTheGrandpa(layer, street.generous);
    EXPECT_EQ(picture(street.grandpa), "images/game5/game5_god2.png");
    EXPECT_EQ(picture(street.money), "images/game5/game5_money2.png");
    EXPECT_TRUE(street.propGenerous->isVisible());
    EXPECT_FALSE(street.propStingy->isVisible());
    lines.push_back(layer->curText);

    readLine(layer);
    EXPECT_EQ(plateName(layer), "할아버지");
    lines.push_back(layer->curText);
    readLine(layer);
    EXPECT_EQ(plateName(layer), "테스터");
    lines.push_back(layer->curText);

    // Lines 0 to 12, then 15 to 17: sixteen different lines, none of them the scolding the stingy answer gets.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::unique(lines.begin(), lines.end()), lines.end());
    EXPECT_EQ(lines.size(), 16u);

    // The last read stops the music and fades into chapter 6 with the last line still in the box.
    const std::string last = layer->curText;
    read(layer);
    EXPECT_FALSE(TQUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(audio().events().back().rfind("music stop", 0), 0u) << audio().events().back();
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(environment()->getCurSceneScreen(), 6);
    h().seconds(1.0);
    EXPECT_TRUE(layer->textLabel->isVisible());
    EXPECT_TRUE(layer->textNameBg->isVisible());
    EXPECT_EQ(layer->textLabel->getString(), last);
    expectFadeIntoChapter<GameScene6>(6, 1.0);
}

// Each stingy answer is scolded and complained about, then the black falls and the question comes back on the
// street as it stood before: the grandpa's first face and bowl, the player at his place. At the last round the
// generous answer is tapped while the black still covers the panel.
TEST_F(Chapter5, TheStingyAnswerPutsTheSameQuestionAgain) {
    GameScene5* layer = start();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(street.question && street.stingy && street.generous && street.black && street.money);
    const float standing = playToQuestion(layer);

    std::string scolding;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        answerAndHearTheGrandpa(layer, street.stingy);
        EXPECT_EQ(picture(street.grandpa), "images/game5/game5_god3.png");
        EXPECT_EQ(picture(street.money), "images/game5/game5_money1.png");
        EXPECT_TRUE(street.propStingy->isVisible());
        EXPECT_FALSE(street.propGenerous->isVisible());
        if (round == 1)
            scolding = layer->curText;
        EXPECT_EQ(layer->curText, scolding);

        readLine(layer);
        EXPECT_EQ(plateName(layer), "테스터");
        const std::string complaint = layer->curText;
        EXPECT_NE(complaint, scolding);

        const double tapped = readLine(layer);
        EXPECT_FALSE(layer->textLabel->isVisible());
        EXPECT_FALSE(panelShown());
        EXPECT_NEAR(until([&] { return panelShown(); }, tapped), 1.0, kTolerance);
        EXPECT_EQ(street.black->getOpacity(), 255) << "the question is back while the screen is still black";
        h().frames(1);
        EXPECT_EQ(picture(street.grandpa), "images/game5/game5_god1.png");
        EXPECT_TRUE(street.grandpa->isVisible());
        EXPECT_TRUE(street.prop->isVisible());
        EXPECT_FALSE(street.propStingy->isVisible());
        EXPECT_NEAR(street.player->getPositionX(), standing, 1e-3);
        EXPECT_FALSE(layer->isTextShowing);
        EXPECT_FALSE(layer->textBgBtn->isEnabled());
        if (round < 3) {
            h().seconds(0.8);
            EXPECT_NEAR(street.black->getOpacity(), 127, 40) << "halfway through lifting";
            h().seconds(0.6);
            EXPECT_EQ(street.black->getOpacity(), 0);
            EXPECT_TRUE(panelShown());
        }
    }

    // Tapped under the black: the generous answer still leads to the praise, not to the scolding.
    answerAndHearTheGrandpa(layer, street.generous);
    EXPECT_NE(layer->curText, scolding);
    EXPECT_EQ(picture(street.grandpa), "images/game5/game5_god2.png");
    EXPECT_TRUE(street.propGenerous->isVisible());
    for (int line = 16; line <= 17; ++line)
        readLine(layer);
    read(layer);
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_EQ(environment()->getCurSceneScreen(), 6);
}

// The first tap on an answer hides the panel, so a second tap on either answer reaches nothing: one click, one
// step towards the grandpa, one banknote.
TEST_F(Chapter5, AnAnswerIsTakenOnce) {
    struct Row {
        const char* name;
        TQMenuItemLabel* Street::*first;
        TQMenuItemLabel* Street::*second;
        const char* face;
    };
    const Row rows[] = {
        {"stingy twice", &Street::stingy, &Street::stingy, "images/game5/game5_god3.png"},
        {"stingy then generous", &Street::stingy, &Street::generous, "images/game5/game5_god3.png"},
        {"generous then stingy", &Street::generous, &Street::stingy, "images/game5/game5_god2.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameScene5* layer = start();
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(street.stingy && street.generous);
        const float standing = playToQuestion(layer);
        const int clicksBefore = clicks();
        const int handOversBefore = handOvers();
        answer(street.*row.first);
        h().seconds(0.2);
        answer(street.*row.second);
        EXPECT_EQ(clicks(), clicksBefore + 1);
        untilLine(layer, h().time());
        EXPECT_EQ(picture(street.grandpa), row.face);
        EXPECT_NEAR(street.player->getPositionX(), standing - 128, 1e-3);
        EXPECT_EQ(handOvers(), handOversBefore + 1);
        EXPECT_NE(street.propStingy->isVisible(), street.propGenerous->isVisible());
        lines.clear();
    }
}

} // namespace
