// Chapter 7 in the player's room: line 0, the choice and its two openings, the phone that comes in a glow, the
// tilt game won by steering the phone onto the turning mark or ended by its 20-second clock, and the fade into
// chapter 8 with the room's music playing on; plus the tilt that comes too early and the walls of the room.

#include "GameFixture.h"
#include "chapters/GameScene7.h"
#include "chapters/GameScene8.h"
#include "engine/Device.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

#include <algorithm>
#include <cmath>

using namespace game_test;

namespace {

const double kTimeSlack = kFrame + 1e-6;

const char* const kMusic = "sounds/sound_bgm_game7.mp3";
const char* const kFoundSound = "sounds/sound_item_found.mp3";
const char* const kLandSound = "sounds/sound_tree_attack2.mp3";
const char* const kKeyboardSound = "sounds/sound_keyboard.mp3";
const char* const kTiltMode = "게임 모드\n(폰을 기울여 보세요)";

// The room's own nodes, found once at the start by their pictures.
struct Room {
    engine::Sprite* player = nullptr;
    engine::Sprite* eye = nullptr;
    engine::Sprite* phone = nullptr;
    engine::Sprite* glow = nullptr;
    engine::Sprite* target = nullptr;
    engine::Label* title = nullptr;
    engine::Menu* choice = nullptr;
    engine::MenuItem* answers[2] = {nullptr, nullptr};
};

class Chapter7 : public GameTest {
protected:
    void TearDown() override {
        engine::Device::setAccelerometerEnabled(false);
        GameTest::TearDown();
    }

    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene7* start() {
        environment()->nickName = "테스터";
        h().run(GameScene7::createScene());
        since = h().time();
        auto* layer = dynamic_cast<GameScene7*>(h().find({7}));
        if (layer)
            room = roomOf(layer);
        return layer;
    }

