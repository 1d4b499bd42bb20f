// Chapter 13 in the traffic jam: the roll-in to the start line, the two lanes dragged open and locked, the drive
// up through the gap to the goal and on into chapter 14, the crash into a car and the restart with a new jam, the
// drag limits of the lanes and the car, the forgiving crash box, and how the jam is drawn from the random source.

#include "GameFixture.h"
#include "chapters/GameScene13.h"
#include "chapters/GameScene14.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "toolkit/TQUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace game_test;

namespace {

const double kTimeSlack = kFrame + 1e-6;
const char* const kMusic = "sounds/sound_car_excel.mp3";
const char* const kGoalSound = "sounds/sound_tree_attack2.mp3";
const char* const kCrashSounds[] = {"sounds/sound_strike.mp3", "sounds/sound_car_bbang.mp3"};
const float kStartLine = 307;
const float kLaneY = 604;

const int kFree = 0;
const int kHeld = 1;
const int kLocked = 2;

// Hands out a fixed list of draws in order, and notes any draw that would not fit the range asked for.
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> draws) : m_draws(std::move(draws)) {}
    uint32_t uniform(uint32_t n) override {
        const uint32_t value = m_next < m_draws.size() ? m_draws[m_next] : 0;
        ++m_next;
        if (value >= n)
            ++outOfRange;
        return value < n ? value : 0;
    }
    int outOfRange = 0;

private:
    std::vector<uint32_t> m_draws;
    size_t m_next = 0;
};

// One finger event of a drag: down, move, up or taken away by the system.
struct Step {
    char phase;
    float x;
    float y;
};

// A drag written as "d300,877 m250,877 u250,877": down, move, up at design points; "c" alone is a cancel.
std::vector<Step> parse(const std::string& script) {
    std::vector<Step> steps;
    std::istringstream words(script);
    std::string word;
    while (words >> word) {
        Step step{word[0], 0, 0};
        if (step.phase != 'c')
            std::sscanf(word.c_str() + 1, "%f,%f", &step.x, &step.y);
        steps.push_back(step);
    }
    return steps;
}

class Chapter13 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene13* start() {
        environment()->nickName = "테스터";
        h().run(GameScene13::createScene());
        since = h().time();
        return layer();
    }
    GameScene13* layer() { return dynamic_cast<GameScene13*>(h().find({13})); }

    // Steps until the dialogue index reaches n; false when it does not within the time.
    bool waitIndex(GameScene13* chapter, int n, double seconds) {
        for (int frame = 0; frame < seconds * 60 && chapter->textIndex != n; ++frame)
            h().frames(1);
        return chapter->textIndex == n;
    }
    // Rolls in, reads line 0 and starts the drag game.
    GameScene13* startDriving() {
        GameScene13* chapter = start();
        EXPECT_TRUE(waitIndex(chapter, 1, 3.0));
        read(chapter);
        EXPECT_TRUE(chapter->running);
        return chapter;
    }

    // Plays the finger events, one frame after each.
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            const engine::Vec2 p(step.x, step.y);
            switch (step.phase) {
            case 'd':
                h().down(p);
                break;
            case 'm':
                h().move(p);
                break;
            case 'u':
                h().up(p);
                break;
            default:
                h().cancel();
                break;
            }
            h().frames(1);
        }
    }
    // Whether the chapter's own listener would take a finger that lands at p.
    static bool claims(GameScene13* chapter, const engine::Vec2& p) {
        engine::Touch* touch = engine::Touch::create(9, p);
        const bool claimed = chapter->onTouchBegan(touch, nullptr);
        if (claimed)
            chapter->onTouchEnded(touch, nullptr);
        return claimed;
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return engine::Vec2(box.getMidX(), box.getMidY());
    }
    static std::string imageOf(engine::Sprite* car) { return harness::Harness::state(car).texturePath; }

    int musicStarts() {
        int n = 0;
        for (const std::string& event : audio().events())
            n += event.rfind(std::string("music play ") + kMusic, 0) == 0 ? 1 : 0;
        return n;
    }

    double since = 0;
};

