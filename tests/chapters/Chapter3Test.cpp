// Chapter 3 on the plane: the boarding talk and the garbled announcement, the ticket, the walk down the aisle to
// the tapped seat in each of the three rows, the right seat with its ad and the fade into chapter 4, the wrong
// seat with the passenger's claim and the restart, and the run after a restart that starts at the ticket.

#include "GameFixture.h"
#include "chapters/GameScene3.h"
#include "chapters/GameScene4.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "toolkit/TQUtils.h"

using namespace game_test;

namespace {

const double kTimeSlack = kFrame + 1e-6;
const char* const kMusic = "sounds/sound_bgm_game3.mp3";
const char* const kChairSound = "sounds/sound_chair.mp3";
const char* const kSitSound = "sounds/sound_tree_attack2.mp3";
const float kBackScale = 0.5867f;

class Chapter3 : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        host.answerAllVoid();
    }

    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once.
    GameScene3* start(uint32_t draw) {
        environment()->nickName = "테스터";
        fixRandom(draw);
        h().run(GameScene3::createScene());
        since = h().time();
        return dynamic_cast<GameScene3*>(h().find({3}));
    }
    static void fixRandom(uint32_t value) {
        engine::Random::setSource(std::make_unique<engine::ConstantRandom>(value));
    }

    void tapSeat(GameScene3* layer, int seat) {
        engine::MenuItemSprite* item = layer->chairBtn[seat - 1];
        const engine::Size size = item->getContentSize();
        h().tap(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        since = h().time();
    }
    // From line 0 (or the ticket line of a retry run) to the open seat choice.
    void playToSeatChoice(GameScene3* layer, int lines) {
        untilLineStarts(layer);
        for (int line = 0; line < lines; ++line)
            readLine(layer);
    }

    int musicPlays() {
        int plays = 0;
        for (const std::string& event : audio().events())
            plays += event.rfind("music play", 0) == 0 ? 1 : 0;
        return plays;
    }
    static bool seatsEnabled(GameScene3* layer) {
        return layer->chairMenu1->isEnabled() || layer->chairMenu2->isEnabled() || layer->chairMenu3->isEnabled();
    }
    static std::string plateName(TQGameLayer* layer) {
        auto* label = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
        return label ? label->getString() : "";
    }
    // The end of a waddle started at `since`: k swings of 2 degrees, the last one ending at k x 0.8 s, and
    // upright 0.2 s later.
    void expectWaddleEnds(engine::Node* walker, int k) {
        stepTo(k * 0.8);
        EXPECT_NEAR(walker->getRotation(), 2.0f, 0.25f) << "the last swing ends";
        stepTo(k * 0.8 + 0.3);
        EXPECT_FLOAT_EQ(walker->getRotation(), 0.0f) << "upright after the last swing";
    }

    RecordingHost host;
};