    static Room roomOf(GameScene7* layer) {
        Room r;
        for (engine::Node* child : layer->getChildren()) {
            const std::string picture = harness::Harness::state(child).texturePath;
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (picture == "images/game7/game7_player.png")
                r.player = sprite;
            else if (picture == "images/game7/game7_phone.png")
                r.phone = sprite;
            else if (picture == "images/game7/game7_phone_effect.png")
                r.glow = sprite;
            else if (picture == "images/game7/game7_phone_target.png")
                r.target = sprite;
            if (auto* label = dynamic_cast<engine::Label*>(child))
                r.title = label;
            auto* menu = dynamic_cast<engine::Menu*>(child);
            if (menu && menu != layer->textMenu && menu->getChildren().size() == 2) {
                r.choice = menu;
                r.answers[0] = dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0));
                r.answers[1] = dynamic_cast<engine::MenuItem*>(menu->getChildren().at(1));
            }
        }
        if (r.player && !r.player->getChildren().empty())
            r.eye = dynamic_cast<engine::Sprite*>(r.player->getChildren().at(0));
        return r;
    }
    bool complete() const {
        return room.player && room.eye && room.phone && room.glow && room.target && room.title && room.choice &&
               room.answers[0] && room.answers[1];
    }

    void tapAnswer(int answer) {
        engine::MenuItem* item = room.answers[answer];
        const engine::Size size = item->getContentSize();
        h().tap(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // From the entrance to the tap that opens the tilt game, answering the choice with answer (0 or 1).
    void playToTiltGame(GameScene7* layer, int answer) {
        untilLineStarts(layer);
        readLine(layer);
        h().frames(1);
        tapAnswer(answer);
        readLine(layer); // line 2
        readLine(layer); // the phone
        untilLineStarts(layer);
        for (int line = 4; line <= 8; ++line)
            readLine(layer);
    }
    // One sample that takes the phone from where it is to (x, y), as far as the walls let it.
    void tiltTo(float x, float y) {
        const engine::Vec2 at = room.phone->getPosition();
        h().tilt((x - at.x) / 3.0, (at.y - y) / 3.0, 0);
    }

    Room room;
};

TEST_F(Chapter7, PlaysFromTheRoomThroughTheTiltGameIntoChapterEight) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 6);
    GameScene7* layer = start();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(complete());
    EXPECT_EQ(environment()->getCurSceneScreen(), 7);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 7);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // The room as it is laid out: pictures centred on their bottom-left corners, the mark unseen but turning.
    const engine::Size phone = room.phone->getContentSize();
    const engine::Size mark = room.target->getContentSize();
    EXPECT_EQ(room.phone->getPosition(), engine::Vec2(498 + phone.width / 2, 553 + phone.height / 2));
    EXPECT_EQ(room.target->getPosition(), engine::Vec2(548 + mark.width / 2, 1123 + mark.height / 2));
    EXPECT_EQ(room.player->getBoundingBox().origin, engine::Vec2(235, 389));
    EXPECT_EQ(room.eye->getPosition(), engine::Vec2(79, 300));
    EXPECT_FALSE(room.phone->isVisible());
    EXPECT_FALSE(room.glow->isVisible());
    EXPECT_FALSE(room.title->isVisible());
    EXPECT_FALSE(room.choice->isVisible());
    EXPECT_EQ(room.target->getOpacity(), 0);
    const engine::Vec2 eyeHome = room.eye->getPosition();

    EXPECT_NEAR(untilLineStarts(layer), 0.5, kTimeSlack);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    EXPECT_EQ(h().state(layer->textNameBg->getChildByTag(0)).text, "테스터");

    // Reading line 0 puts the question, with the box put away.
    readLine(layer);
    EXPECT_TRUE(room.title->isVisible());
    EXPECT_TRUE(room.choice->isVisible());
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    tapAnswer(1);
    EXPECT_TRUE(layer->curText.starts_with("음 어쩐담...\n")) << layer->curText;

    // Line 2, then the wish comes true: the phone in a glow that fades, and line 3 1.1 s after the tap.
    readLine(layer);
    readLine(layer);
    EXPECT_EQ(timesPlayed(kFoundSound), 1);
    EXPECT_TRUE(room.phone->isVisible());
    EXPECT_TRUE(room.glow->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_NEAR(untilLineStarts(layer), 1.1, 2 * kTimeSlack);
    EXPECT_EQ(room.glow->getOpacity(), 0);
    h().seconds(2.1 + kFrame);
    EXPECT_NEAR(room.eye->getPositionX(), eyeHome.x, 1e-3) << "the stare ends where it began";

    // Lines 4 to 7, then the game: the box off, the hint up, the mark fading in, the sensor on.
    for (int line = 4; line <= 8; ++line)
        readLine(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), kTiltMode);
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    const double gameStarted = h().time();
    h().seconds(1.0 + kFrame);
    EXPECT_EQ(room.target->getOpacity(), 255);

    // Steer the phone at the mark, one sample a frame, as a player tilting towards it would.
    for (int frame = 0; frame < 60 * 15 && engine::Device::isAccelerometerEnabled(); ++frame) {
        const engine::Vec2 p = room.phone->getPosition(), t = room.target->getPosition();
        h().tilt(std::clamp((t.x - p.x) / 3.0, -1.0, 1.0), std::clamp((p.y - t.y) / 3.0, -1.0, 1.0), 0);
    }
    ASSERT_FALSE(engine::Device::isAccelerometerEnabled()) << "the phone never reached the mark";
    EXPECT_TRUE(layer->gameModeLabel->isVisible()) << "still gliding";
    since = h().time() - kFrame;
    EXPECT_NEAR(untilLineStarts(layer), 0.8, 2 * kTimeSlack);
    EXPECT_EQ(room.phone->getPosition(), room.target->getPosition());
    EXPECT_EQ(timesPlayed(kLandSound), 1);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(room.phone->getTag(), 0);

    // The landing called the clock off: nothing more happens when the 20 s are up.
    const std::string lastLine = layer->curText;
    const int typed = timesPlayed(kKeyboardSound);
    h().seconds(20.5 - (h().time() - gameStarted));
    EXPECT_EQ(layer->curText, lastLine);
    EXPECT_EQ(timesPlayed(kKeyboardSound), typed);
    EXPECT_EQ(room.phone->getTag(), 0);

    // The last line leads into chapter 8 with the room's music playing on.
    readLine(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    expectFadeIntoChapter<GameScene8>(8);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
    int plays = 0;
    for (const std::string& event : audio().events())
        plays += event.rfind("music play", 0) == 0 ? 1 : 0;
    EXPECT_EQ(plays, 1);
}

// Either answer opens line 1 its own way in front of the same words, and the question takes one answer only.
TEST_F(Chapter7, EachAnswerOpensTheSameLineItsOwnWay) {
    const std::pair<int, std::string> rows[] = {{0, "일단 잠이나 잘까...\n"}, {1, "음 어쩐담...\n"}};
    std::string rest;
    for (const auto& [answer, opening] : rows) {
        SCOPED_TRACE(answer);
        GameScene7* layer = start();
        ASSERT_TRUE(layer && complete());
        untilLineStarts(layer);
        readLine(layer);
        h().frames(1);
        audio().clearHistory();
        tapAnswer(answer);
        EXPECT_EQ(timesPlayed("sounds/sound_btn_click.mp3"), 1);
        EXPECT_FALSE(room.title->isVisible());
        EXPECT_FALSE(room.choice->isVisible());
        ASSERT_TRUE(layer->isTextShowing);
        ASSERT_TRUE(layer->curText.starts_with(opening)) << layer->curText;
        const std::string words = layer->curText.substr(opening.size());
        EXPECT_FALSE(words.empty());
        if (rest.empty())
            rest = words;
        EXPECT_EQ(words, rest);

        // Both answers again, on the hidden menu: neither sound nor a new line.
        const std::string line = layer->curText;
        tapAnswer(0);
        tapAnswer(1);
        EXPECT_EQ(timesPlayed("sounds/sound_btn_click.mp3"), 1);
        EXPECT_EQ(layer->curText, line);

        // The edited line is the one the story goes on from: the next read brings line 2.
        readLine(layer);
        EXPECT_TRUE(layer->isTextShowing);
        EXPECT_FALSE(layer->curText.starts_with(opening));
    }
}

