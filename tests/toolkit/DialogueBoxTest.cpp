// The chapter base layer's dialogue box: typing one whole character per 0.1 s, the arrow, the tap rule, the
// name plates, and the saved chapter that only rises.

#include "GameFixture.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "toolkit/TQStageDirections.h"

using namespace game_test;

namespace {

// The waits below are counted in these ticks: 3 * kFramesPerTick is 18 frames, or 0.3 s.
const int kFramesPerTick = 6; // 0.1 s at 60 frames per second

// A chapter with no script of its own: it remembers what the base tap handler answered.
class ProbeLayer : public TQGameLayer {
public:
    static ProbeLayer* create() { return TQStage::createChapter<ProbeLayer>(); }
    // Records one answer per tap that reaches the handler: true if the tap completed a line still
    // being typed, false if the line was already complete. A tap the box ignores leaves no entry,
    // so the size of answers also counts the taps that got through.
    bool textBgBtnCallBackIsTextShowing(engine::Ref* sender) override {
        const bool completed = TQGameLayer::textBgBtnCallBackIsTextShowing(sender);
        answers.push_back(completed);
        return completed;
    }
    std::vector<bool> answers;
};

class DialogueBox : public GameTest {
protected:
    ProbeLayer* runProbe() {
        engine::Scene* scene = engine::Scene::create();
        ProbeLayer* probe = ProbeLayer::create();
        scene->addChild(probe, 0, 7);
        h().run(scene);
        return probe;
    }
    ProbeLayer* layer = nullptr;
};

// Before any line: the box sits on the ad strip, off and empty, with its arrow, text and game-mode label inside
// it in that order, and the plate hidden on the left with the nickname.
TEST_F(DialogueBox, TheBoxIsBuiltOffAndEmptyOnTopOfTheAdStrip) {
    environment()->nickName = "민수";
    layer = runProbe();

    engine::Sprite* strip = nullptr;
    // The strip is recognised by the file name of its picture; if several children matched, the
    // last would be taken.
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture()->getPath().find("game_ad_bg.png") != std::string::npos)
            strip = sprite;
    }
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getBoundingBox().origin, engine::Vec2(0, 0));
    EXPECT_EQ(strip->getLocalZOrder(), 10);

    EXPECT_EQ(layer->textMenu->getLocalZOrder(), 10);
    EXPECT_TRUE(layer->textMenu->isEnabled());
    // The box's own corner (0, 0) in world coordinates is its lower left, so this places it at the
    // left edge, exactly as high as the strip is tall.
    EXPECT_EQ(layer->textBgBtn->convertToWorldSpace(engine::Vec2(0, 0)),
              engine::Vec2(0, strip->getContentSize().height));
    EXPECT_FALSE(layer->textBgBtn->isEnabled());

    const engine::Size box = layer->textBgBtn->getContentSize();
    const engine::Vector<engine::Node*>& inBox = layer->textBgBtn->getChildren();
    // Guards the subtractions below: the size is unsigned, and with fewer than three children the
    // index would wrap around. Only the last three are checked, so whatever lies beneath them is
    // free to change.
    ASSERT_GE(inBox.size(), 3u);
    EXPECT_EQ(inBox.at(inBox.size() - 3), layer->textNext);
    EXPECT_EQ(inBox.at(inBox.size() - 2), layer->textLabel);
    EXPECT_EQ(inBox.at(inBox.size() - 1), layer->gameModeLabel);
    EXPECT_EQ(layer->textNext->getBoundingBox().origin, engine::Vec2(644, 26));
    EXPECT_EQ(layer->textNext->getOpacity(), 0);
    EXPECT_FALSE(layer->textNext->isVisible());
    for (engine::Label* label : {layer->textLabel, layer->gameModeLabel})
        EXPECT_EQ(label->getPosition(), engine::Vec2(box.width / 2, box.height / 2 - 6));
    EXPECT_EQ(layer->textLabel->getString(), "");
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_FALSE(layer->gameModeLabel->isVisible());

    EXPECT_EQ(layer->textNameBg->getBoundingBox().origin, engine::Vec2(8, 385));
    EXPECT_EQ(layer->textNameBg->getLocalZOrder(), 10);
    EXPECT_FALSE(layer->textNameBg->isVisible());
    auto* name = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "민수");
}

struct TypingRow {
    const char* name;
    const char* nickName;
    const char* line; // "%s" is the nickname
    // One entry per tick of 0.1 s, each with the whole text visible by then; with no entries,
    // typing ends at the very first tick.
    std::vector<std::string> afterEachTick;
};

