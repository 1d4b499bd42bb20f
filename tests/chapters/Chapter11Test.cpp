// Chapter 11 in the frozen room: the walk in, the walk to the remote and its toss, the wish, the rain of notes
// and the ten pockets caught into chapter 12 or missed into a fresh run of this chapter; the verdict that waits
// for the last pocket in the air; the draws behind each drop.

#include "GameFixture.h"
#include "chapters/GameScene11.h"
#include "chapters/GameScene12.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <deque>
#include <functional>
#include <set>

using namespace game_test;

namespace {

const double kSlack = 2 * kFrame + 1e-6;
const char* const kAircon = "sounds/sound_aircon.mp3";
const char* const kRainTune = "sounds/sound_bgm_game11.mp3";
const char* const kPocketPicture = "images/game11/game11_money_pocket.png";

// Hands out the queued values in order, each folded into the range asked for, and 0 once they run out.
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::deque<uint32_t> values) : m_values(std::move(values)) {}
    uint32_t uniform(uint32_t n) override {
        if (n == 0 || m_values.empty())
            return 0;
        const uint32_t value = m_values.front();
        m_values.pop_front();
        return value % n;
    }

private:
    std::deque<uint32_t> m_values;
};

class Chapter11 : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host.answerAllVoid();
    }

    // Starts the chapter as the menu's continue does: a plain replace, so it enters and its entrance finishes at
    // once. Every draw is 0: notes and pockets at the left edge, at their quickest and closest.
    GameScene11* start() {
        environment()->nickName = "테스터";
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(0));
        h().run(GameScene11::createScene());
        since = h().time();
        return dynamic_cast<GameScene11*>(h().find({11}));
    }

    // As untilLineStarts, and a line must come.
    double untilLine(TQGameLayer* layer) {
        const double elapsed = untilLineStarts(layer);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        return elapsed;
    }

    // Taps a node at a height fraction of its own box.
    void tapNode(engine::Node* node, float heightFraction = 0.5f) {
        const engine::Size size = node->getContentSize();
        h().tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * heightFraction)));
    }

    // From the walk in to the moment the wish is granted: the rain begins with the returned tap.
    void playToTheRain(GameScene11* layer) {
        untilLine(layer);
        since = read(layer);
        since = read(layer);
        stepTo(2.0 + kFrame);
        tapNode(layer->rcBtn);
        untilLine(layer);
        for (int line = 2; line <= 6; ++line)
            since = read(layer);
        rainStarted = since;
    }
    // Steps to `at` seconds into the rain.
    void rainTo(double at) { h().seconds(rainStarted + at - h().time()); }
    // Waits for pocket k to drop and taps it 0.7 s into its fall, halfway down; when it dropped, into the rain.
    double catchPocket(GameScene11* layer, int k) {
        engine::MenuItem* pocket = layer->moneyPocketList.at(static_cast<size_t>(k));
        for (int frame = 0; frame < 60 * 20 && !pocket->isVisible(); ++frame)
            h().frames(1);
        const double dropped = h().time() - rainStarted;
        h().seconds(0.7 - kFrame);
        tapNode(pocket);
        return dropped;
    }
    static void expectAt(engine::Node* node, float x, float y) {
        EXPECT_NEAR(node->getPositionX(), x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), y, 0.01f);
    }

    // The pictures lying on the layer itself (floor notes, heaped pockets) drawn with an image among paths.
    static int lying(GameScene11* layer, const std::set<std::string>& paths) {
        int n = 0;
        for (engine::Node* child : layer->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            bool isRainNote = false;
            for (engine::Sprite* bill : layer->moneyList)
                isRainNote = isRainNote || bill == sprite;
            if (sprite && !isRainNote && paths.count(harness::Harness::state(sprite).texturePath))
                ++n;
        }
        return n;
    }
    // The child of node drawn with the image path.
    static engine::Node* picture(engine::Node* node, const std::string& path) {
        for (engine::Node* child : node->getChildren())
            if (harness::Harness::state(child).texturePath == path)
                return child;
        ADD_FAILURE() << "no child drawn with " << path;
        return node;
    }
    static std::set<std::string> notePictures() {
        std::set<std::string> paths;
        for (int i = 1; i <= 9; ++i)
            paths.insert("images/game11/game11_money" + std::to_string(i) + ".png");
        return paths;
    }
    // The fade into chapter N after the ending tap, as expectFadeIntoChapter; the events the sound heard during it.
    template <class Chapter> Chapter* expectFadeHearing(int chapter, std::vector<std::string>* heard) {
        const size_t before = audio().events().size();
        Chapter* next = expectFadeIntoChapter<Chapter>(chapter);
        const std::vector<std::string> events = audio().events();
        heard->assign(events.begin() + static_cast<long>(before), events.end());
        return next;
    }

    RecordingHost host;
    double rainStarted = 0;
};