// A tilt that would land the phone at once, sent while the story is still talking (the sensor left on from a
// later chapter played before), moves nothing.
TEST_F(Chapter7, TiltBeforeTheGameMovesNothing) {
    GameScene7* layer = start();
    ASSERT_TRUE(layer && complete());
    engine::Device::setAccelerometerEnabled(true);
    const engine::Vec2 home = room.phone->getPosition();
    const engine::Vec2 mark = room.target->getPosition();
    auto tiltAtTheMark = [&](const char* when) {
        SCOPED_TRACE(when);
        tiltTo(mark.x, mark.y);
        EXPECT_EQ(room.phone->getPosition(), home);
        EXPECT_TRUE(engine::Device::isAccelerometerEnabled());
    };

    tiltAtTheMark("before line 0");
    untilLineStarts(layer);
    tiltAtTheMark("line 0");
    readLine(layer);
    tiltAtTheMark("the question");
    tapAnswer(0);
    readLine(layer);
    readLine(layer);
    tiltAtTheMark("the glow");
    untilLineStarts(layer);
    for (int line = 4; line <= 7; ++line) {
        readLine(layer);
        tiltAtTheMark("lines 4 to 7");
    }
    h().seconds(1.0);
    EXPECT_EQ(timesPlayed(kLandSound), 0);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(room.phone->getTag(), 0);
}

// Shoved at the walls the phone stays in the room and above the box; with no landing the story goes on after
// exactly 20 s, silently, with the phone left where it was.
TEST_F(Chapter7, WithoutALandingTheClockEndsTheGameAfterTwentySeconds) {
    GameScene7* layer = start();
    ASSERT_TRUE(layer && complete());
    playToTiltGame(layer, 0);
    ASSERT_TRUE(engine::Device::isAccelerometerEnabled());
    const double gameStarted = since;
    const engine::Size size = room.phone->getContentSize();
    const float left = size.width / 2, right = 720 - size.width / 2;
    const float floor = 416 + size.height / 2, top = 1280 - size.height / 2;

    struct Shove {
        double ax, ay;
        float x, y;
    };
    const Shove shoves[] = {
        {-1000, 0, left, room.phone->getPositionY()},
        {0, 1000, left, floor},
        {1000, 0, right, floor},
        {-1000, -1000, left, top},
        {2, 0.5, left + 6, top - 1.5f},
        {0, 1000, left + 6, floor},
    };
    for (const Shove& shove : shoves) {
        SCOPED_TRACE(testing::Message() << shove.ax << ", " << shove.ay);
        h().tilt(shove.ax, shove.ay, 0);
        EXPECT_FLOAT_EQ(room.phone->getPositionX(), shove.x);
        EXPECT_FLOAT_EQ(room.phone->getPositionY(), shove.y);
    }
    EXPECT_TRUE(engine::Device::isAccelerometerEnabled());

    const engine::Vec2 leftAt = room.phone->getPosition();
    since = gameStarted;
    EXPECT_NEAR(untilLineStarts(layer), 20.0, 2 * kTimeSlack);
    EXPECT_FALSE(engine::Device::isAccelerometerEnabled());
    EXPECT_EQ(room.phone->getTag(), 1);
    EXPECT_EQ(room.phone->getPosition(), leftAt);
    EXPECT_EQ(timesPlayed(kLandSound), 0);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
}

// The mark's box is the box of the turned picture: a phone beside its corner touches it only while the mark
// stands at 45 degrees.
TEST_F(Chapter7, TheTurningMarkCatchesThePhoneByItsTurnedBox) {
    struct Row {
        double angle;
        bool lands;
    };
    const Row rows[] = {{45, true}, {0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        GameScene7* layer = start();
        ASSERT_TRUE(layer && complete());
        playToTiltGame(layer, 1);
        const engine::Vec2 mark = room.target->getPosition();
        const float beside = room.target->getContentSize().width / 2 + room.phone->getContentSize().width / 2 + 8;

        // Wait for the angle (the mark turns 180 degrees a second, so it comes within 3 degrees every half second).
        for (int frame = 0; frame < 60; ++frame) {
            const double turned = std::fmod(room.target->getRotation(), 90.0);
            if (std::abs(turned - row.angle) <= 1.5 + 1e-3 || std::abs(turned - row.angle - 90) <= 1.5 + 1e-3)
                break;
            h().frames(1);
        }
        const float half = room.target->getBoundingBox().size.width / 2;
        EXPECT_EQ(half > beside - room.phone->getContentSize().width / 2, row.lands) << "box half-width " << half;

        tiltTo(mark.x - beside, mark.y);
        EXPECT_FLOAT_EQ(room.phone->getPositionX(), mark.x - beside);
        EXPECT_EQ(engine::Device::isAccelerometerEnabled(), !row.lands);
        h().seconds(0.8 + 2 * kFrame);
        EXPECT_EQ(timesPlayed(kLandSound), row.lands ? 1 : 0);
        EXPECT_EQ(room.phone->getPosition() == mark, row.lands);
        EXPECT_EQ(layer->isTextShowing, row.lands);
        audio().clearHistory();
    }
}

} // namespace
