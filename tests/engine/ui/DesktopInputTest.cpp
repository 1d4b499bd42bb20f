// The desktop's input as SDL delivers it: Hangul typed through an input method that composes each syllable in
// place and keeps Backspace and Return for itself, the keys while a field or an alert is open, and alerts that take
// the mouse and keys from the scene. Events are fed in the order a Hangul IME sends them.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../engine/backends/sdl/SdlInputPump.h"
#include "Harness.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/ui/AlertView.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/TextInputSink.h"

using namespace engine;
using engine::ui::AlertView;
using engine::ui::EditBox;
using engine::ui::TextInputSink;
using harness::HarnessTest;

namespace {

const Vec2 kInField(200.f, 627.f);
const Vec2 kElsewhere(360.f, 200.f);

class Returns : public ui::EditBoxDelegate {
public:
    void editBoxReturn(EditBox*) override { ++count; }
    int count = 0;
};

/// A scene that writes down the keys and touches it hears, with the nickname field on it; the desktop's pump
/// wired as the desktop runner wires it, on a window whose positions are design points.
class DesktopInputTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        TextInputSink::setPhysicalKeyboard(true);
        pump = std::make_unique<SdlInputPump>(
            [](int x, int y, Vec2& out) {
                out = Vec2(static_cast<float>(x), static_cast<float>(y));
                return true;
            },
            [this](bool on) { textInput.push_back(on); });
        TextInputSink::onTextInputWanted = [this](bool) { pump->syncTextInput(); };
        TextInputSink::onCompositionSettled = [this](const std::string& c) { pump->compositionSettled(c); };

        Scene* scene = Scene::create();
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, Event*) { heard.push_back("press " + std::to_string(int(code))); };
        keys->onKeyReleased = [this](KeyCode code, Event*) { heard.push_back("release " + std::to_string(int(code))); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch*, Event*) {
            heard.push_back("touch began");
            return true;
        };
        touches->onTouchEnded = [this](Touch*, Event*) { heard.push_back("touch ended"); };
        touches->onTouchCancelled = [this](Touch*, Event*) { heard.push_back("touch cancelled"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        h().run(scene);
        box = addField();
    }
    void TearDown() override {
        AlertView::closeAll();
        TextInputSink::onTextInputWanted = nullptr;
        TextInputSink::onCompositionSettled = nullptr;
        TextInputSink::setPhysicalKeyboard(false);
        HarnessTest::TearDown();
    }

    EditBox* addField() {
        EditBox* field = EditBox::create(Size(362.f, 54.f), "images/main/main_login_nickname_bg.png");
        field->setAnchorPoint(Vec2::ZERO);
        field->setPosition(100.f, 600.f);
        field->setMaxLength(7);
        field->setDelegate(&returns);
        h().scene()->addChild(field);
        h().frames(1);
        return field;
    }

    void send(SDL_Event e) { pump->handle(e); }
    void editing(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::strncpy(e.edit.text, text, sizeof(e.edit.text) - 1);
        send(e);
    }
    void commit(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
        send(e);
    }
    void key(SDL_Keycode code, bool pressed) {
        SDL_Event e{};
        e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        send(e);
    }
    /// A press and release that reach SDL as keys (no IME, or one that lets the key through).
    void press(SDL_Keycode code) {
        pump->rawKeyPress(code);
        key(code, true);
        key(code, false);
        endFrame();
    }
    /// A press the IME keeps: the window saw it, SDL delivers only what the IME makes of it.
    void pressKeptByIme(SDL_Keycode code, const std::function<void()>& imeResponse = {}) {
        pump->rawKeyPress(code);
        if (imeResponse)
            imeResponse();
        endFrame();
    }
    void mouse(bool down, const Vec2& p) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        send(e);
    }
    void click(const Vec2& p) {
        mouse(true, p);
        endFrame();
        mouse(false, p);
        endFrame();
    }
    void endFrame() {
        pump->finishEvents(0.0);
        h().frames(1);
    }
    /// "철" committed and "수" being composed, as a two-set Hangul IME types c j f t n.
    void typeCheolsu() {
        for (const char* step : {"ㅊ", "처", "철", "첤"})
            editing(step);
        editing("");
        commit("철");
        editing("수");
        endFrame();
    }

    std::unique_ptr<SdlInputPump> pump;
    EditBox* box = nullptr;
    Returns returns;
    std::vector<bool> textInput;
    std::vector<std::string> heard;
};

