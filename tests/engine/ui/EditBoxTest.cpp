// The nickname field: a length limit in characters, not bytes, focus taken by a tap, and the delegate's events.

#include <gtest/gtest.h>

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
        // The hook is static and its lambda captures this fixture, so TearDown has to clear it
        // before the fixture goes away. Each call adds one entry: true when text input should
        // start, false when it should stop.
        TextInputSink::onTextInputWanted = [this](bool on) { wanted.push_back(on); };
        Scene* scene = Scene::create();
        box = EditBox::create(Size(362.f, 54.f), "images/main/main_login_nickname_bg.png");
        ASSERT_NE(box, nullptr);
        // With the anchor at zero the position is the bottom-left corner. The field then covers x
        // 100 to 462 and y 600 to 654, and the point inside, (200, 627), lies at half its height.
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
        HarnessTest::TearDown();
    }

    const Vec2 inside{200.f, 627.f};
    // A plain pointer: the running scene keeps the field alive, so a test that takes it off the
    // stage must retain it first.
    EditBox* box = nullptr;
    Recorder recorder;
    std::vector<bool> wanted;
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
    // Far below the field, whose lower edge is at y 600. Ending this way gives "ended" without
    // "return", which belongs to done.
    h().tap(Vec2(360.f, 200.f));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"began", "ended"}));

    h().tap(inside);
    ASSERT_TRUE(box->isEditing());
    // Removal drops the scene's hold, so this one keeps the field alive for the checks and for the
    // matching release at the end.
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

} // namespace
