// The toolkit's helpers the game leans on: random ranges, the toast band, the music state, the preload list,
// and the stage directions' timings.

#include <climits>
#include <set>

#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "toolkit/TQStageDirections.h"
#include "toolkit/TQUtils.h"

using namespace game_test;

namespace {

struct RandomRow {
    const char* name;
    int n;
    int base;
    uint32_t draw; // what the random source gives (clamped to the range)
    int expected;
};

// The draw is added to the base and the sign dropped: n 3, base 4, draw 2 gives 6, while n 3, base
// -5, draw 1 gives -4 and so 4. With one choice the draw of 99 is clamped to 0; with n at 0 or
// below the base comes back alone.
const RandomRow kRandomRows[] = {
    {"one_choice_is_always_zero", 1, 0, 99, 0},       {"lowest_of_three_from_four", 3, 4, 0, 4},
    {"highest_of_three_from_four", 3, 4, 2, 6},       {"an_empty_range_gives_the_base", 0, 7, 5, 7},
    {"a_negative_range_gives_the_base", -3, 2, 5, 2}, {"a_negative_sum_comes_out_positive", 3, -5, 1, 4},
};

class Arc4random : public ::testing::TestWithParam<RandomRow> {
protected:
    // The random source is shared by all tests in the process, so it is put back after each row,
    // even a failing one, lest later tests draw the constant.
    void TearDown() override { engine::Random::setSource(nullptr); }
};

TEST_P(Arc4random, DrawsFromTheEnginesSource) {
    const RandomRow& row = GetParam();
    engine::Random::setSource(std::make_unique<engine::ConstantRandom>(row.draw));
    EXPECT_EQ(TQUtils::getArc4random(row.n, row.base), row.expected);
    // Only the first row has base 0; there the one-argument call must agree with the two-argument
    // one.
    if (row.base == 0) {
        EXPECT_EQ(TQUtils::getArc4random(row.n), row.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, Arc4random, ::testing::ValuesIn(kRandomRows),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Set equality fails on a missing value as well as on a stray one. The fixed seed makes the 300
// draws the same on each run.
TEST(Arc4randomSeeded, CoversTheWholeRangeAndNothingElse) {
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(12345));
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(TQUtils::getArc4random(3, 4));
    EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(TQUtils::getArc4random(0), 0);
    // There is no fixture here to restore the shared source, so the test does it by hand.
    engine::Random::setSource(nullptr);
}

// The toast band: the newest top child of the running scene.
engine::LayerColor* topToast(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty())
        return nullptr;
    engine::Node* last = scene->getChildren().back();
    // The order INT_MAX tells a toast from ordinary content, so null means that the scene is empty
    // or its last child is something else.
    return last->getLocalZOrder() == INT_MAX ? dynamic_cast<engine::LayerColor*>(last) : nullptr;
}

TEST_F(GameTest, AToastSitsWhereItsPositionSaysAndLeavesAfterItsTime) {
    const std::pair<int, float> rows[] = {
        {TOAST_TOP, 1024.f}, {TOAST_MIDDLE, 640.f}, {TOAST_BOTTOM, 256.f}, {7, 256.f}};
    for (const auto& [pos, y] : rows) {
        SCOPED_TRACE(pos);
        // Each row gets a new scene, so that topToast cannot find the band of the row before.
        h().run(engine::Scene::create());
        TQUtils::showToast("닉네임을 입력해 주세요", static_cast<ToastPos>(pos));
        engine::LayerColor* band = topToast(h().scene());
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->getPosition(), engine::Vec2(0, y));
        EXPECT_EQ(band->getContentSize(), engine::Size(720, 69));

        // In over 0.1 s, held for 2 s, out over 0.3 s, then gone.
        h().seconds(0.2);
        EXPECT_EQ(band->getOpacity(), 230);
        h().seconds(1.8);
        ASSERT_EQ(topToast(h().scene()), band);
        EXPECT_EQ(band->getOpacity(), 230) << "still held at 2 s";
        // The fade runs from 2.1 s to 2.4 s, so at 2.3 s the opacity must lie strictly between 230
        // and 0. The last step brings the clock to 2.45 s, just past the removal.
        h().seconds(0.3);
        ASSERT_EQ(topToast(h().scene()), band) << "still fading out at 2.3 s";
        EXPECT_GT(band->getOpacity(), 0);
        EXPECT_LT(band->getOpacity(), 230);
        h().seconds(0.15);
        EXPECT_EQ(topToast(h().scene()), nullptr) << "gone 2.4 s after it came";
    }
}

TEST_F(GameTest, AToastGoesWithItsScene) {
    h().run(engine::Scene::create());
    TQUtils::showToast("하나", TOAST_BOTTOM);
    h().run(engine::Scene::create());
    EXPECT_EQ(topToast(h().scene()), nullptr);
    h().seconds(3.0); // its actions died with it
}

TEST_F(GameTest, MusicPlayedOnceStopsByItselfAndStopMeansStopped) {
    TQUtils::playBackgroundMusic("sounds/sound_people.mp3", true);
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
    TQUtils::stopBackgroundMusic();
    EXPECT_FALSE(TQUtils::isBackgroundMusicPlaying());

    const std::string once = "sounds/sound_news_end.mp3";
    // The length is read from the sound itself, so the checks at half time and 0.1 s past the end
    // hold whatever its duration; a length of 0 would make them meaningless.
    const double length =
        engine::RecordingAudioDevice::soundDuration(engine::FileUtils::getInstance().fullPathForFilename(once));
    ASSERT_GT(length, 0.0);
    TQUtils::playBackgroundMusic(once);
    EXPECT_FALSE(audio().isMusicLooping());
    h().seconds(length / 2);
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
    h().seconds(length / 2 + 0.1);
    EXPECT_FALSE(TQUtils::isBackgroundMusicPlaying());
}

// The order the list is asked for: stop everything, then runs of effects (E) and music (M) as they alternate.
TEST_F(GameTest, ThePreloadStopsEverythingThenAsksInItsOrder) {
    // Music is started so that the preload has something to stop, then the history is cleared so
    // that events[0] belongs to the preload.
    TQUtils::playBackgroundMusic("sounds/sound_people.mp3", true);
    audio().clearHistory();
    environment()->soundPreload();

    std::vector<std::string> events = audio().events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "music stop");
    EXPECT_EQ(events[1], "effect stop all");

