// Chapter 16, the new god: the shout gauge that brings the grandpa down, the post-its and books that fail and
// bring the choice back, the phone's prayer list, the three wishes with the last one kept for chapter 17, and
// the fade into chapter 17 with the music stopped.

#include "GameFixture.h"
#include "chapters/GameScene16.h"
#include "chapters/GameScene17.h"
#include "chapters/PhoneInfo.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemLabel.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/TQUtils.h"

#include "ChapterFinders.h"
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game_test;

namespace {

using game_test::item;
using game_test::sprite;

// Time moves in whole frames, so an event due between two frames is seen up to one frame late. The
// extra millionth absorbs rounding in the summed time.
const double kTolerance = kFrame + 1e-6;
const std::string kMusic = "sounds/sound_bgm_game3.mp3";
const std::string kCalm = "images/game16/game16_player1.png";
const std::string kShouting = "images/game16/game16_player2.png";
const std::string kFill = "images/game16/game16_gauge2.png";
const std::string kFrameImage = "images/game16/game16_gauge1.png";
const std::string kCaption = "images/game16/game16_text.png";
const std::string kGod = "images/game16/game16_god1.png";
const std::string kGlow = "images/game16/game16_god_effect.png";
const std::string kPostItSound = "sounds/sound_jump2.mp3";
const std::string kBookSound = "sounds/sound_tree_attack.mp3";
const std::string kClick = "sounds/sound_btn_click.mp3";

class Chapter16 : public GameTest {
protected:
    // Starts the chapter as the menu's continue does: a plain replace, so its entrance finishes at once, with
    // another chapter's music still playing.
    GameScene16* start() {
        host.reset(); // the old host lets go of the bridge before the new one takes it
        host = std::make_unique<RecordingHost>();
        host->answerAllVoid();
        // The stage of the chapter before, so that finding 16 in the store later proves this
        // chapter wrote it.
        store()->setIntegerForKey("UDKey_GAME_STAGE", 15);
        environment()->nickName = "테스터";
        // A track other than the chapter's own, so a test can tell replaced music from music left
        // running.
        TQUtils::playBackgroundMusic("sounds/sound_bgm_game6.mp3", true);
        h().run(GameScene16::createScene());
        layer = dynamic_cast<GameScene16*>(h().find({16}));
        if (layer) {
            // The lookups go by image path, so they must run while the player still shows the calm
            // picture; during the shout he shows another. Tests check the result of start for null
            // before they use these members.
            player = item(layer, kCalm);
            fill = sprite(layer, kFill);
            caption = sprite(layer, kCaption);
            god = sprite(layer, kGod);
            glow = sprite(layer, kGlow);
        }
        return layer;
    }

    // Runs act, then steps until a line starts typing; the time from act to that line. A tap is delivered in its
    // second frame, so with a tap the clock starts one frame in.
    double timeToLine(const std::function<void()>& act, bool isTap = true) {
        // The caller's act may itself step frames, so the start is fixed before it runs. With
        // nullptr nothing runs and the call only measures the wait from now to the next line.
        const double from = h().time() + (isTap ? kFrame : 0);
        if (act)
            act();
        waitForLine(layer, 20);
        EXPECT_TRUE(layer->isTextShowing) << "no line followed";
        // After a timeout the long time is still returned, so a caller that checks the duration
        // fails as well.
        return h().time() - from;
    }
    // Waiting until the line can be read happens before the clock starts, so the result holds only
    // what lies between the tap and the next line.
    double readToLine() {
        waitReadable(layer);
        return timeToLine([&] { tapBox(layer); });
    }
    void waitIndex(int index, double seconds) {
        for (int frame = 0; frame < seconds * 60 + 2 && layer->getTextIndex() != index; ++frame)
            h().frames(1);
        ASSERT_EQ(layer->getTextIndex(), index);
    }

