// The nickname field: a length limit in characters, not bytes, focus taken by a tap, the delegate's events, the
// IME's composition taken as shown, the caret, and the focus kept for a physical keyboard.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/TextInputSink.h"

using namespace engine;
using engine::ui::EditBox;
using engine::ui::TextInputSink;
using harness::HarnessTest;

namespace {

/// Writes down what the field tells its owner, in order.
class Recorder : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
    // Records the text handed to the delegate, not what getText returns, so the tests check the
    // argument itself.
    void editBoxTextChanged(EditBox*, const std::string& text) override { events.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

/// The nickname panel's field: 362 x 54 with its bottom-left corner at (100, 600), at most 7 characters.
class EditBoxTest : public HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        wanted.clear();
        TextInputSink::onTextInputWanted = [this](bool on) { wanted.push_back(on); };
        TextInputSink::onCompositionSettled = [this](const std::string& c) { settled.push_back(c); };
        TextInputSink::setPhysicalKeyboard(physicalKeyboard());
        Scene* scene = Scene::create();
        box = EditBox::create(Size(362.f, 54.f), "images/main/main_login_nickname_bg.png");
        ASSERT_NE(box, nullptr);
        box->setAnchorPoint(Vec2::ZERO);
        box->setPosition(100.f, 600.f);
        box->setFontColor(Color3B::BLACK);
        box->setFontSize(32.f);
        box->setPlaceHolder("입력");
        box->setPlaceholderFontColor(Color3B::GRAY);
        box->setPlaceholderFontSize(30.f);
        box->setMaxLength(7);
        box->setInputMode(EditBox::InputMode::SingleLine);
        box->setInputFlag(EditBox::InputFlag::Sensitive);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setDelegate(&recorder);
        scene->addChild(box);
        h().run(scene);
    }
    void TearDown() override {
        TextInputSink::onTextInputWanted = nullptr;
        TextInputSink::onCompositionSettled = nullptr;
        TextInputSink::setPhysicalKeyboard(false);
        HarnessTest::TearDown();
    }
    virtual bool physicalKeyboard() const { return false; }

    /// Where the caret stands, in the box.
    float caretX() const { return box->getCaret()->getPosition().x; }
    bool caretShown() const { return box->getCaret()->isVisible(); }

    const Vec2 inside{200.f, 627.f};
    const Vec2 elsewhere{360.f, 200.f};
    EditBox* box = nullptr;
    Recorder recorder;
    std::vector<bool> wanted;
    std::vector<std::string> settled; // compositions the IME was told to let go of
};

/// The same field where a keyboard is always at hand.
class DeskEditBoxTest : public EditBoxTest {
protected:
    bool physicalKeyboard() const override { return true; }
};