const TypingRow kTypingRows[] = {
    {"empty_line", "", "", {}},
    {"two_hangul_syllables", "", "가나", {"가", "가나"}},
    {"two_byte_nickname", "Zoé", "안 %s", {"안", "안 ", "안 Z", "안 Zo", "안 Zoé"}},
    {"four_byte_nickname_at_the_end", "🐱😀", "야 %s", {"야", "야 ", "야 🐱", "야 🐱😀"}},
    {"cut_off_character_at_the_end", "a\xF0\x9F", "%s", {"a", "a\xF0\x9F"}},
    // A broken sequence is one step, and the letter that cuts it short is a character of its own.
    {"broken_sequence_before_a_letter", "\xE3\x81\x41", "%s", {"\xE3\x81", "\xE3\x81\x41"}},
};

class Typing : public DialogueBox, public ::testing::WithParamInterface<TypingRow> {};

// n characters show over n ticks, the tick after ends the typing, and the arrow comes 0.3 s after that.
TEST_P(Typing, OneWholeCharacterPerTick) {
    const TypingRow& row = GetParam();
    environment()->nickName = row.nickName;
    layer = runProbe();
    engine::Vector<engine::StringObject*> texts;
    // The nickname is filled in before typing starts, so its characters are typed one at a time
    // like the rest of the line.
    texts.pushBack(engine::StringObject::create(TQStage::withNickName(row.line)));
    int index = 0;

    layer->startText(texts, index, nullptr, "", true, 1.0f);
    // startText moves the caller's index on as soon as it takes the line, not when the typing
    // ends.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(layer->textLabel->getString(), "");

    for (const std::string& expected : row.afterEachTick) {
        // Five frames must not be enough and the sixth must be. The check for inequality works
        // because every entry differs from the text before it.
        h().frames(kFramesPerTick - 1);
        EXPECT_NE(layer->textLabel->getString(), expected) << "a character came before its tick";
        h().frames(1);
        EXPECT_EQ(layer->textLabel->getString(), expected);
        EXPECT_TRUE(layer->isTextShowing);
    }
    // For the two syllables this is frames 13 to 18: the last one came at 0.2 s, typing ends at
    // 0.3 s, and the arrow follows at 0.6 s.
    h().frames(kFramesPerTick);
    EXPECT_FALSE(layer->isTextShowing) << "typing ends at the tick after the last character";
    EXPECT_EQ(layer->textLabel->getString(), texts.at(0)->getString());

    h().frames(3 * kFramesPerTick - 1);
    EXPECT_FALSE(layer->textNext->isVisible());
    h().frames(1);
    EXPECT_TRUE(layer->textNext->isVisible()) << "the arrow shows 0.3 s after the line is complete";
    EXPECT_TRUE(layer->textBgBtn->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Lines, Typing, ::testing::ValuesIn(kTypingRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DialogueBox, ATapInTheFirstThreeTenthsOfALineIsIgnored) {
    layer = runProbe();
    layer->startText("가나다라마바사", nullptr, "", true, 1.0f);
    // 10 frames are about 0.17 s, well inside the 0.3 s in which the box is still off.
    h().frames(10);
    tapBox(layer);
    EXPECT_TRUE(layer->answers.empty());
    EXPECT_TRUE(layer->isTextShowing);
}

TEST_F(DialogueBox, ATapWhileTypingCompletesTheLineAndTheBoxReturns) {
    layer = runProbe();
    layer->startText("가나다라마바사", nullptr, "", true, 1.0f);
    // At 0.35 s the box takes taps, but only three of the seven syllables have been typed, so the
    // full text below can only come from the tap.
    h().seconds(0.35);
    tapBox(layer);

    ASSERT_EQ(layer->answers, std::vector<bool>{true});
    EXPECT_EQ(layer->textLabel->getString(), "가나다라마바사");
    EXPECT_FALSE(layer->isTextShowing);
    // The keys fall silent and one click sounds, played once and plainly.
    const auto effects = audio().playedEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].asset, "sounds/sound_keyboard.mp3");
    // The id ties the layer's typing sound to this effect, so the next check shows that the tap
    // stopped that very sound.
    EXPECT_EQ(effects[0].id, layer->textSoundId);
    EXPECT_FALSE(audio().isEffectActive(effects[0].id));
    EXPECT_EQ(effects[1].asset, "sounds/sound_btn_click.mp3");
    for (const auto& effect : effects) {
        EXPECT_FALSE(effect.loop);
        EXPECT_EQ(std::vector<float>({effect.pitch, effect.pan, effect.gain}), std::vector<float>({1.0f, 0.0f, 1.0f}));
    }
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    // 16 frames after the tap the box must still be off; two more make 18, the full 0.3 s.
    h().frames(3 * kFramesPerTick - 2);
    EXPECT_FALSE(layer->textBgBtn->isEnabled()) << "the box stays off for 0.3 s after the tap";
    EXPECT_FALSE(layer->textNext->isVisible());
    h().frames(2);
    EXPECT_TRUE(layer->textBgBtn->isEnabled());
    EXPECT_TRUE(layer->textNext->isVisible());
}