TEST_F(DesktopInputTest, TheNicknameIsTakenAsShownWhetherAClickOrReturnConfirmsIt) {
    struct Case {
        const char* name;
        std::function<void()> confirm;
    };
    const Case cases[] = {
        // The click resets the IME, which may still hand over the syllable it had, late.
        {"a click elsewhere",
         [this] {
             click(kElsewhere);
             editing("");
             commit("수");
             endFrame();
         }},
        // The IME commits the syllable itself, after the press that SDL never delivers.
        {"Return the IME keeps",
         [this] {
             pressKeptByIme(SDLK_RETURN, [this] {
                 editing("");
                 commit("수");
             });
         }},
        {"Return the IME lets through",
         [this] {
             pump->rawKeyPress(SDLK_RETURN);
             key(SDLK_RETURN, true);
             editing("");
             commit("수");
             key(SDLK_RETURN, false);
             endFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText("");
        typeCheolsu();
        ASSERT_EQ(box->getShownText(), "철수");
        ASSERT_EQ(box->getText(), "철");
        c.confirm();
        // Taken once, as shown, and the field keeps the focus.
        EXPECT_EQ(box->getText(), "철수");
        EXPECT_EQ(box->getComposition(), "");
        EXPECT_EQ(TextInputSink::focused(), box);
        // And the next syllable is typed as usual.
        editing("ㅇ");
        EXPECT_EQ(box->getShownText(), "철수ㅇ");
        editing("");
    }
    EXPECT_EQ(returns.count, 2);
}

TEST_F(DesktopInputTest, AClickConfirmsTheSyllableBeforeAnythingHearsTheClick) {
    typeCheolsu();
    textInput.clear();
    mouse(true, kElsewhere);
    EXPECT_EQ(box->getText(), "철수");
    // Off and on: the IME is reset, so the next key starts a new syllable.
    EXPECT_EQ(textInput, (std::vector<bool>{false, true}));
    endFrame();
    EXPECT_EQ(heard, std::vector<std::string>{"touch began"});
}

TEST_F(DesktopInputTest, BackspaceTakesThePartsOfTheSyllableBeingComposedThenWholeSyllables) {
    typeCheolsu();
    // The IME takes back the vowel, then the consonant, and then has nothing left: the key is the field's.
    pressKeptByIme(SDLK_BACKSPACE, [this] { editing("ㅅ"); });
    EXPECT_EQ(box->getShownText(), "철ㅅ");
    pressKeptByIme(SDLK_BACKSPACE, [this] { editing(""); });
    EXPECT_EQ(box->getShownText(), "철");
    pressKeptByIme(SDLK_BACKSPACE);
    EXPECT_EQ(box->getShownText(), "");
    EXPECT_EQ(box->getText(), "");

    // Latin letters: the key reaches SDL and deletes one character, not two.
    box->setText("abc");
    press(SDLK_BACKSPACE);
    EXPECT_EQ(box->getText(), "ab");
    EXPECT_TRUE(heard.empty());
}

TEST_F(DesktopInputTest, WhileAFieldIsOpenOnlyEscapeIsTheBackKey) {
    const std::string back = std::to_string(int(KeyCode::Back));
    box->setText("abc");
    press(SDLK_BACKSPACE);
    press(SDLK_RETURN);
    EXPECT_TRUE(heard.empty());
    press(SDLK_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"press " + back, "release " + back}));

    // A Backspace pressed in the field and let go after the field has gone is no back key either.
    heard.clear();
    pump->rawKeyPress(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, true);
    endFrame();
    box->removeFromParent();
    key(SDLK_BACKSPACE, false);
    endFrame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(textInput.back(), false);

    // Outside a field Backspace is the back key.
    press(SDLK_BACKSPACE);
    EXPECT_EQ(heard, (std::vector<std::string>{"press " + back, "release " + back}));
}

TEST_F(DesktopInputTest, ASyllableLeftInTheImeDoesNotTurnUpInTheNextField) {
    typeCheolsu();
    box->removeFromParent();
    endFrame();
    EditBox* next = addField();
    ASSERT_EQ(TextInputSink::focused(), next);
    // The IME hands over what it held when text input comes back on.
    editing("");
    commit("수");
    endFrame();
    EXPECT_EQ(next->getShownText(), "");
}

TEST_F(DesktopInputTest, AnOpenAlertTakesTheMouseAndKeysAndTheSceneHearsNothing) {
    std::vector<std::string> answers;
    auto openAlert = [&answers](const std::string& title) {
        AlertView::create(title, "message", "재시도", "종료", [&answers, title](AlertView::Answer a) {
            answers.push_back(title + (a == AlertView::Answer::Ok ? " ok" : " cancel"));
        })->open();
    };
    box->removeFromParent();
    endFrame();

    // A finger already down when the alert opens is taken away from the scene.
    mouse(true, kElsewhere);
    endFrame();
    openAlert("a");
    endFrame();
    mouse(false, kElsewhere);
    endFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"touch began", "touch cancelled"}));

    heard.clear();
    press(SDLK_RETURN);
    EXPECT_EQ(answers, std::vector<std::string>{"a ok"});
    openAlert("b");
    // The release of the Escape that answered comes after the alert is gone; the scene does not take it as back.
    pump->rawKeyPress(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true);
    endFrame();
    key(SDLK_ESCAPE, false);
    endFrame();
    openAlert("c");
    press(SDLK_BACKSPACE);
    press(SDLK_a);
    const Vec2 cancel = AlertView::front()->buttonCentre(AlertView::Answer::Cancel);
    click(cancel);
    EXPECT_EQ(answers, (std::vector<std::string>{"a ok", "b cancel", "c cancel"}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(DesktopInputTest, TextInputIsOffWhileAnAlertIsOverTheField) {
    ASSERT_EQ(textInput, std::vector<bool>{true});
    AlertView::create("a", "", "확인", "", {})->open();
    endFrame();
    // Otherwise the IME would keep the Return meant for the alert.
    EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
    press(SDLK_RETURN);
    EXPECT_EQ(AlertView::front(), nullptr);
    EXPECT_EQ(textInput, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(returns.count, 0);
}

} // namespace