TEST_F(Chapter3, ReadsTheTicketFindsItsSeatAndFadesIntoChapterFour) {
    store()->setIntegerForKey("UDKey_GAME_STAGE", 2);
    GameScene3* layer = start(3); // seat 4
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 3);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 3);
    EXPECT_EQ(host.calls(), std::vector<std::string>{"JniAdmobInterstitialLoad"});
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(audio().isMusicLooping());

    // The cabin: the player small at the back of the aisle, the ticket and the passenger there unseen, the seats
    // invisible and off, each row's menu under the nearer rows.
    EXPECT_EQ(layer->player->getPosition(), engine::Vec2(363, 716));
    EXPECT_FLOAT_EQ(layer->player->getScale(), kBackScale);
    EXPECT_EQ(layer->player->getLocalZOrder(), 9);
    EXPECT_EQ(layer->ticket->getOpacity(), 0);
    EXPECT_EQ(layer->passenger->getOpacity(), 0);
    EXPECT_EQ(layer->passenger->getPosition(), engine::Vec2(layer->passenger->getContentSize().width / 2 + 290, 716));
    EXPECT_FALSE(seatsEnabled(layer));
    EXPECT_GT(layer->chairMenu1->getLocalZOrder(), layer->chairMenu2->getLocalZOrder());
    EXPECT_GT(layer->chairMenu2->getLocalZOrder(), layer->chairMenu3->getLocalZOrder());
    for (int seat = 1; seat <= GameScene3::SEAT_COUNT; ++seat) {
        EXPECT_EQ(layer->chairBtn[seat - 1]->getTag(), seat);
        EXPECT_EQ(layer->chairBtn[seat - 1]->getOpacity(), 0);
    }

    // Line 0 after 0.5 s, the player's; the seats take no tap during the talk.
    EXPECT_NEAR(untilLineStarts(layer), 0.5, kTimeSlack);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8);
    EXPECT_EQ(plateName(layer), "테스터");
    EXPECT_FLOAT_EQ(layer->speakerScale, kBackScale);
    tapSeat(layer, 4);
    EXPECT_EQ(timesPlayed(kChairSound), 0);

    // Line 1, then the announcer on the right plate with nobody pulsing, then line 3.
    readLine(layer);
    readLine(layer);
    EXPECT_EQ(plateName(layer), "안내원");
    EXPECT_GT(layer->textNameBg->getPositionX(), 360);
    EXPECT_EQ(layer->speakerSprite, nullptr);
    EXPECT_FLOAT_EQ(layer->speakerScale, 1.0f);
    readLine(layer);
    EXPECT_EQ(plateName(layer), "테스터");

    // Line 4 reads the ticket's number while the ticket fades in.
    readLine(layer);
    EXPECT_NE(layer->curText.find("4번"), std::string::npos) << layer->curText;
    stepTo(0.5 + kFrame);
    EXPECT_EQ(layer->ticket->getOpacity(), 255);

    // The next tap opens the seat choice: the ticket goes, the box is off, game mode is on.
    readLine(layer);
    stepTo(0.3 + kFrame);
    EXPECT_EQ(layer->ticket->getOpacity(), 0);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_EQ(layer->gameModeLabel->getString(), "게임 모드");
    EXPECT_TRUE(seatsEnabled(layer));

    // Seat 4, the nearest row: down the aisle to (349, 350) growing to full size in 4.5 s, across to x 649 in
    // 2 s, sat down, and line 5 half a second later.
    tapSeat(layer, 4);
    EXPECT_FALSE(seatsEnabled(layer));
    EXPECT_EQ(timesPlayed(kChairSound), 1);
    EXPECT_EQ(layer->player->getLocalZOrder(), 9);
    stepTo(4.5 + kFrame);
    EXPECT_NEAR(layer->player->getPositionX(), 349, 3);
    EXPECT_FLOAT_EQ(layer->player->getPositionY(), 350);
    EXPECT_FLOAT_EQ(layer->player->getScale(), 1.0f);
    EXPECT_EQ(timesPlayed(kSitSound), 0);
    stepTo(6.5 + kFrame);
    EXPECT_EQ(layer->player->getPosition(), engine::Vec2(649, 350));
    EXPECT_EQ(timesPlayed(kSitSound), 1);
    EXPECT_TRUE(layer->gameModeLabel->isVisible()) << "game mode lasts until the ticket is checked";
    EXPECT_NEAR(untilLineStarts(layer), 7.0, kTimeSlack) << "line 5 half a second after he sits";
    EXPECT_EQ(layer->chosenSeat, 4);
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    EXPECT_FLOAT_EQ(layer->speakerScale, 1.0f);
    const std::string rightSeatLine = layer->curText;

    // Line 6; the tap after it sends the passenger in, and 2.5 s later the ad and the fade, the music playing on.
    readLine(layer);
    EXPECT_TRUE(layer->isSeatedRight);
    EXPECT_NE(layer->curText, rightSeatLine);
    readLine(layer);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
    stepTo(2.5 - 2 * kFrame);
    EXPECT_EQ(host.count("JniShowFullBanner"), 0);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(layer->passenger->getOpacity(), 255);
    stepTo(2.5 + kFrame);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"JniAdmobInterstitialLoad", "JniShowFullBanner"}));
    const float passengerY = layer->passenger->getPositionY();
    EXPECT_LT(passengerY, 716);
    EXPECT_GT(passengerY, 350) << "still walking to the front when the fade begins";
    EXPECT_FALSE(environment()->isGameScene3Retry);
    expectFadeIntoChapter<GameScene4>(4);
    EXPECT_EQ(audio().currentTrack(), kMusic);
    EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
    EXPECT_EQ(musicPlays(), 1);
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 0), 4);
}