TEST_F(DialogueBox, ATapOnACompleteLineGoesToTheScriptAndLeavesTheBoxOff) {
    layer = runProbe();
    layer->startText("가나", nullptr, "", true, 1.0f);
    // Two syllables finish typing at 0.3 s and the box returns at 0.6 s, so after a second the
    // line is complete and waiting for a tap.
    h().seconds(1.0);
    layer->buttonDisable(); // a chapter freezing its own menus still hears the box
    tapBox(layer);

    EXPECT_EQ(layer->answers, std::vector<bool>{false});
    // Longer than the 0.3 s return, so a return started by this tap would have switched the box on
    // by now.
    h().seconds(1.0);
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_TRUE(layer->textNext->isVisible()) << "the arrow blinks on until the next line";
}

// A line that finished typing by itself still has the box's return pending; a tap in that moment uses it up,
// so a box the chapter then hides stays hidden and off while its mini-game runs.
TEST_F(DialogueBox, ATapJustAfterALineEndsCancelsTheBoxsPendingReturn) {
    for (const bool chapterHidesTheBox : {false, true}) {
        SCOPED_TRACE(chapterHidesTheBox ? "box hidden after the tap" : "box left as it is");
        // Each pass needs its own layer: answers starts empty again, and the counts below belong
        // to this pass alone.
        layer = runProbe();
        layer->startText("가", nullptr, "", true, 1.0f);
        h().frames(21); // typed by 0.2 s, tappable from 0.3 s, the return still pending until 0.5 s
        ASSERT_FALSE(layer->isTextShowing);
        ASSERT_TRUE(layer->textBgBtn->isEnabled()) << "enabled 0.3 s into the line";
        tapBox(layer);
        ASSERT_EQ(layer->answers, std::vector<bool>{false});
        if (chapterHidesTheBox)
            TQStage::hideTextBox(layer);

        h().seconds(1.0);
        EXPECT_FALSE(layer->textBgBtn->isEnabled());
        tapBox(layer);
        EXPECT_EQ(layer->answers.size(), 1u) << "the same branch must not run twice";
        if (chapterHidesTheBox) {
            EXPECT_FALSE(layer->textNext->isVisible());
        }
    }
}

TEST_F(DialogueBox, HidingTheBoxJustAfterALineEndsKeepsItOff) {
    layer = runProbe();
    layer->startText("가나", nullptr, "", true, 1.0f);
    h().frames(3 * kFramesPerTick + 2); // typing ended at 0.3 s, the return pending until 0.6 s
    ASSERT_FALSE(layer->isTextShowing);
    TQStage::hideTextBox(layer);
    h().seconds(1.0);
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_FALSE(layer->textNext->isVisible());
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textNameBg->isVisible());
}

TEST_F(DialogueBox, ALineOutsideTheScriptDoesNothingAndSaysSo) {
    layer = runProbe();
    engine::Vector<engine::StringObject*> texts;
    texts.pushBack(engine::StringObject::create("하나"));
    // Created after the layer, so nothing logged while building it can add to the count.
    harness::LogCapture log;
    // The script has one line, so 0 is its only valid index: 1 is just past the end and -1 is
    // before the start. Either must come back unchanged and log a line naming startText.
    for (int index : {1, -1}) {
        int textIndex = index;
        layer->startText(texts, textIndex, nullptr, "", true, 1.0f);
        EXPECT_EQ(textIndex, index);
    }
    EXPECT_FALSE(layer->isTextShowing);
    EXPECT_TRUE(audio().playedEffects().empty());
    EXPECT_EQ(log.count("startText"), 2);
}