TEST_F(Chapter11, CatchesAllTenPocketsAndFadesIntoChapterTwelve) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 10);
    GameScene11* layer = start();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 11);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 11);
    EXPECT_EQ(audio().currentTrack(), kAircon);
    EXPECT_TRUE(audio().isMusicLooping());

    // The room: the player just off the left edge, the remote off on the desk, the rain and the bar unseen.
    const float w = layer->player->getContentSize().width;
    EXPECT_EQ(layer->player->getPosition(), engine::Vec2(-w / 2, 416));
    EXPECT_EQ(layer->eye->getPosition(), engine::Vec2(69, 265));
    EXPECT_EQ(layer->rcBtn->getPosition(), engine::Vec2(400, 479));
    EXPECT_FALSE(layer->rcBtn->isEnabled());
    ASSERT_EQ(layer->moneyList.size(), 27u);
    ASSERT_EQ(layer->moneyPocketList.size(), 10u);
    EXPECT_EQ(harness::Harness::state(layer->moneyList.at(26)).texturePath, "images/game11/game11_money9.png");
    for (engine::MenuItem* pocket : layer->moneyPocketList)
        EXPECT_FALSE(pocket->isVisible());
    EXPECT_FALSE(layer->barBg->isVisible());
    EXPECT_FLOAT_EQ(layer->rightLabel->getPositionX() + layer->rightLabel->getContentSize().width / 2, 710);
    EXPECT_FLOAT_EQ(layer->leftLabel->getPositionX() - layer->leftLabel->getContentSize().width / 2, 10);

    // The two puffs breathe in turn: the first is fully out at 1 s, the second a second later.
    stepTo(1.0 + kFrame);
    EXPECT_EQ(layer->wind1->getOpacity(), 255);
    EXPECT_LT(layer->wind2->getOpacity(), 40);
    stepTo(2.0 + kFrame);
    EXPECT_EQ(layer->wind2->getOpacity(), 255);

    // Line 0 once he stands 20 inside the edge, upright.
    EXPECT_NEAR(untilLine(layer), 3.0, kSlack);
    expectAt(layer->player, w / 2 + 20, 416);
    EXPECT_FLOAT_EQ(layer->player->getRotation(), 0);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);

    // Line 1 at once with a glance aside; then the walk to the remote, which takes no tap until he is there.
    since = read(layer);
    EXPECT_NEAR(untilLine(layer), 0, kSlack);
    stepTo(0.2 + kFrame);
    expectAt(layer->eye, 74, 265);
    since = read(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    stepTo(1.0);
    tapNode(layer->rcBtn);
    EXPECT_EQ(timesPlayed("sounds/sound_btn2.wav"), 0);
    EXPECT_EQ(audio().currentTrack(), kAircon);
    stepTo(2.0 + kFrame);
    expectAt(layer->player, w / 2 + 248, 416);
    EXPECT_EQ(layer->rcBtn->getPosition(), engine::Vec2(397, 545));
    EXPECT_TRUE(layer->rcBtn->isEnabled());
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_GT(layer->menu->getLocalZOrder(), layer->player->getLocalZOrder());
    EXPECT_EQ(timesPlayed("sounds/sound_tree_attack2.mp3"), 1);

    // The remote: the hum stops, the puffs die away, it shows its off look and lands on the floor; line 2.
    tapNode(layer->rcBtn);
    since = h().time() - kFrame;
    tapNode(layer->rcBtn);
    EXPECT_EQ(timesPlayed("sounds/sound_btn2.wav"), 1) << "one tap is heard";
    EXPECT_FALSE(TQUtils::isBackgroundMusicPlaying());
    stepTo(0.5 + kFrame);
    EXPECT_EQ(layer->wind1->getOpacity(), 0);
    EXPECT_EQ(layer->wind2->getOpacity(), 0);
    for (engine::Node* look :
         {layer->rcBtn->getNormalImage(), layer->rcBtn->getSelectedImage(), layer->rcBtn->getDisabledImage()})
        EXPECT_EQ(harness::Harness::state(look).texturePath, "images/game11/game11_rc2.png");
    EXPECT_NEAR(untilLine(layer), 1.0, kSlack);
    expectAt(layer->rcBtn, 518, 451);
    EXPECT_EQ(timesPlayed("sounds/sound_jump.wav"), 1);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());

    // Lines 3 to 6, with a look up at the sky on line 6; the next tap grants the wish.
    for (int line = 2; line <= 5; ++line)
        since = read(layer);
    EXPECT_EQ(layer->textIndex, 7);
    stepTo(0.2 + kFrame);
    expectAt(layer->eye, 69, 271);
    since = read(layer);
    rainStarted = since;
    EXPECT_EQ(audio().currentTrack(), kRainTune);
    EXPECT_FALSE(audio().isMusicLooping());
    EXPECT_TRUE(layer->barBg->isVisible());
    EXPECT_TRUE(layer->progressLabel->isVisible());
    EXPECT_EQ(layer->progressLabel->getString(), "0원(0%)");
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_TRUE(layer->moneyList.at(0)->isVisible()) << "the first note falls at once";
    rainTo(1.0 - kFrame);
    EXPECT_FALSE(layer->moneyPocketList.at(0)->isVisible());
    rainTo(1.0 + kFrame);
    EXPECT_TRUE(layer->moneyPocketList.at(0)->isVisible()) << "the first pocket a second later";

    // Each catch heaps the pocket in its slot and grows the bar by a tenth.
    const struct {
        engine::Vec2 slot;
        const char* progress;
    } pile[] = {{{-28, 392}, "1억(10%)"}, {{52, 391}, "2억(20%)"},  {{125, 394}, "3억(30%)"}, {{187, 390}, "4억(40%)"},
                {{-25, 488}, "5억(50%)"}, {{59, 448}, "6억(60%)"},  {{112, 488}, "7억(70%)"}, {{-23, 578}, "8억(80%)"},
                {{56, 540}, "9억(90%)"},  {{20, 615}, "10억(100%)"}};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(catchPocket(layer, k), 1.0 + 1.3 * k, kSlack) << "a pocket every 1.3 s";
        EXPECT_EQ(layer->moneyPocketGetCnt, k + 1);
        EXPECT_FALSE(layer->moneyPocketList.at(static_cast<size_t>(k))->isVisible());
        EXPECT_EQ(layer->progressLabel->getString(), pile[k].progress);
        EXPECT_FLOAT_EQ(layer->barFill->getContentSize().width, 72.0f * (k + 1));
        EXPECT_EQ(lying(layer, {kPocketPicture}), k + 1);
        bool heaped = false;
        for (engine::Node* child : layer->getChildren())
            heaped = heaped || (harness::Harness::state(child).texturePath == kPocketPicture &&
                                child->getPosition() == pile[k].slot);
        EXPECT_TRUE(heaped);
    }
    EXPECT_EQ(timesPlayed("sounds/sound_item_get.mp3"), 10);
    EXPECT_FLOAT_EQ(layer->barFill->getContentSize().width, 720);

    // The last catch stops the rain: the notes in the air land, and no new one falls.
    const double tenthCaught = h().time() - kFrame - rainStarted;
    rainTo(tenthCaught + 1.5 - kSlack);
    EXPECT_TRUE(layer->gameModeLabel->isVisible()) << "the verdict comes 1.5 s after the last catch";
    rainTo(tenthCaught + 2.1);
    const int onFloor = lying(layer, notePictures());
    EXPECT_GT(onFloor, 0);

    // The win: a double hop, a nervous eye and line 7 after 1.3 s more.
    since = rainStarted;
    EXPECT_NEAR(untilLine(layer), 16.2, kSlack);
    EXPECT_EQ(layer->curText, layer->texts.at(7)->getString());
    EXPECT_EQ(layer->textIndex, 8);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    expectAt(layer->player, w / 2 + 248, 416);
    EXPECT_EQ(lying(layer, notePictures()), onFloor);
    EXPECT_TRUE(host.calls().empty()) << "no ads in this chapter";

    // On to chapter 12; the tune still sounding is stopped as the room goes, before chapter 12 brings its own.
    since = read(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_EQ(audio().currentTrack(), kRainTune);
    std::vector<std::string> heard;
    EXPECT_NE(expectFadeHearing<GameScene12>(12, &heard), nullptr);
    const auto stop = std::find(heard.begin(), heard.end(), "music stop");
    ASSERT_NE(stop, heard.end()) << ::testing::PrintToString(heard);
    for (auto event = heard.begin(); event != stop; ++event)
        EXPECT_NE(event->rfind("music play", 0), 0u) << *event;
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 12);
}

