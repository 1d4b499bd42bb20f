// Chapter 1 from the menu's start to the fade into chapter 2: the entrance, the six lines, the fade, the music
// that carries on, and what the nickname does to the lines.

#include "chapters/GameScene1.h"
#include "GameFixture.h"
#include "chapters/GameScene2.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "scenes/LoginLayer.h"
#include "toolkit/TQUtils.h"

#include <algorithm>

using namespace game_test;

namespace {

class Chapter1 : public GameTest {
protected:
    // Starts the chapter as the menu does: a plain replace, so it enters at once.
    GameScene1* start(const std::string& nickName) {
        environment()->nickName = nickName;
        h().run(GameScene1::createScene());
        entered = h().time();
        return dynamic_cast<GameScene1*>(h().find({1}));
    }
    // Steps until a line starts typing; the time since the chapter entered.
    double untilLineStarts(TQGameLayer* layer) {
        waitForLine(layer, 10);
        return h().time() - entered;
    }
    engine::Sprite* player(GameScene1* layer) {
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() &&
                sprite->getTexture()->getPath().find("game1_player1.png") != std::string::npos)
                return sprite;
        }
        return nullptr;
    }
    double entered = 0;
};

TEST_F(Chapter1, PlaysFromTheEntranceIntoChapterTwo) {
    GameScene1* layer = start("테스터");
    ASSERT_NE(layer, nullptr);
    engine::Sprite* walker = player(layer);
    ASSERT_NE(walker, nullptr);
    const float startX = walker->getPositionX();
    EXPECT_FLOAT_EQ(startX, 720 + walker->getContentSize().width / 2);
    EXPECT_EQ(environment()->getCurSceneScreen(), 1);
    EXPECT_EQ(audio().currentTrack(), "sounds/sound_people.mp3");
    EXPECT_TRUE(audio().isMusicLooping());

    // A tap during the walk finds the box off: no click, no line.
    h().seconds(1.0);
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    tapBox(layer);
    EXPECT_FALSE(layer->isTextShowing);
    EXPECT_TRUE(audio().playedEffects().empty());

    EXPECT_NEAR(untilLineStarts(layer), 3.1, kFrame + 1e-6);
    EXPECT_NEAR(walker->getPositionX(), startX - 330, 1e-3);
    EXPECT_FLOAT_EQ(walker->getRotation(), 0.0f);
    EXPECT_TRUE(layer->curText.ends_with("테스터")) << layer->curText;
    EXPECT_TRUE(layer->textNameBg->isVisible());
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);

    std::vector<std::string> lines{layer->curText};
    for (int read = 1; read <= 5; ++read) {
        this->read(layer);
        ASSERT_TRUE(layer->isTextShowing) << "read " << read << " starts the next line";
        EXPECT_NE(layer->curText, lines.back());
        lines.push_back(layer->curText);
    }
    EXPECT_EQ(lines.size(), 6u);

    this->read(layer); // the sixth read ends the chapter
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textNameBg->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    expectFadeIntoChapter<GameScene2>(2);

    EXPECT_EQ(audio().currentTrack(), "sounds/sound_people.mp3") << "the murmur carries on into chapter 2";
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
    int plays = 0;
    for (const std::string& event : audio().events())
        plays += event.rfind("music play", 0) == 0 ? 1 : 0;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 2);
}

TEST_F(Chapter1, ATapWhileTypingCompletesTheLineWithoutMovingOn) {
    GameScene1* layer = start("테스터");
    untilLineStarts(layer);
    read(layer);
    const std::string second = layer->curText;
    h().seconds(0.4);
    ASSERT_TRUE(layer->isTextShowing);
    tapBox(layer);
    EXPECT_FALSE(layer->isTextShowing);
    EXPECT_EQ(layer->textLabel->getString(), second);
    read(layer);
    EXPECT_NE(layer->curText, second);
}

TEST_F(Chapter1, EnteringStoresNoChapterOnAFreshStore) {
    start("테스터");
    EXPECT_EQ(store()->getStringForKey("UDKey_GAME_STAGE", "none"), "none");
}

// Line 0 keeps the nickname of the moment the chapter was built; the plate shows the one of the moment it
// speaks.
TEST_F(Chapter1, LineZeroKeepsTheNicknameItWasBuiltWith) {
    const std::pair<std::string, std::string> rows[] = {{"테스터", "테스터"}, {"", ", "}};
    for (const auto& [nickName, ending] : rows) {
        SCOPED_TRACE(nickName);
        GameScene1* layer = start(nickName);
        environment()->nickName = "나중";
        untilLineStarts(layer);
        EXPECT_TRUE(layer->curText.ends_with(ending)) << layer->curText;
        auto* plate = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getString(), "나중");
    }
}

// A nickname composed with an input method can be made of syllables a text rarely holds; the one kept from the
// login panel must show on the plate, every syllable of it.
TEST_F(Chapter1, ARareSyllableNicknameShowsOnThePlate) {
    const std::string rare = "붥갂뙇쉢읅힣";
    store()->setStringForKey("UDKey_Main_NICKNAME", rare);
    ASSERT_NE(LoginLayer::create(), nullptr); // the panel takes the stored nickname, as the menu's start does
    ASSERT_EQ(environment()->nickName, rare);
    GameScene1* layer = start(environment()->nickName);
    untilLineStarts(layer);
    ASSERT_TRUE(layer->textNameBg->isVisible());
    auto* plate = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(plate, nullptr);
    ASSERT_EQ(plate->getString(), rare);

    // The syllables share one advance, so the label falls into six equal cells, one syllable each.
    const engine::Image frame = h().screenshot();
    const engine::Size size = plate->getContentSize();
    const engine::Vec2 origin = plate->convertToWorldSpace(engine::Vec2::ZERO);
    const int cells = 6;
    for (int cell = 0; cell < cells; ++cell) {
        int ink = 0;
        for (float x = size.width * cell / cells; x < size.width * (cell + 1) / cells; x += 1)
            for (float y = 0; y < size.height; y += 1) {
                const engine::Color4B pixel = harness::Harness::pixelAt(frame, origin + engine::Vec2(x, y));
                ink += std::max({pixel.r, pixel.g, pixel.b}) < 80 ? 1 : 0;
            }
        EXPECT_GT(ink, 40) << "syllable " << cell << " of " << rare << " leaves no ink";
    }
}

} // namespace