    // Looks at direct children only and appends to out without clearing it, so callers pass an
    // empty vector. The prefix must be long enough to tell images apart: "game16_po" finds the
    // post-its, while "game16_p" would also take in the player and the phone.
    static void spritesOf(engine::Node* root, const std::string& prefix, std::vector<engine::Sprite*>& out) {
        for (engine::Node* child : root->getChildren()) {
            auto* found = dynamic_cast<engine::Sprite*>(child);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // "begins with" test; the same form is used throughout.
            if (found && harness::Harness::state(found).texturePath.rfind(prefix, 0) == 0)
                out.push_back(found);
        }
    }
    // Depth first through the whole tree, null when nothing matches. The type matters as much as
    // the text: the phone's prayers also begin with "1." and so on, but they are plain labels
    // inside widgets and are passed over.
    static engine::MenuItemLabel* answer(engine::Node* root, const std::string& prefix) {
        if (auto* found = dynamic_cast<engine::MenuItemLabel*>(root))
            if (harness::Harness::state(found->getLabel()).text.rfind(prefix, 0) == 0)
                return found;
        for (engine::Node* child : root->getChildren())
            if (engine::MenuItemLabel* found = answer(child, prefix))
                return found;
        return nullptr;
    }
    // Depth first with the root itself included. A subclass of T matches too, and the result
    // depends on child order, so it suits trees where the first hit is the wanted one.
    template <class T> static T* first(engine::Node* root) {
        if (auto* found = dynamic_cast<T*>(root))
            return found;
        for (engine::Node* child : root->getChildren())
            if (T* found = first<T>(child))
                return found;
        return nullptr;
    }
    // The black cover is told from the layer's other children by its z order of 30 together with
    // its type; null if there is none.
    engine::LayerColor* blackLayer() {
        for (engine::Node* child : layer->getChildren())
            if (child->getLocalZOrder() == 30)
                if (auto* black = dynamic_cast<engine::LayerColor*>(child))
                    return black;
        return nullptr;
    }
    int childrenAtZ(int z) {
        int n = 0;
        for (engine::Node* child : layer->getChildren())
            n += child->getLocalZOrder() == z ? 1 : 0;
        return n;
    }
    // Goes through the node's own space, so the point is right however deep the node is nested or
    // however far its list has scrolled. The node must not be null.
    engine::Vec2 centreOf(engine::Node* node, float heightFraction = 0.5f) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height * heightFraction));
    }
    void tapNode(engine::Node* node, float heightFraction = 0.5f) { h().tap(centreOf(node, heightFraction)); }

    float fillHeight() { return fill->getContentSize().height; }

    // From the entrance to the moment the mouth takes taps.
    void untilTheShout() {
        timeToLine(nullptr, false);
        read(layer); // line 1
        read(layer); // the shout
        h().frames(1);
    }
    // Taps the mouth until the gauge is full; the time from the full tap to line 2.
    double shoutUntilFull() {
        // The tap that fills the gauge also disables the player, which ends the loop. The gauge
        // drains while the taps go in, so their number is not fixed; 200 is only a bound against
        // looping forever.
        for (int tap = 0; tap < 200 && player->isEnabled(); ++tap)
            tapNode(player);
        EXPECT_FALSE(player->isEnabled());
        // The full tap took effect one frame before the loop saw it, so that frame is added back
        // to the measured time.
        return timeToLine(nullptr, false) + kFrame;
    }
    // From the entrance to the organising choice, with the god standing by.
    void untilTheChoice() {
        untilTheShout();
        shoutUntilFull();
        for (int line = 2; line <= 7; ++line)
            read(layer);
        h().frames(1);
    }
    // From the choice to the list waiting for prayer number 1.
    void untilTheList() {
        tapNode(answer(layer, "3."));
        waitIndex(11, 1.0);
        read(layer); // the phone, line 13
        h().seconds(3.1);
        read(layer); // line 14
        read(layer); // the list takes touches
        h().frames(1);
    }
    engine::ui::ScrollView* list() { return first<engine::ui::ScrollView>(layer); }
    // Tags count from 0 while the prayers count from 1, so row(0) is prayer number 1.
    engine::ui::Widget* row(int tag) { return dynamic_cast<engine::ui::Widget*>(list()->getChildByTag(tag)); }
    // Finds the button by its normal image inside the open popup. The layer gives null for the
    // popup when none is open, so callers check that first.
    engine::MenuItemSprite* popupButton(bool yes) {
        return item(layer->getWishPopup(), yes ? "images/game16/game16_google_popup_yes_btn_n.png"
                                               : "images/game16/game16_google_popup_no_btn_n.png");
    }
    std::string popupText() {
        engine::Label* label = first<engine::Label>(layer->getWishPopup());
        return label ? label->getString() : "";
    }

    std::unique_ptr<RecordingHost> host;
    // These pointers do not own anything: they lead into the running scene, and start looks them
    // up afresh. Do not use one after its scene has been replaced.
    GameScene16* layer = nullptr;
    engine::MenuItemSprite* player = nullptr;
    engine::Sprite* fill = nullptr;
    engine::Sprite* caption = nullptr;
    engine::Sprite* god = nullptr;
    engine::Sprite* glow = nullptr;
};