TEST_F(Chapter13, LanesOpenedTheCarDrivesThroughToTheGoalAndIntoChapter14) {
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(13));
    TQUtils::playBackgroundMusic("sounds/sound_bgm_game7.mp3", true);
    GameScene13* chapter = start();
    EXPECT_EQ(audio().currentTrack(), kMusic) << "the engine's roar replaces the last chapter's music";
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_EQ(environment()->getCurSceneScreen(), 13);
    EXPECT_EQ(chapter->playerCar->getPosition(), engine::Vec2(360, 157));
    EXPECT_FALSE(claims(chapter, centreOf(chapter->leftLane))) << "no drag before the game";

    // Half a second, the roll up to the start line over 1.5 s, half a second more, then line 0. The car must rest
    // on the line exactly, or a sideways drag along it would be thrown away as a move below it.
    waitForLine(chapter, 3);
    EXPECT_NEAR(h().time() - since, 2.5, kTimeSlack);
    EXPECT_EQ(chapter->textIndex, 1);
    EXPECT_EQ(chapter->curText, chapter->texts.at(0)->getString());
    EXPECT_EQ(chapter->playerCar->getPositionY(), kStartLine);
    EXPECT_EQ(chapter->textNameBg->getPositionX(), 8);

    read(chapter);
    EXPECT_TRUE(chapter->running);
    EXPECT_TRUE(chapter->gameModeLabel->isVisible());
    EXPECT_EQ(chapter->gameModeLabel->getString(), "게임 모드");
    EXPECT_FALSE(chapter->textLabel->isVisible());
    EXPECT_FALSE(chapter->textBgBtn->isEnabled());

    // The left lane to -50, -100, one flick past to -120, then the next move snaps it to -100 and locks it; the
    // right lane the mirror way to 460. The cars lean with where their lane ends up, not with the flick.
    struct Move {
        float touchX;
        float laneX;
        int tag;
    };
    const struct {
        engine::LayerColor* lane;
        float downX;
        std::vector<Move> moves;
    } openings[] = {
        {chapter->leftLane, 300, {{250, -50, kHeld}, {200, -100, kHeld}, {180, -120, kHeld}, {170, -100, kLocked}}},
        {chapter->rightLane, 420, {{470, 410, kHeld}, {520, 460, kHeld}, {540, 480, kHeld}, {550, 460, kLocked}}},
    };
    for (const auto& opening : openings) {
        play({{'d', opening.downX, 877}});
        for (const Move& move : opening.moves) {
            play({{'m', move.touchX, 877}});
            EXPECT_EQ(opening.lane->getPositionX(), move.laneX) << "finger at " << move.touchX;
            EXPECT_EQ(opening.lane->getTag(), move.tag) << "finger at " << move.touchX;
            EXPECT_EQ(opening.lane->getPositionY(), kLaneY);
        }
        play({{'u', opening.moves.back().touchX, 877}});
        EXPECT_EQ(opening.lane->getTag(), kLocked);
    }
    for (engine::Sprite* car : chapter->leftCars)
        EXPECT_FLOAT_EQ(car->getRotation(), -100.0f / static_cast<float>(car->getTag()));
    for (engine::Sprite* car : chapter->rightCars)
        EXPECT_FLOAT_EQ(car->getRotation(), 100.0f / static_cast<float>(car->getTag()));

    // A locked lane stays put for good.
    play({{'d', 200, 877}, {'m', 250, 877}, {'u', 250, 877}});
    EXPECT_EQ(chapter->leftLane->getPositionX(), -100);

    // Straight up the middle in steps of 8 until the roof passes 1260.
    const engine::Rect car = chapter->playerCar->getBoundingBox();
    float y = car.getMidY();
    play({{'d', 360, y}});
    for (int step = 0; step < 200 && chapter->textIndex == 1; ++step)
        play({{'m', 360, y += 8}});
    ASSERT_EQ(chapter->textIndex, 3) << "the goal reads line 2, skipping the crash line";
    EXPECT_EQ(chapter->curText, chapter->texts.at(2)->getString());
    EXPECT_GT(chapter->playerCar->getPositionY() + chapter->playerCar->getContentSize().height, 1260);
    EXPECT_FALSE(chapter->running);
    EXPECT_FALSE(chapter->gameModeLabel->isVisible());
    EXPECT_EQ(timesPlayed(kGoalSound), 1);
    for (const char* sound : kCrashSounds)
        EXPECT_EQ(timesPlayed(sound), 0) << sound;
    EXPECT_EQ(audio().currentTrack(), "") << "the roar stops at the goal";
    for (engine::Node* node :
         {static_cast<engine::Node*>(chapter->leftLane), static_cast<engine::Node*>(chapter->rightLane),
          static_cast<engine::Node*>(chapter->playerCar)})
        EXPECT_EQ(node->getTag(), kLocked);

    // Nothing is dragged after the goal: the finger still lifted from the car moves it no more.
    const engine::Vec2 parked = chapter->playerCar->getPosition();
    play({{'m', 360, y + 40}, {'u', 360, y + 40}});
    EXPECT_EQ(chapter->playerCar->getPosition(), parked);
    EXPECT_FALSE(claims(chapter, centreOf(chapter->playerCar)));

    // The boast, then the fade into chapter 14; the code is chapter 14's from the tap.
    read(chapter);
    EXPECT_EQ(chapter->textIndex, 4);
    EXPECT_EQ(chapter->curText, chapter->texts.at(3)->getString());
    read(chapter);
    EXPECT_FALSE(chapter->textLabel->isVisible());
    EXPECT_FALSE(chapter->textBgBtn->isEnabled());
    expectFadeIntoChapter<GameScene14>(14);
    EXPECT_EQ(h().find({13}), nullptr);
    EXPECT_NE(audio().currentTrack(), kMusic);
    EXPECT_EQ(musicStarts(), 1);
}