// Fewer than ten: the failing line after the last landing and a fresh run of the chapter.
TEST_F(Chapter11, MissingAPocketLosesAndStartsTheChapterOver) {
    const struct {
        const char* name;
        int caught;
    } runs[] = {{"nothing caught", 0}, {"all but the last", 9}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        GameScene11* layer = start();
        ASSERT_NE(layer, nullptr);
        playToTheRain(layer);
        for (int k = 0; k < run.caught; ++k)
            catchPocket(layer, k);
        ASSERT_EQ(layer->moneyPocketGetCnt, run.caught);

        // The tenth pocket lands 14.1 s into the rain, and the verdict is 1.5 s later.
        rainTo(14.1 + kFrame);
        auto* lost = dynamic_cast<engine::MenuItemSprite*>(layer->moneyPocketList.at(9));
        ASSERT_NE(lost, nullptr);
        EXPECT_FALSE(lost->isEnabled());
        EXPECT_FALSE(picture(lost, "images/game11/game11_money_effect.png")->isVisible());
        EXPECT_FALSE(picture(lost, kPocketPicture)->isVisible());
        EXPECT_TRUE(lost->getNormalImage()->isVisible()) << "only its shell fades away";
        rainTo(14.1 + 0.5 + kFrame);
        EXPECT_EQ(layer->moneyPocketList.at(9)->getOpacity(), 0);
        since = rainStarted;
        harness::LogCapture logged;
        EXPECT_NEAR(untilLine(layer), 15.6, kSlack);
        EXPECT_EQ(layer->curText, layer->texts.at(8)->getString());
        EXPECT_EQ(layer->textIndex, 9);
        EXPECT_FALSE(layer->gameModeLabel->isVisible());
        EXPECT_EQ(logged.count("money game lost"), 1);
        h().seconds(3.0);
        EXPECT_EQ(layer->textIndex, 9) << "the verdict is given once";

        since = read(layer);
        std::vector<std::string> heard;
        GameScene11* fresh = expectFadeHearing<GameScene11>(11, &heard);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->textIndex, 0);
        EXPECT_EQ(fresh->moneyPocketGetCnt, 0);
        EXPECT_EQ(fresh->moneyPocketIdx, 0);
        EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 11);
        // The old room's leave stops the tune, then the new room's hum starts.
        const auto stop = std::find(heard.begin(), heard.end(), "music stop");
        const auto hum = std::find(heard.begin(), heard.end(), std::string("music play ") + kAircon + " loop");
        EXPECT_LT(stop, hum) << ::testing::PrintToString(heard);
        EXPECT_NE(hum, heard.end());
        EXPECT_EQ(audio().currentTrack(), kAircon);
    }
}