TEST_F(DialogueBox, TheSpeakerPulsesWhileTypingAndComesBackToRest) {
    layer = runProbe();
    engine::Sprite* speaker = engine::Sprite::create("images/game1/game1_player1.png");
    layer->addChild(speaker);
    speaker->setScale(0.8f);
    // Fourteen syllables type for 1.4 s and end at 1.5 s, so the check at 0.3 s falls in the
    // middle and the one at 2.3 s after the end. The last argument is the speaker's resting scale:
    // the pulse adds 0.05 to the height only, and the width stays at 0.8.
    layer->startText("가나다라마바사아자차카타파하", speaker, "", true, 0.8f);
    h().seconds(0.3);
    EXPECT_NEAR(speaker->getScaleY(), 0.85f, 1e-3f);
    EXPECT_NEAR(speaker->getScaleX(), 0.8f, 1e-6f);
    h().seconds(2.0);
    EXPECT_FALSE(layer->isTextShowing);
    EXPECT_NEAR(speaker->getScaleY(), 0.8f, 1e-3f);
}

// The right-hand plate ends 8 from the window's right edge, measured with the picture it is about to show.
TEST_F(DialogueBox, NamePlatesSitOnTheirSideWithTheName) {
    layer = runProbe();
    environment()->nickName = "민수";
    layer->startText("가", nullptr, "민수", true, 1.0f);
    EXPECT_EQ(layer->textNameBg->getPosition(), engine::Vec2(8, 385));
    EXPECT_NE(layer->textNameBg->getTexture()->getPath().find("game_text_name_bg1.png"), std::string::npos);

    // A right-hand picture wider than the left one shows which width placed it.
    const int rightWidth = static_cast<int>(layer->textNameBg->getContentSize().width) + 60;
    harness::TempDir overrides;
    ASSERT_TRUE(harness::writePng(overrides.file("images/game/game_text_name_bg2.png"), rightWidth, 60,
                                  [](int, int) { return engine::Color4B(200, 200, 255, 255); }));
    auto& files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files.getSearchPaths();
    // The temporary folder goes ahead of the old paths, so the wide picture is found first while
    // all other files still load from their usual place.
    files.setSearchPath(overrides.path());
    for (const std::string& path : searchPaths)
        files.addSearchPath(path);

    layer->startText("나", nullptr, "할아버지", false, 1.0f);
    // With a left picture 200 wide, the right one is 260 and the plate belongs at 720 - 260 - 8 =
    // 452; measuring the old picture would put it at 512.
    EXPECT_EQ(layer->textNameBg->getPosition(), engine::Vec2(720 - rightWidth - 8, 385));
    EXPECT_NE(layer->textNameBg->getTexture()->getPath().find("game_text_name_bg2.png"), std::string::npos);
    auto* name = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "할아버지");
    EXPECT_TRUE(layer->textNameBg->isVisible());

    // The search paths belong to the shared FileUtils instance and would outlast this test, so
    // they are put back in their old order.
    files.setSearchPath(searchPaths.empty() ? std::string() : searchPaths[0]);
    for (size_t i = 1; i < searchPaths.size(); ++i)
        files.addSearchPath(searchPaths[i]);
}

struct StageRow {
    const char* name;
    int stored; // 0: nothing stored
    int chapter;
    std::string expected; // the stored text afterwards, "" for nothing
};

const StageRow kStageRows[] = {
    {"replaying_an_earlier_chapter_keeps_the_furthest", 5, 3, "5"},
    {"a_later_chapter_is_stored", 5, 7, "7"},
    {"the_first_chapter_on_a_fresh_store_stores_nothing", 0, 1, ""},
    {"a_restarted_chapter_stores_the_same", 7, 7, "7"},
};

class StageSave : public DialogueBox, public ::testing::WithParamInterface<StageRow> {};

TEST_P(StageSave, TheSavedChapterOnlyRises) {
    const StageRow& row = GetParam();
    // For 0 the key is not written at all, which makes a fresh store rather than one holding a
    // zero.
    if (row.stored)
        store()->setIntegerForKey("UDKey_GAME_STAGE", row.stored);
    // Must come before runProbe, because building the layer is what saves the current chapter.
    environment()->setCurSceneScreen(row.chapter);
    runProbe();

    // A second store opened from the same folder sees only what was written to disk, not what the
    // running one holds in memory. Reading it as text with "" as the default tells a missing key
    // from a stored number.
    engine::UserDefault reopened;
    ASSERT_TRUE(reopened.init(h().writableDir()));
    EXPECT_EQ(reopened.getStringForKey("UDKey_GAME_STAGE", ""), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, StageSave, ::testing::ValuesIn(kStageRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