TEST_F(EditBoxTest, TheLimitCountsCharactersAndCutsAPasteAtAWholeCharacter) {
    struct Case {
        const char* name;
        std::string before, typed, after;
        bool changed;
    };
    // Text already present counts towards the limit: abc leaves room for 4 of 7, so the fifth
    // syllable of the paste is cut. EA B0 is the start of a three-byte character without its end;
    // it is dropped, not replaced by a mark.
    const Case cases[] = {
        {"Korean cut at 7 characters (21 bytes)", "", "가나다라마바사아자", "가나다라마바사", true},
        {"an eighth character is refused", "가나다라마바사", "차", "가나다라마바사", false},
        {"a paste fills what is left", "abc", "가나다라마", "abc가나다라", true},
        {"four-byte characters count once", "", "😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀", true},
        {"line breaks and broken bytes are dropped", "", "가\n나\xEA\xB0", "가나", true},
        {"nothing left of the input", "가", "\r\n", "가", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText(c.before);
        // Cleared after setText, so that the events checked below come from insertText alone.
        recorder.events.clear();
        box->insertText(c.typed);
        EXPECT_EQ(box->getText(), c.after);
        // A paste is reported once with the resulting text, however many characters it adds, and
        // input that changes nothing is not reported.
        if (c.changed)
            EXPECT_EQ(recorder.events, std::vector<std::string>{"changed " + c.after});
        else
            EXPECT_TRUE(recorder.events.empty());
    }
    // Bytes would have cut the Korean name after two syllables.
    box->setText("");
    box->insertText("가나다라마바사아");
    // Eight syllables go in and seven stay, at three bytes each: 7 x 3 = 21.
    EXPECT_EQ(box->getText().size(), 21u);
}

TEST_F(EditBoxTest, BackspaceRemovesAWholeCharacterAndSetTextIsCutQuietly) {
    box->setText("가나다라마바사아자");
    EXPECT_EQ(box->getText(), "가나다라마바사");
    // Text set by the program is cut to the limit like typed text, but the delegate hears nothing
    // of it.
    EXPECT_TRUE(recorder.events.empty());
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "가나다라마바");
    EXPECT_EQ(recorder.events, std::vector<std::string>{"changed 가나다라마바"});
    box->setText("");
    recorder.events.clear();
    // In an empty field there is nothing to remove, so no change is reported either.
    box->deleteBackward();
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(EditBoxTest, ATapFocusesTheFieldTypingReachesItAndDoneEndsEditing) {
    // The focus is static and shared by all fields, so this also shows that no earlier test left
    // one behind.
    EXPECT_EQ(TextInputSink::focused(), nullptr);
    h().tap(inside);
    ASSERT_EQ(TextInputSink::focused(), box);
    EXPECT_EQ(wanted, std::vector<bool>{true});
    // The way a backend types: through whatever has the focus.
    TextInputSink::focused()->insertText("민");
    TextInputSink::focused()->insertText("수");
    TextInputSink::focused()->done();
    EXPECT_EQ(TextInputSink::focused(), nullptr);
    EXPECT_EQ(wanted, (std::vector<bool>{true, false}));
    // Done ends the editing first and reports the return after that; an owner acting on "return"
    // has already been told "ended".
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "changed 민", "changed 민수", "ended", "return"}));
}

TEST_F(EditBoxTest, ATapElsewhereOrLeavingTheStageEndsEditing) {
    h().tap(inside);
    ASSERT_TRUE(box->isEditing());
    h().tap(elsewhere);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "ended"}));

    h().tap(inside);
    ASSERT_TRUE(box->isEditing());
    box->retain();
    box->removeFromParent();
    // Nobody is left to type into; the backend stops its text input.
    EXPECT_EQ(TextInputSink::focused(), nullptr);
    EXPECT_EQ(wanted.back(), false);
    box->release();
}

TEST_F(EditBoxTest, ThePlaceholderShowsOnlyWhileEmptyAndACompositionIsShownButNotKept) {
    EXPECT_EQ(box->getShownText(), "입력");
    // A composition takes the placeholder's place although the text itself is still empty, and the
    // delegate is not told about it.
    box->setComposition("ㅁ");
    EXPECT_EQ(box->getShownText(), "ㅁ");
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(recorder.events.empty());
    // Committed text replaces the composition; if it stayed, the field would show both syllables.
    box->insertText("미");
    EXPECT_EQ(box->getComposition(), "");
    EXPECT_EQ(box->getShownText(), "미");
    // A full field shows no syllable being composed, since it could never be committed.
    box->setText("가나다라마바사");
    box->setComposition("ㅁ");
    EXPECT_EQ(box->getShownText(), "가나다라마바사");
}