    // Packs the events into runs: effect, effect, music becomes "2E 1M". An event of neither kind
    // counts as '?', so it spoils the comparison instead of being skipped.
    std::string runs;
    char kind = 0;
    int length = 0;
    for (size_t i = 2; i < events.size(); ++i) {
        const char next = events[i].rfind("preload effect ", 0) == 0  ? 'E'
                          : events[i].rfind("preload music ", 0) == 0 ? 'M'
                                                                      : '?';
        if (next != kind && length)
            runs += std::to_string(length) + kind + " ";
        length = next == kind ? length + 1 : 1;
        kind = next;
    }
    // No change of kind follows the last run to close it; without this line the final "15M" would
    // be missing.
    runs += std::to_string(length) + kind;
    EXPECT_EQ(runs, "14E 1M 9E 2M 2E 15M");
    EXPECT_EQ(audio().preloadedEffects().front(), "sounds/sound_btn_click_game.wav");
    EXPECT_EQ(audio().preloadedMusic().back(), "sounds/sound_bgm_main.mp3");
}

struct WobbleRow {
    int k;
    float t;
};

// A walking character's waddle lasts k x 0.8 + t whatever its walk, and ends upright.
TEST_F(GameTest, TheWalkWobbleLastsItsSwingsAndEndsUpright) {
    for (const WobbleRow row : {WobbleRow{3, 0.3f}, WobbleRow{2, 0.3f}, WobbleRow{1, 0.5f}}) {
        SCOPED_TRACE(row.k);
        h().run(engine::Scene::create());
        engine::Node* walker = engine::Node::create();
        h().scene()->addChild(walker);
        TQStage::walkWobble(walker, row.k, row.t);
        h().seconds(0.2);
        EXPECT_LT(walker->getRotation(), -1.0f) << "the first swing leans left";
        // For k = 3 and t = 0.3 the whole lasts 2.7 s. This stops one 1/30 s frame short of that,
        // and the next step crosses the end with 1e-4 to spare for rounding.
        h().seconds(row.k * 0.8 + row.t - 0.2 - 1.0 / 30);
        EXPECT_EQ(walker->getNumberOfRunningActions(), 1u);
        h().seconds(1.0 / 30 + 1e-4);
        EXPECT_EQ(walker->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(walker->getRotation(), 0.0f);
    }
}

TEST_F(GameTest, TheEyeJitterAndGlanceEndWhereTheyBegan) {
    h().run(engine::Scene::create());
    engine::Node* eye = engine::Node::create();
    h().scene()->addChild(eye);
    eye->setPosition(100, 200);
    TQStage::eyeJitter(eye, 4);
    // Checked before any time passes: the call itself applies the first shift of 2.
    EXPECT_EQ(eye->getPosition(), engine::Vec2(102, 200));
    h().seconds(0.85 + 0.02);
    EXPECT_EQ(eye->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(eye->getPositionX(), 100.0f, 1e-3f);

    // Starts from where the jitter left the eye, so any leftover drift would show here too. At 1.0
    // s the eye is 5 to the right, and by 2.5 s it is back.
    TQStage::eyeGlance(eye);
    h().seconds(1.0);
    EXPECT_NEAR(eye->getPositionX(), 105.0f, 1e-3f);
    h().seconds(1.5);
    EXPECT_NEAR(eye->getPositionX(), 100.0f, 1e-3f);
    EXPECT_EQ(eye->getNumberOfRunningActions(), 0u);
}

// Two pictures opaque only in their left halves: their boxes can meet where no drawn pixel does.
TEST_F(GameTest, SpritesCollideByBoxOrByDrawnPixels) {
    harness::TempDir pictures;
    const std::string path = pictures.file("half.png");
    ASSERT_TRUE(harness::writePng(path, 40, 40, [](int x, int) {
        return x < 20 ? engine::Color4B(255, 0, 0, 255) : engine::Color4B(0, 0, 0, 0);
    }));
    h().run(engine::Scene::create());
    engine::Sprite* a = engine::Sprite::create(path);
    engine::Sprite* b = engine::Sprite::create(path);
    h().scene()->addChild(a);
    h().scene()->addChild(b);
    a->setPosition(100, 100);

    // Sprite a spans x 80 to 120, opaque from 80 to 100. With b at 130 the boxes overlap from 110
    // to 120, but b's opaque part begins at 110, so no pixels meet. At 110 b is opaque from 90 to
    // 110 and they do; at 150 its box begins at 130, clear of a.
    const std::pair<float, bool> rows[] = {{130, false}, {110, true}, {150, false}};
    // Once drawn, the picture's pixels live in the renderer: the answers stay the same.
    for (const bool drawn : {false, true}) {
        if (drawn)
            h().screenshot();
        for (const auto& [bx, pixelsMeet] : rows) {
            SCOPED_TRACE(std::to_string(bx) + (drawn ? " drawn" : ""));
            b->setPosition(bx, 100);
            // Each box reaches 20 from its centre, so they overlap while the centres are less than
            // 40 apart: 100 + 40 = 140.
            EXPECT_EQ(TQUtils::areSpritesColliding(a, b, false), bx < 140);
            EXPECT_EQ(TQUtils::areSpritesColliding(a, b, true), pixelsMeet);
        }
    }
    // Confirms that the texture had given up its own pixels, so the drawn pass got its answers
    // without them.
    EXPECT_FALSE(a->getTexture()->hasPixels());
}

} // namespace