// The jam as laid out: each car's picture, tag and place, lane by lane.
std::vector<std::string> layoutOf(GameScene13* chapter) {
    std::vector<std::string> layout;
    for (const auto* cars : {&chapter->leftCars, &chapter->rightCars})
        for (engine::Sprite* car : *cars)
            layout.push_back(harness::Harness::state(car).texturePath + " " + std::to_string(car->getTag()) + " " +
                             std::to_string(car->getPositionX()) + "," + std::to_string(car->getPositionY()));
    return layout;
}

TEST_F(Chapter13, ACrashReadsTheAccidentAndRestartsWithANewJam) {
    engine::Random::setSource(std::make_unique<engine::SeededRandom>(7));
    store()->setIntegerForKey("UDKey_GAME_STAGE", 13);
    GameScene13* chapter = startDriving();
    const std::vector<std::string> firstJam = layoutOf(chapter);

    // With both lanes closed: a little up first, so the finger is clearly above the start line, then across under
    // the right lane's first car and straight up into it.
    engine::Sprite* target = chapter->rightCars.at(0);
    const float targetX = chapter->rightLane->convertToWorldSpace(target->getPosition()).x;
    const engine::Vec2 centre = centreOf(chapter->playerCar);
    float x = std::round(centre.x);
    float y = std::round(centre.y) + 16;
    play({{'d', x, y - 16}, {'m', x, y}});
    for (; x < std::round(targetX) && chapter->textIndex == 1; x = std::min(x + 8, std::round(targetX)))
        play({{'m', x, y}});
    play({{'m', x, y}});
    EXPECT_NEAR(chapter->playerCar->getPositionX(), targetX, 1) << "the car is under its target";
    for (int step = 0; step < 200 && chapter->textIndex == 1; ++step)
        play({{'m', x, y += 8}});
    ASSERT_EQ(chapter->textIndex, 2);
    EXPECT_EQ(chapter->curText, chapter->texts.at(1)->getString());
    EXPECT_LT(chapter->playerCar->getPositionY() + chapter->playerCar->getContentSize().height, 1260);
    EXPECT_GE(chapter->playerCar->getPositionY() + chapter->playerCar->getContentSize().height - 10,
              chapter->rightLane->convertToWorldSpace(target->getPosition()).y)
        << "stopped by the car, not short of it";
    for (const char* sound : kCrashSounds)
        EXPECT_EQ(timesPlayed(sound), 1) << sound;
    EXPECT_EQ(timesPlayed(kGoalSound), 0);
    EXPECT_EQ(audio().currentTrack(), "");
    EXPECT_FALSE(chapter->gameModeLabel->isVisible());
    EXPECT_FALSE(chapter->running);
    play({{'u', x, y}});
    EXPECT_FALSE(claims(chapter, centreOf(chapter->rightLane))) << "the jam is done with after the crash";

    // The tap after the accident line starts the chapter over through the fade: a fresh layer, a new jam.
    read(chapter);
    EXPECT_FALSE(chapter->textLabel->isVisible());
    expectFadeIntoChapter<GameScene13>(13);
    GameScene13* again = layer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->textIndex, 0);
    EXPECT_FALSE(again->running);
    EXPECT_EQ(again->playerCar->getPosition(), engine::Vec2(360, 157)) << "rolling in anew";
    EXPECT_NE(layoutOf(again), firstJam);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 1), 13);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_EQ(musicStarts(), 2) << "the fresh layer starts the roar again";
    EXPECT_TRUE(waitIndex(again, 1, 3.0));
}