// With the ticket on seat 4, a wrong seat in each row: the player's walk to it, the passenger's claim from the
// back of the aisle to that row, his line, the apology and the restart, the music playing on.
TEST_F(Chapter3, AWrongSeatInAnyRowBringsItsOwnerAndStartsOver) {
    const struct {
        int seat;
        int z;
        engine::Vec2 aisle;
        double aisleTime;
        float scale;
        int playerSwings;
        float seatX;
        double passengerTime;
        int passengerSwings;
    } rows[] = {
        {1, 9, {349, 350}, 4.5, 1.0f, 8, 56, 4.5, 6},
        {5, 7, {360, 511}, 3.0, 0.8667f, 6, 95, 3.0, 4},
        {10, 5, {359, 651}, 1.5, 0.6867f, 4, 240, 1.5, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seat);
        environment()->isGameScene3Retry = false;
        GameScene3* layer = start(3);
        ASSERT_NE(layer, nullptr);
        const int loads = host.count("JniAdmobInterstitialLoad");
        const int chairs = timesPlayed(kChairSound);
        const int plays = musicPlays();
        playToSeatChoice(layer, 5);
        ASSERT_TRUE(seatsEnabled(layer));

        // One seat a run: a second tap, on another row, is not heard.
        tapSeat(layer, row.seat);
        const double tapped = since;
        tapSeat(layer, row.seat == 1 ? 12 : 1);
        since = tapped;
        EXPECT_EQ(timesPlayed(kChairSound), chairs + 1);
        EXPECT_FALSE(seatsEnabled(layer));
        EXPECT_EQ(layer->player->getLocalZOrder(), row.z);

        stepTo(0.4);
        EXPECT_NEAR(layer->player->getRotation(), -2.0f, 0.25f) << "the waddle's first swing";
        stepTo(row.aisleTime - 2 * kFrame);
        EXPECT_GT(layer->player->getPositionY(), row.aisle.y);
        stepTo(row.aisleTime + kFrame);
        EXPECT_NEAR(layer->player->getPositionX(), row.aisle.x, 3);
        EXPECT_FLOAT_EQ(layer->player->getPositionY(), row.aisle.y);
        EXPECT_FLOAT_EQ(layer->player->getScale(), row.scale);
        expectWaddleEnds(layer->player, row.playerSwings);
        EXPECT_NEAR(untilLineStarts(layer), row.aisleTime + 2.5, kTimeSlack) << "line 7 after the walk";
        EXPECT_EQ(layer->player->getPosition(), engine::Vec2(row.seatX, row.aisle.y));
        EXPECT_EQ(layer->chosenSeat, row.seat);
        EXPECT_FLOAT_EQ(layer->speakerScale, row.scale);
        EXPECT_EQ(plateName(layer), "테스터");

        // The claim: the passenger walks straight down the aisle to the chosen row and speaks on the right plate.
        const float passengerX = layer->passenger->getPositionX();
        readLine(layer);
        EXPECT_FALSE(layer->textLabel->isVisible());
        EXPECT_FALSE(layer->textBgBtn->isEnabled());
        EXPECT_EQ(layer->passenger->getLocalZOrder(), row.z);
        const double claimed = since;
        stepTo(0.4);
        EXPECT_NEAR(layer->passenger->getRotation(), -2.0f, 0.25f) << "the waddle's first swing";
        stepTo(0.5 + kFrame);
        EXPECT_EQ(layer->passenger->getOpacity(), 255);
        expectWaddleEnds(layer->passenger, row.passengerSwings);
        since = claimed;
        EXPECT_NEAR(untilLineStarts(layer), 0.5 + row.passengerTime + 0.5, kTimeSlack) << "line 8";
        EXPECT_EQ(layer->passenger->getPosition(), engine::Vec2(passengerX, row.aisle.y));
        EXPECT_FLOAT_EQ(layer->speakerScale, row.scale);
        EXPECT_EQ(plateName(layer), "외국인");
        EXPECT_GT(layer->textNameBg->getPositionX(), 360);

        // The apology, then the restart with the flag set, a fresh ad preload, no ad shown and the tune going on.
        readLine(layer);
        EXPECT_TRUE(layer->isRetryPending);
        EXPECT_EQ(plateName(layer), "테스터");
        readLine(layer);
        EXPECT_TRUE(environment()->isGameScene3Retry);
        EXPECT_EQ(host.count("JniAdmobInterstitialLoad"), loads + 1);
        EXPECT_EQ(host.count("JniShowFullBanner"), 0);
        EXPECT_TRUE(TQUtils::isBackgroundMusicPlaying());
        expectFadeIntoChapter<GameScene3>(3);
        EXPECT_EQ(audio().currentTrack(), kMusic);
        EXPECT_EQ(musicPlays(), plays + 1) << "the new run starts the same track again";
    }
}