TEST_F(Chapter16, TheShoutBringsTheGodDownAndHisLinesLeadToTheChoice) {
    ASSERT_NE(start(), nullptr);
    for (engine::Node* node : std::initializer_list<engine::Node*>{player, fill, caption, god, glow})
        ASSERT_NE(node, nullptr);
    EXPECT_EQ(environment()->getCurSceneScreen(), 16);
    // The fallback of 1 differs from 16, and start stored 15, so neither can pass for the
    // chapter's own write.
    EXPECT_EQ(store()->getIntegerForKey("UDKey_GAME_STAGE", 1), 16);
    EXPECT_EQ(host->count("JniAdmobInterstitialLoad"), 1);
    EXPECT_EQ(audio().currentTrack(), kMusic) << "the chapter's music replaces whatever was playing";
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_EQ(player->getPosition(), engine::Vec2(player->getContentSize().width / 2 + 435, 416));
    EXPECT_FALSE(player->isEnabled());

    EXPECT_NEAR(timeToLine(nullptr, false), 0.5, kTolerance);
    EXPECT_EQ(layer->textNameBg->getPositionX(), 8) << "the player speaks from the left";
    read(layer);
    read(layer);
    h().frames(1);
    EXPECT_TRUE(layer->gameModeLabel->isVisible());
    EXPECT_TRUE(sprite(layer, kFrameImage)->isVisible());
    EXPECT_TRUE(caption->isVisible());
    // Visible yet scaled to nothing: the size follows the gauge, which is still empty.
    EXPECT_EQ(caption->getScale(), 0) << "the caption is unseen until the first tap";
    ASSERT_TRUE(player->isEnabled());
    EXPECT_EQ(harness::Harness::state(player->getNormalImage()).texturePath, kShouting);

    // The full tap: the gauge holds exactly the fill's height and shows the whole picture on the frame's bottom.
    const double toLine2 = shoutUntilFull();
    const engine::Size size = fill->getContentSize();
    EXPECT_EQ(layer->getGaugeValue(), size.height);
    EXPECT_EQ(fill->getTextureRect(), engine::Rect(0, 0, size.width, size.height));
    EXPECT_EQ(fill->getPositionY(), 895);
    EXPECT_EQ(timesPlayed("sounds/sound_success.wav"), 1);
    const int mouthTaps = timesPlayed("sounds/sound_mouth_tap.wav");
    // Without draining, each tap adds 3.5, so this is the fewest taps that could fill it: a height
    // of 200 would need 58.
    EXPECT_GE(mouthTaps, static_cast<int>(std::ceil(size.height / 3.5))) << "the drain ran all the while";
    EXPECT_EQ(harness::Harness::state(player->getNormalImage()).texturePath, kCalm);
    EXPECT_EQ(caption->getScale(), 1);

    // The glow, the god's fade and hop, the startled eye, then line 2.
    EXPECT_NEAR(toLine2, 5.75, 2 * kTolerance);
    EXPECT_EQ(layer->getTextIndex(), 3);
    EXPECT_EQ(god->getOpacity(), 255);
    EXPECT_EQ(glow->getOpacity(), 0);
    EXPECT_EQ(glow->getScale(), 1);
    EXPECT_FALSE(fill->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_FALSE(layer->gameModeLabel->isVisible());
    for (const char* sound : {"sounds/sound_smoke.wav", "sounds/sound_show_god.wav", "sounds/sound_jump.wav"})
        EXPECT_EQ(timesPlayed(sound), 1) << sound;
    // The angle at any one moment says nothing, so two readings three frames apart are compared.
    const float spin = glow->getRotation();
    h().frames(3);
    EXPECT_NE(glow->getRotation(), spin) << "the faded glow keeps spinning";

    // Taps on the calm player after the full shout do nothing.
    tapNode(player);
    EXPECT_EQ(timesPlayed("sounds/sound_mouth_tap.wav"), mouthTaps);

    read(layer); // line 3
    EXPECT_NEAR(readToLine(), 0.8, kTolerance) << "the double hop comes before the god speaks";
    EXPECT_EQ(harness::Harness::state(god).texturePath, "images/game16/game16_god2.png");
    auto* name = dynamic_cast<engine::Label*>(layer->textNameBg->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "신");
    // The mirror of the player's side: the plate keeps the same margin of 8, measured from the
    // right edge of the 720 wide screen.
    EXPECT_EQ(layer->textNameBg->getPositionX(), 720 - layer->textNameBg->getContentSize().width - 8);
    // One from the god's arrival and one more for the double hop, which sounds only once.
    EXPECT_EQ(timesPlayed("sounds/sound_jump.wav"), 2);

    for (int line = 5; line <= 7; ++line)
        read(layer);
    waitReadable(layer);
    EXPECT_EQ(layer->getTextIndex(), 8);
    tapBox(layer);
    h().frames(1);
    EXPECT_TRUE(harness::Harness::state(answer(layer, "1.")).shown);
    EXPECT_FALSE(layer->textLabel->isVisible());
    EXPECT_FALSE(layer->textBgBtn->isEnabled());
}

// The gauge by its own operations: each row is a run of taps ('T') and drain ticks ('k') from an empty gauge.
// The gauge by its own operations: each row is a run of taps ('T') and drain ticks ('k') from an empty gauge; the
// row that fills it comes last, since a full gauge ends the shout.
TEST_F(Chapter16, GaugeRisesByTapsDrainsByTicksAndStaysWithinItsImage) {
    ASSERT_NE(start(), nullptr);
    untilTheShout();
    layer->unschedule("tick"); // only the rows' own ticks drain it
    // The height is read from the image rather than written down, so the rows hold for the picture
    // in use. It must lie above 175, or the fourth row would already fill the gauge.
    const float top = fillHeight();
    struct Row {
        const char* what;
        std::string steps;
        float value;
        float scale;
    };
    // A tap adds 3.5, a tick takes 0.4, and the caption's scale is the value over 157, at most 1.
    // One tap and eight ticks leave 0.3; the ninth would give -0.1 and is held at 0, while the
    // caption stays at 0.3 / 157. Fifty taps give 175, past 157, so the scale is 1. The first row
    // must stay first, because draining never brings the caption back to 0.
    const std::vector<Row> rows = {
        {"an empty gauge drains to nothing", "kkk", 0.0f, 0.0f},
        {"one tap, then nine ticks, is empty again; the caption keeps its last size", "Tkkkkkkkkk", 0.0f, 0.3f / 157},
        {"a tap and a tick", "Tk", 3.1f, 3.1f / 157},
        {"the caption stops growing at its full size", std::string(50, 'T'), 175.0f, 1.0f},
        {"the tap past the top holds exactly the image's height", "Tk" + std::string(60, 'T'), top, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Empties what the row before left behind: 175 takes 438 ticks, well inside the bound. The
        // caption keeps its old size here and is set again by the row's first tap.
        for (int tick = 0; tick < 1000 && layer->getGaugeValue() > 0; ++tick)
            layer->tick(0.1f);
        // The handlers are called directly and no frame passes in between, so the result depends
        // on the steps alone and not on the clock.
        for (char step : row.steps) {
            if (step == 'T')
                layer->mouthBtnCallBack(nullptr);
            else
                layer->tick(0.1f);
        }
        EXPECT_NEAR(layer->getGaugeValue(), row.value, 1e-4);
        EXPECT_EQ(fill->getContentSize().height, top) << "the fill keeps its full size";
        // The cut and the position always add up to 895. At 3.1 the picture is cut by the height
        // less 3.1 and the sprite sits lower by the same amount.
        EXPECT_NEAR(fill->getTextureRect().origin.y, top - row.value, 1e-4);
        EXPECT_NEAR(fill->getPositionY(), 895 - top + row.value, 1e-4);
        EXPECT_NEAR(caption->getScale(), row.scale, 1e-5);
    }
    EXPECT_FALSE(player->isEnabled()) << "the full gauge ends the shout";
}

TEST_F(Chapter16, TheCaptionGrowsWithTheGaugeAndShakesOnceAtATime) {
    ASSERT_NE(start(), nullptr);
    untilTheShout();
    const engine::Vec2 rest = caption->getPosition();
    tapNode(player);
    // The first tap gives 3.5, and full size comes at 157.
    EXPECT_NEAR(caption->getScale(), 3.5f / 157, 1e-6);
    // The tag marks a shake under way: 1 while it runs, 0 once it is over.
    EXPECT_EQ(caption->getTag(), 1);
    h().seconds(0.1);
    tapNode(player); // during the shake: the gauge rises, no second shake
    EXPECT_GT(layer->getGaugeValue(), 3.5f);
    // This ends about a quarter of a second after the first tap but only some 0.14 after the
    // second, so the caption is at rest only if the second tap did not start a shake of its own.
    h().seconds(0.12);
    EXPECT_EQ(caption->getTag(), 0);
    EXPECT_NEAR(caption->getPositionX(), rest.x, 1e-3) << "a second shake would still be under way";

    // About one tap a second never fills the gauge: 3.5 gained against 4 drained.
    for (int second = 0; second < 60; ++second) {
        tapNode(player);
        // The tap takes two frames itself, so one round lasts exactly one second.
        h().seconds(1.0 - 2 * kFrame);
    }
    // Whatever the two quick taps left shrinks by half a point a second and is gone long before
    // the minute is over. Since the value stops at 0, no round can build on the last.
    EXPECT_TRUE(player->isEnabled());
    EXPECT_LT(layer->getGaugeValue(), 4.0f);
}

// Post-its and books each fall in faster and faster, bury the player, and the black fade brings the choice back.
TEST_F(Chapter16, FailingWaysFallInOnTheirClockAndReturnToTheChoice) {
    ASSERT_NE(start(), nullptr);
    untilTheChoice();
    struct Way {
        const char* answer;
        std::string images;
        std::string sound;
        // Seconds from the tap to each fall. Left empty, only the number of falls is checked.
        std::vector<double> drops;
        // Seconds from the same tap to the line that owns up to the failure, 0.2 after the last
        // drop: 6.828 gives 7.028 and 4.6 gives 4.8.
        double failureLine;
        int indexAfter;
    };
    // After the first drops the gaps shrink by a fixed step. Books go 0.5, 0.45, 0.4 down to 0.15;
    // post-its go 0.5, 0.473, 0.446 down to 0.068, which is 0.027 less each time.
    const std::vector<Way> ways = {
        {"1.",
         "images/game16/game16_po",
         kPostItSound,
         {1.0, 2.0, 2.5, 2.973, 3.419, 3.838, 4.23, 4.595, 4.933, 5.244, 5.528, 5.785, 6.015, 6.218, 6.394, 6.543,
          6.665, 6.76, 6.828},
         7.028,
         12},
        {"2.",
         "images/game16/game16_book",
         kBookSound,
         {1.0, 2.0, 2.5, 2.95, 3.35, 3.7, 4.0, 4.25, 4.45, 4.6},
         4.8,
         13},
        {"1.", "images/game16/game16_po", kPostItSound, {}, 7.028, 12}, // chosen again: the whole pile falls anew
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.answer + way.images);
        std::vector<engine::Sprite*> pile;
        spritesOf(layer, way.images, pile);
        tapNode(answer(layer, way.answer));
        EXPECT_FALSE(god->isVisible()) << "the god leaves at the first answer and never comes back";
        waitIndex(way.indexAfter - 3, 0.6);
        waitReadable(layer);

        // The count covers the whole test, and the post-its fall in two of the three rounds, so
        // the earlier falls must be taken off.
        const int soundsBefore = timesPlayed(way.sound);
        tapBox(layer);
        const double tapAt = h().time();
        std::vector<double> heard;
        // Ends when the failure line starts typing; the 10 seconds are a bound above the longest
        // way's 7.028.
        while (!layer->isTextShowing && h().time() - tapAt < 10) {
            h().frames(1);
            // Adds one entry for each sound new since the last frame. Two sounds in one frame
            // would both get that frame's time rather than one being lost.
            for (int n = timesPlayed(way.sound) - soundsBefore; static_cast<int>(heard.size()) < n;)
                heard.push_back(h().time() - tapAt);
        }
        EXPECT_NEAR(h().time() - tapAt, way.failureLine, kTolerance);
        EXPECT_EQ(layer->getTextIndex(), way.indexAfter);
        // One sound for each piece found in the scene, so a piece that never falls or falls twice
        // shows up even in the round without listed times.
        ASSERT_EQ(heard.size(), pile.size());
        for (size_t i = 0; i < way.drops.size(); ++i)
            EXPECT_NEAR(heard[i], way.drops[i], kTolerance) << "drop " << i;
        for (engine::Sprite* piece : pile)
            EXPECT_EQ(piece->getOpacity(), 255);

        read(layer);
        // The black needs a second to close. The choice, the index and the pile are checked at
        // that moment, while the cover hides the change.
        h().seconds(1.0 + kFrame);
        EXPECT_TRUE(harness::Harness::state(answer(layer, "1.")).shown) << "the choice is back under the black";
        EXPECT_EQ(blackLayer()->getOpacity(), 255);
        EXPECT_EQ(layer->getTextIndex(), 8);
        // The pieces are hidden but stay in the scene, which is why the third round can find the
        // same pile and see it fall again.
        for (engine::Sprite* piece : pile)
            EXPECT_EQ(piece->getOpacity(), 0);
        h().seconds(1.3);
        EXPECT_EQ(blackLayer()->getOpacity(), 0);
    }
}

// The phone's list, the three wishes with No asked again, and the last answer kept for chapter 17.
class Chapter16Wishes : public Chapter16, public ::testing::WithParamInterface<bool> {};

TEST_P(Chapter16Wishes, AreGrantedTheLastIsKeptAndChapterSeventeenFollows) {
    // The answer to the third wish. Both values run the same path and differ only in the button
    // tapped and the flag stored.
    const bool thanos = GetParam();
    {
        ASSERT_NE(start(), nullptr);
        untilTheChoice();

        tapNode(answer(layer, "3."));
        waitIndex(11, 1.0);
        waitReadable(layer);
        tapBox(layer);
        h().frames(1);
        auto* phone = sprite(layer, "images/game16/game16_phone_bg.png");
        ASSERT_NE(phone, nullptr);
        EXPECT_TRUE(phone->isVisible());
        EXPECT_FALSE(player->isVisible());
        EXPECT_EQ(layer->getTextIndex(), 14);
        h().seconds(1.8);
        EXPECT_NEAR(list()->getScrolledPercentVertical(), 50, 1.0) << "halfway down the list";
        h().seconds(1.3);
        EXPECT_NEAR(list()->getScrolledPercentVertical(), 0, 1e-3) << "back at the top";
        read(layer);
        read(layer);
        h().frames(1);
        EXPECT_EQ(layer->getTextIndex(), 16) << "the empty line is stepped over";
        EXPECT_TRUE(layer->gameModeLabel->isVisible());
        ASSERT_TRUE(row(0)->isEnabled());

        // Another prayer only clicks; a finger dragged off prayer number 1 opens nothing.
        const int clicks = timesPlayed(kClick);
        tapNode(row(1));
        EXPECT_EQ(timesPlayed(kClick), clicks + 1);
        EXPECT_EQ(layer->getWishPopup(), nullptr);
        const engine::Vec2 onFirst = centreOf(row(0));
        h().down(onFirst);
        h().move(onFirst + engine::Vec2(0, -60));
        h().up(onFirst + engine::Vec2(0, -60));
        // Leaves time for a late popup or a moving list to show itself before both are checked.
        h().seconds(0.5);
        EXPECT_EQ(layer->getWishPopup(), nullptr);
        EXPECT_NEAR(list()->getScrolledPercentVertical(), 0, 1e-3);
        tapNode(row(0));
        ASSERT_NE(layer->getWishPopup(), nullptr);
        EXPECT_EQ(childrenAtZ(50), 1);
        EXPECT_FALSE(row(0)->isEnabled()) << "the list is put away once a wish is asked";

        struct Answer {
            int wish;
            bool yes;
            int indexAfter;
        };
        // No leaves the index where it was and the same wish is asked again; two refusals in a row
        // show that this is not limited to once. Yes moves on by two, 16 to 18 to 20. The third
        // wish is asked once, and either answer leads to 21.
        const std::vector<Answer> answers = {
            {0, false, 16}, {0, false, 16}, {0, true, 18},   {1, false, 18},
            {1, false, 18}, {1, true, 20},  {2, thanos, 21},
        };
        for (size_t i = 0; i < answers.size(); ++i) {
            const Answer& a = answers[i];
            SCOPED_TRACE("answer " + std::to_string(i));
            // The first popup is already open from the tap on the list. The later ones come only
            // after the line that follows the previous answer has been read.
            if (i > 0) {
                read(layer);
                h().frames(1);
            }
            ASSERT_NE(layer->getWishPopup(), nullptr);
            EXPECT_EQ(childrenAtZ(50), 1) << "only one popup at a time";
            EXPECT_TRUE(layer->gameModeLabel->isVisible());
            EXPECT_EQ(popupText().rfind(a.wish == 0 ? "오늘" : a.wish == 1 ? "연예인" : "인류", 0), 0u);
            tapNode(popupButton(a.yes));
            EXPECT_EQ(layer->getWishPopup(), nullptr);
            EXPECT_EQ(childrenAtZ(50), 0);
            EXPECT_FALSE(layer->gameModeLabel->isVisible());
            EXPECT_TRUE(layer->isTextShowing);
            EXPECT_EQ(layer->getTextIndex(), a.indexAfter);
        }
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails for Yes and for No alike.
        EXPECT_EQ(store()->getBoolForKey("UDKey_GAME_THANOS", !thanos), thanos);

        // The end: black, the caption, the ad, then the fade with the music stopped.
        read(layer);
        const double tapAt = h().time();
        h().seconds(1.0 + kFrame);
        auto* daysLater = first<engine::Label>(blackLayer());
        ASSERT_NE(daysLater, nullptr);
        EXPECT_EQ(daysLater->getString(), "몇일 후...");
        EXPECT_EQ(host->count("JniShowFullBanner"), 0);
        // Waits only for what is left of the 2.5 seconds since the tap, as the caption check has
        // used up the first one.
        h().seconds(2.5 + kFrame - (h().time() - tapAt));
        EXPECT_EQ(host->count("JniShowFullBanner"), 1);
        EXPECT_EQ(audio().currentTrack(), "");
        expectFadeIntoChapter<GameScene17>(17);
        // Counted again after the fade, since the change of chapter must not show the ad a second
        // time.
        EXPECT_EQ(host->count("JniShowFullBanner"), 1);
    }
}

// Runs the wishes test twice, and the two runs are reported as No and Yes.
INSTANTIATE_TEST_SUITE_P(ThirdWish, Chapter16Wishes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testInfo) { return testInfo.param ? "Yes" : "No"; });