// Leaving the chapter any other way, in the middle of the drive, silences the roar too.
TEST_F(Chapter13, LeavingMidDriveStopsTheRoar) {
    startDriving();
    ASSERT_EQ(audio().currentTrack(), kMusic);
    h().run(engine::Scene::create());
    EXPECT_EQ(audio().currentTrack(), "");
}

// The drag limits. Every row starts with the game just begun: the lanes closed at 0 and 360 (y 604, 546 high),
// the car at (360, 307), 150 x 230, its box x 285..435 and y 307..537.
enum class Dragged { LeftLane, RightLane, Car };

struct DragCase {
    const char* name;
    const char* steps;
    Dragged object;
    engine::Vec2 position;
    int tag;
};

class Chapter13Drag : public Chapter13, public testing::WithParamInterface<DragCase> {};

TEST_P(Chapter13Drag, EndsWhereItsLimitsAllow) {
    GameScene13* chapter = startDriving();
    play(parse(GetParam().steps));
    engine::Node* node = GetParam().object == Dragged::LeftLane    ? static_cast<engine::Node*>(chapter->leftLane)
                         : GetParam().object == Dragged::RightLane ? static_cast<engine::Node*>(chapter->rightLane)
                                                                   : static_cast<engine::Node*>(chapter->playerCar);
    EXPECT_EQ(node->getPosition(), GetParam().position);
    EXPECT_EQ(node->getTag(), GetParam().tag);
    EXPECT_EQ(chapter->textIndex, 1) << "no crash and no goal";
}

INSTANTIATE_TEST_SUITE_P(
    Chapter13, Chapter13Drag,
    testing::Values(
        // Pushed against its home the lane stays there and takes the finger's grip again from there, so the
        // first pull back moves it at once.
        DragCase{"LeftLaneCannotGoRight", "d300,877 m350,877 m340,877 u340,877", Dragged::LeftLane, {-10, 604}, kFree},
        DragCase{"LeftLaneOvershootsThenLocks",
                 "d300,877 m250,877 m100,877 m90,877 u90,877 d100,877 m150,877 u150,877",
                 Dragged::LeftLane,
                 {-100, 604},
                 kLocked},
        DragCase{"LeftLaneReleasedHalfOpenIsGrabbedAgain",
                 "d300,877 m240,877 u240,877 d200,877 m180,877 u180,877",
                 Dragged::LeftLane,
                 {-80, 604},
                 kFree},
        DragCase{"RightLaneCannotGoLeft", "d420,877 m380,877 m390,877 u390,877", Dragged::RightLane, {370, 604}, kFree},
        DragCase{"RightLaneOvershootsThenLocks",
                 "d420,877 m470,877 m620,877 m630,877 u630,877",
                 Dragged::RightLane,
                 {460, 604},
                 kLocked},
        DragCase{"RightLaneReleasedHalfOpenIsGrabbedAgain",
                 "d420,877 m480,877 u480,877 d500,877 m520,877 u520,877",
                 Dragged::RightLane,
                 {440, 604},
                 kFree},
        // Both lanes' boxes hold x 360; the left one is asked first.
        DragCase{"TheSharedEdgeGrabsTheLeftLane", "d360,877 m340,877 u340,877", Dragged::LeftLane, {-20, 604}, kFree},
        DragCase{"AFingerOffTheLaneMovesNothing",
                 "d300,877 m250,877 m250,500 m100,500 u100,500",
                 Dragged::LeftLane,
                 {-50, 604},
                 kFree},
        DragCase{"ATouchStartingOffEverythingDragsNothing",
                 "d600,400 m600,877 m650,877 u650,877",
                 Dragged::RightLane,
                 {360, 604},
                 kFree},
        // A finger the system takes away lets go: the next finger grabs afresh instead of yanking the lane along
        // with the old grip.
        DragCase{"ACancelledTouchLetsGo",
                 "d300,877 m250,877 c d100,877 m90,877 u90,877",
                 Dragged::LeftLane,
                 {-60, 604},
                 kFree},
        DragCase{"CarMovesAlongTheStartLine", "d360,420 m400,420 u400,420", Dragged::Car, {400, 307}, kFree},
        DragCase{"CarPushedBelowTheLineKeepsItsPlace", "d360,420 m380,400 u380,400", Dragged::Car, {360, 307}, kFree},
        DragCase{"CarStopsAtTheLeftEdge",
                 "d360,420 m300,420 m240,420 m180,420 m120,420 m60,420 m40,420 m20,420",
                 Dragged::Car,
                 {75, 307},
                 kHeld},
        DragCase{"CarStopsAtTheRightEdge",
                 "d360,420 m420,420 m480,420 m540,420 m600,420 m660,420 m680,420 m700,420",
                 Dragged::Car,
                 {645, 307},
                 kHeld}),
    [](const testing::TestParamInfo<DragCase>& testInfo) { return std::string(testInfo.param.name); });