// The tenth pocket falls while the ninth is still in the air; the ninth decides when the verdict comes, and
// whether it is a win.
TEST_F(Chapter11, TheVerdictWaitsForThePocketStillFalling) {
    const struct {
        const char* name;
        bool catchTheNinth;
        int expectedLine;
    } runs[] = {{"the ninth caught after the tenth", true, 7}, {"the ninth lands", false, 8}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        GameScene11* layer = start();
        ASSERT_NE(layer, nullptr);
        playToTheRain(layer);
        for (int k = 0; k < 8; ++k)
            catchPocket(layer, k);

        // The tenth drops 12.7 s in, a tenth of a second before the ninth lands. Catch the tenth at once.
        engine::MenuItem* ninth = layer->moneyPocketList.at(8);
        engine::MenuItem* tenth = layer->moneyPocketList.at(9);
        for (int frame = 0; frame < 60 * 20 && !tenth->isVisible(); ++frame)
            h().frames(1);
        ASSERT_TRUE(ninth->isVisible() && ninth->isEnabled());
        const int onFloor = lying(layer, notePictures());
        tapNode(tenth, 0.3f); // its top is still above the screen
        ASSERT_FALSE(tenth->isVisible());
        EXPECT_FALSE(layer->isVerdictTaken) << "the ninth is still falling";
        double last = h().time() - kFrame;
        if (run.catchTheNinth) {
            tapNode(ninth);
            ASSERT_FALSE(ninth->isVisible());
            last = h().time() - kFrame;
        } else {
            for (int frame = 0; frame < 60 && ninth->isEnabled(); ++frame)
                h().frames(1);
            ASSERT_FALSE(ninth->isEnabled());
            last = h().time();
        }
        EXPECT_TRUE(layer->isVerdictTaken);

        since = last;
        const double wait = untilLine(layer);
        EXPECT_NEAR(wait, run.expectedLine == 7 ? 2.8 : 1.5, kSlack);
        EXPECT_EQ(layer->curText, layer->texts.at(static_cast<size_t>(run.expectedLine))->getString());
        EXPECT_EQ(layer->textIndex, run.expectedLine + 1);

        // The first catch after the last drop stopped the rain: what was in the air has landed, nothing more.
        h().seconds(4.0);
        const int settled = lying(layer, notePictures());
        EXPECT_GE(settled, onFloor);
        h().seconds(3.0);
        EXPECT_EQ(lying(layer, notePictures()), settled);
        EXPECT_EQ(layer->textIndex, run.expectedLine + 1) << "the verdict is given once";
    }
}