TEST_F(Chapter16, PrayerListHoldsTenRowsEveryTimeTheChapterIsBuilt) {
    ASSERT_NE(start(), nullptr);
    // The chapter is built a second time on purpose: the prayer list is static and outlives a
    // scene, so rows added without clearing the old ones would make 20.
    h().run(GameScene16::createScene());
    // Only layer is looked up again. The fixture's other pointers still belong to the first scene
    // and must not be used below.
    layer = dynamic_cast<GameScene16*>(h().find({16}));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(PhoneInfo::phoneInfoList.size(), 10u);
    // Ten rows of 80.
    EXPECT_EQ(list()->getInnerContainerSize().height, 800);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const PhoneInfoItem* record = PhoneInfo::phoneInfoList.at(static_cast<size_t>(i));
        EXPECT_EQ(record->index, i);
        EXPECT_EQ(record->text.rfind(std::to_string(i + 1) + ".", 0), 0u);
        ASSERT_NE(row(i), nullptr);
        // Positions count down from the top of the 800: row 1 is at 720 and row 9 at 80.
        EXPECT_EQ(row(i)->getPosition(), engine::Vec2(0, 800 - 80 * i)) << "row 0 flush with the top";
        EXPECT_EQ(row(i)->getOpacity(), 0);
        // The text's tag is its row's tag plus 1000, which keeps it apart from the row tags 0 to
        // 9.
        auto* text = dynamic_cast<engine::Label*>(row(i)->getChildByTag(1000 + i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), record->text);
        // Rows start out transparent and disabled; they take touches only once the story has
        // reached the list.
        EXPECT_FALSE(row(i)->isEnabled());
    }
}

} // namespace