// The player's car counts only by the middle half of its width: at (360, 307) its crash box is x 322.5..397.5 and
// y 313..527. A traffic car of the right lane is put beside it at a chosen gap.
TEST_F(Chapter13, OnlyTheMiddleOfThePlayersCarCanCrash) {
    const struct {
        const char* name;
        float gap;
        float rotation;
        bool crash;
    } cases[] = {
        {"touching edges", 0, 0, true},
        {"one apart", 1, 0, false},
        {"under the car's own side", 20, 0, false},
        {"leaning into it", 1, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene13* chapter = startDriving();
        engine::Sprite* car = chapter->rightCars.at(0);
        car->setPosition(397.5f + c.gap + car->getContentSize().width / 2 - 360, 400 - kLaneY);
        car->setRotation(c.rotation);
        h().frames(1);
        EXPECT_EQ(chapter->textIndex, c.crash ? 2 : 1);
        EXPECT_EQ(chapter->running, !c.crash);
    }
}

// A frame in which the car meets a traffic car and has also reached the top is a crash, never the goal.
TEST_F(Chapter13, ACrashAtTheGoalIsOnlyACrash) {
    GameScene13* chapter = startDriving();
    chapter->playerCar->setPosition(360, 1100);
    engine::Sprite* car = chapter->leftCars.at(3);
    car->setPosition(360 - chapter->leftLane->getPositionX(), 1150 - kLaneY);
    h().frames(1);
    EXPECT_EQ(chapter->textIndex, 2);
    EXPECT_EQ(chapter->curText, chapter->texts.at(1)->getString());
    EXPECT_EQ(timesPlayed(kGoalSound), 0);
    h().seconds(5);
    EXPECT_EQ(chapter->textIndex, 2) << "the goal line never follows";
}

// Each car draws its tag (7..10), then its slot's shake (x 0..5, y 0..15) and the two signs; only then are the
// cars shuffled, so the picture carries its tag to a new slot while the shake stays with the slot.
TEST_F(Chapter13, TheJamIsDrawnCarBySlotThenShuffled) {
    std::vector<uint32_t> draws;
    for (int lane = 0; lane < 2; ++lane) {
        for (uint32_t i = 0; i < 4; ++i)
            draws.insert(draws.end(), {i, i + 1, 3 * i + 2, i % 2, i < 2 ? 0u : 1u});
        draws.insert(draws.end(), {0, 0, 0});
    }
    auto* random = new ScriptedRandom(draws);
    engine::Random::setSource(std::unique_ptr<engine::RandomSource>(random));
    GameScene13* chapter = start();
    EXPECT_EQ(random->outOfRange, 0);

    const engine::Vec2 slots[2][4] = {{{93, 26}, {225, 32}, {93, 304}, {223, 306}},
                                      {{42, 32}, {174, 36}, {42, 300}, {172, 294}}};
    const engine::Vector<engine::Sprite*>* lanes[] = {&chapter->leftCars, &chapter->rightCars};
    for (int lane = 0; lane < 2; ++lane) {
        SCOPED_TRACE(lane == 0 ? "left" : "right");
        std::vector<int> order;
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* car = lanes[lane]->at(k);
            const std::string image = imageOf(car);
            ASSERT_EQ(image.rfind("images/game13/game13_car", 0), 0u) << image;
            const int drawn = image[image.size() - 5] - '1';
            order.push_back(drawn);
            EXPECT_EQ(car->getTag(), 7 + drawn) << "the tag goes with the picture";
            const float jx = static_cast<float>(k + 1) * (k % 2 == 0 ? -1 : 1);
            const float jy = static_cast<float>(3 * k + 2) * (k < 2 ? -1 : 1);
            EXPECT_EQ(car->getPosition(),
                      engine::Vec2(slots[lane][k].x + jx + car->getContentSize().width / 2, slots[lane][k].y + jy))
                << "the shake stays with slot " << k;
            EXPECT_EQ(car->getAnchorPoint(), engine::Vec2(0.5f, 0));
        }
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_NE(order, sorted) << "the cars were shuffled";
    }
}

} // namespace