// After a wrong seat the new run draws a new ticket, skips the boarding talk and never shows the ticket picture;
// its right seat ends the chapter as a first run's does.
TEST_F(Chapter3, TheRunAfterARestartStartsAtTheTicket) {
    GameScene3* layer = start(3);
    ASSERT_NE(layer, nullptr);
    playToSeatChoice(layer, 5);
    tapSeat(layer, 10);
    untilLineStarts(layer);
    readLine(layer);
    untilLineStarts(layer);
    readLine(layer);
    fixRandom(7); // the new ticket: seat 8
    readLine(layer);
    ASSERT_TRUE(director()->isInTransition());
    h().seconds(2.0 + kFrame);

    auto* retry = dynamic_cast<GameScene3*>(h().find({3}));
    ASSERT_NE(retry, nullptr);
    ASSERT_NE(retry, layer);
    EXPECT_EQ(retry->ticketSeat, 8);
    since = h().time();
    EXPECT_NEAR(untilLineStarts(retry), 0.5, kTimeSlack);
    EXPECT_EQ(retry->curText, retry->texts.at(4)->getString());
    EXPECT_NE(retry->curText.find("8번"), std::string::npos) << retry->curText;
    h().seconds(1.0);
    EXPECT_EQ(retry->ticket->getOpacity(), 0);

    readLine(retry);
    EXPECT_TRUE(seatsEnabled(retry));
    EXPECT_TRUE(retry->gameModeLabel->isVisible());
    EXPECT_EQ(retry->ticket->getOpacity(), 0);

    tapSeat(retry, 8);
    EXPECT_EQ(retry->player->getLocalZOrder(), 7);
    EXPECT_NEAR(untilLineStarts(retry), 5.5, kTimeSlack);
    EXPECT_EQ(retry->curText, retry->texts.at(5)->getString()) << "the right seat's line";
    readLine(retry);
    readLine(retry);
    stepTo(2.5 + kFrame);
    EXPECT_EQ(host.count("JniShowFullBanner"), 1);
    EXPECT_EQ(host.count("JniAdmobInterstitialLoad"), 2);
    expectFadeIntoChapter<GameScene4>(4);
    EXPECT_TRUE(environment()->isGameScene3Retry) << "only the main menu clears it";
    EXPECT_EQ(audio().currentTrack(), kMusic);
}

// Every construction draws the ticket's seat from 1 to 12 before the ticket line is written, asks for an ad, and
// starts four lines on when the flag is set, leaving the flag as it is.
TEST_F(Chapter3, EachBuildDrawsItsTicketAndPicksItsFirstLine) {
    const struct {
        uint32_t draw;
        bool retry;
        int seat;
        int firstLine;
    } rows[] = {{0, false, 1, 0}, {11, false, 12, 0}, {5, true, 6, 4}};
    int loads = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        environment()->isGameScene3Retry = row.retry;
        fixRandom(row.draw);
        GameScene3* layer = GameScene3::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->ticketSeat, row.seat);
        EXPECT_EQ(layer->textIndex, row.firstLine);
        ASSERT_EQ(layer->texts.size(), 10u);
        const std::string ticketLine = layer->texts.at(4)->getString();
        EXPECT_NE(ticketLine.find(std::to_string(row.seat) + "번"), std::string::npos) << ticketLine;
        EXPECT_EQ(ticketLine.find('%'), std::string::npos) << ticketLine;
        EXPECT_EQ(host.count("JniAdmobInterstitialLoad"), ++loads);
        EXPECT_EQ(environment()->isGameScene3Retry, row.retry);
        EXPECT_EQ(environment()->getCurSceneScreen(), 3);
    }
}

} // namespace