// Whatever ends or confirms the editing takes what the player sees, the syllable being composed included, and
// tells the IME so that its own commit of that syllable is not added a second time.
TEST_F(EditBoxTest, EndingOrConfirmingTakesTheTextAsShown) {
    struct Case {
        const char* name;
        std::function<void()> confirm;
        bool stillEditing;
    };
    const Case cases[] = {
        {"the done key", [this] { box->done(); }, false},
        {"a tap elsewhere", [this] { h().tap(elsewhere); }, false},
        {"ending the editing", [this] { box->endEditing(); }, false},
        {"a click the backend saw", [this] { box->commitComposition(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText("철");
        box->beginEditing();
        box->setComposition("수");
        recorder.events.clear();
        settled.clear();
        c.confirm();
        EXPECT_EQ(box->getText(), "철수");
        EXPECT_EQ(box->getComposition(), "");
        EXPECT_EQ(box->getShownText(), "철수");
        EXPECT_EQ(recorder.events.at(0), "changed 철수");
        EXPECT_EQ(settled, std::vector<std::string>{"수"});
        EXPECT_EQ(box->isEditing(), c.stillEditing);
        box->endEditing();
    }
}

TEST_F(EditBoxTest, ASyllableBeingComposedCountsAsOneOfTheSevenCharacters) {
    box->beginEditing();
    box->setText("가나다라마바");
    box->setComposition("사");
    EXPECT_EQ(box->getShownText(), "가나다라마바사");
    box->done();
    EXPECT_EQ(box->getText(), "가나다라마바사");
    // Full: the IME is told to drop a new syllable at once, rather than have it vanish when committed.
    box->beginEditing();
    settled.clear();
    box->setComposition("ㅇ");
    EXPECT_EQ(box->getShownText(), "가나다라마바사");
    EXPECT_EQ(settled, std::vector<std::string>{"ㅇ"});
    box->done();
    EXPECT_EQ(box->getText(), "가나다라마바사");
}

TEST_F(EditBoxTest, BackspaceTakesTheCompositionFirstThenWholeSyllables) {
    box->beginEditing();
    box->setText("철");
    box->setComposition("수");
    box->deleteBackward();
    EXPECT_EQ(box->getShownText(), "철");
    EXPECT_EQ(settled, std::vector<std::string>{"수"});
    EXPECT_EQ(recorder.events, std::vector<std::string>{"began"}); // nothing committed had changed
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(recorder.events.back(), "changed ");
}

TEST_F(EditBoxTest, TheCaretStandsWhereTheNextCharacterLandsAndShowsOnlyWithTheFocus) {
    EXPECT_FALSE(caretShown());
    h().tap(inside);
    EXPECT_TRUE(caretShown());
    const float empty = caretX();
    box->insertText("철");
    const float afterText = caretX();
    EXPECT_GT(afterText, empty + 20.f);
    // The syllable being composed is drawn where committing puts it: committing moves nothing.
    box->setComposition("수");
    const float composing = caretX();
    EXPECT_GT(composing, afterText + 20.f);
    box->commitComposition();
    EXPECT_NEAR(caretX(), composing, 1.5f);

    // It blinks once typing stops, and typing brings it back at once.
    h().seconds(0.6);
    EXPECT_FALSE(caretShown());
    box->insertText("a");
    EXPECT_TRUE(caretShown());

    h().tap(elsewhere);
    EXPECT_FALSE(caretShown());
    h().seconds(1.1);
    EXPECT_FALSE(caretShown());
}

TEST_F(DeskEditBoxTest, TheFieldTakesTheFocusAsItOpensAndKeepsItUntilItLeaves) {
    // Typing before any click reaches the field.
    ASSERT_EQ(TextInputSink::focused(), box);
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(wanted, std::vector<bool>{true});
    TextInputSink::focused()->insertText("민");
    TextInputSink::focused()->setComposition("수");

    h().tap(elsewhere);
    EXPECT_EQ(TextInputSink::focused(), box);
    EXPECT_EQ(box->getText(), "민수");
    TextInputSink::focused()->done();
    EXPECT_EQ(TextInputSink::focused(), box);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "changed 민", "changed 민수", "return"}));

    // Leaving the stage lets go, and a syllable still being composed goes with the field.
    TextInputSink::focused()->setComposition("ㅎ");
    box->retain();
    box->removeFromParent();
    EXPECT_EQ(TextInputSink::focused(), nullptr);
    EXPECT_EQ(wanted.back(), false);
    EXPECT_EQ(settled, (std::vector<std::string>{"수", "ㅎ"}));
    EXPECT_EQ(box->getText(), "민수");
    box->release();
}

} // namespace