// The draws behind one drop: where it falls from, how long it falls and when the next one follows.
TEST_F(Chapter11, EachDropDrawsItsPlaceItsFallAndTheNextDrop) {
    const struct {
        const char* name;
        bool pocket;
        std::deque<uint32_t> draws;
        float x;
        double fall;
        double next;
    } drops[] = {
        // pockets: x, whole seconds, tenths (+1), [the coin for a quick fall], then the gap's seconds and tenths
        {"pocket at its quickest and closest", true, {0, 0, 0, 0, 0}, 0, 1.4, 1.3},
        {"pocket at the right edge, slow, far", true, {610, 2, 9, 1, 1, 9}, 610, 3.0, 2.0},
        {"pocket past the range folds back, made quick", true, {611, 2, 9, 0, 1, 5}, 0, 1.4, 1.6},
        {"pocket exactly 1.4 s still tosses the coin", true, {5, 1, 3, 2, 1, 1}, 5, 1.4, 1.3},
        // notes: x, fall (2 + draw), tenths (+1), the whole-second draw, [the coin that shortens a long gap]
        {"note at its quickest and closest", false, {0, 0, 0, 0}, 0, 2, 0.4},
        {"note slow with a long gap kept", false, {560, 2, 9, 0, 1}, 560, 4, 1.0},
        {"note with a long gap cut to 0.6", false, {7, 1, 9, 0, 0}, 7, 3, 0.6},
        {"note with a middle gap left alone", false, {3, 0, 4, 0, 0}, 3, 2, 0.5},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        GameScene11* layer = start();
        ASSERT_NE(layer, nullptr);
        engine::Random::setSource(std::make_unique<ScriptedRandom>(drop.draws));
        engine::Node* first = drop.pocket ? static_cast<engine::Node*>(layer->moneyPocketList.at(0))
                                          : static_cast<engine::Node*>(layer->moneyList.at(0));
        engine::Node* second = drop.pocket ? static_cast<engine::Node*>(layer->moneyPocketList.at(1))
                                           : static_cast<engine::Node*>(layer->moneyList.at(1));
        if (drop.pocket)
            layer->showMoneyPocket();
        else
            layer->showMoney();
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(0));
        since = h().time();
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->getPosition(), engine::Vec2(drop.x, drop.pocket ? 1242 : 1280));

        const float floor = drop.pocket ? 378 : 416;
        // Whichever comes first, the fall's end or the next drop, is checked one frame either side.
        std::vector<std::pair<double, std::function<bool()>>> moments = {
            {drop.fall, [&] { return first->getPositionY() == floor; }},
            {drop.next, [&] { return second->isVisible(); }},
        };
        std::sort(moments.begin(), moments.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [at, happened] : moments) {
            stepTo(at - kSlack);
            EXPECT_FALSE(happened()) << "too early at " << at;
            stepTo(at + kSlack);
            EXPECT_TRUE(happened()) << "too late at " << at;
        }
    }
}

} // namespace
