// Labels measure and wrap with the real TTF, since their sizes drive the game's layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Harness.h"
#include "engine/Director.h"
#include "engine/FontRasterizer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"

using namespace engine;
using harness::Harness;
using harness::HarnessTest;

namespace {

// Checks the line breaks and sizes of labels against the same rasterizer that lays them out, then
// checks what is drawn by counting pixels in screenshots. Expected widths and line heights are
// mostly measured at run time, so they follow the font file. The layout tests need no scene; the
// pixel tests must add the label to a scene and run it before taking the picture.
const char* const FONT = "fonts/BMJUA_ttf.ttf";

std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ' && c != '\n')
            out += c;
    }
    return out;
}

// The size is cut to a whole number, so the result matches the label only for whole font sizes, as
// used here.
int measured(const Label* label, const std::string& line) {
    return FontRasterizer::current()->measureLine(label->getFontPath(), static_cast<int>(label->getFontSize()), line,
                                                  0);
}

class LabelTest : public HarnessTest {};

TEST_F(LabelTest, HangulWrapsWithinTheWidthAtSpacesAndInsideLongWords) {
    struct Case {
        const char* text;
        float width;
        size_t minLines;
    };
    // The second text has no spaces, so it can only fit by breaking between characters. The third
    // has three newlines, and the empty line between two of them counts, which gives four lines.
    const Case cases[] = {
        {"오늘은 버스를 타고 학교에 가는 날입니다 창밖으로 바다가 보여요", 300.f, 3},
        {"띄어쓰기없이아주길게이어지는한국어문장은글자사이에서끊어져야합니다", 200.f, 3},
        {"첫 줄\n둘째 줄\n\n넷째 줄", 600.f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, FONT, 34, Size(c.width, 0));
        ASSERT_NE(label, nullptr);
        const auto& lines = label->getLines();
        EXPECT_GE(lines.size(), c.minLines);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(measured(label, line), c.width) << line;
            joined += line;
        }
        // Nothing lost or repeated: only the spaces at breaks are dropped.
        EXPECT_EQ(withoutSpaces(joined), withoutSpaces(c.text));
        // Width w, height 0: the box is w wide and as tall as the lines.
        const float lineHeight = static_cast<float>(FontRasterizer::current()->lineHeight(label->getFontPath(), 34));
        EXPECT_EQ(label->getContentSize(), Size(c.width, lineHeight * static_cast<float>(lines.size())));
    }
}

TEST_F(LabelTest, ALineIsBrokenAtTheLastSpaceThatFits) {
    Label* label = Label::createWithTTF("가나 다라 마바", FONT, 30);
    const float twoWords = static_cast<float>(measured(label, "가나 다라"));
    // The width is exactly that of the first two words, so a line that just fills the box must
    // still fit.
    label->setDimensions(twoWords, 0);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"가나 다라", "마바"}));
    // One unit less and the second word moves down. The third cannot join it, because that pair
    // does not fit in this width either.
    label->setDimensions(twoWords - 1.f, 0);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"가나", "다라", "마바"}));
}

// Typing a line into the box one character (or one byte) at a time lays it out exactly as setting it whole does,
// at every step: the same lines, the same box, and what it draws.
TEST_F(LabelTest, TypingWrapsEachPrefixAsTheWholeTextWould) {
    struct Case {
        const char* text;
        float width;
        int outline;
    };
    const Case cases[] = {
        {"%s님 안녕하세요 오늘은 처음으로 해외여행을 떠나는 날이에요 비행기 시간에 늦지 않게 서둘러요", 638.f, 0},
        {"으아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아아악!!",
         638.f, 0},
        {"짧은 말 뒤에 띄어쓰기없이아주길게이어지는한국어문장은글자사이에서끊어져야합니다 그리고 끝", 200.f, 0},
        {"A supercalifragilisticexpialidociously long word, then short ones", 180.f, 0},
        {"첫 줄\n\n셋째 줄  두 칸 띄고 끝에 공백 ", 300.f, 0},
        {" 앞에 공백\n 줄마다 앞에 공백이 있는 줄", 150.f, 2},
        {"가나다라마바사아자차카타파하가나다라마바사", 30.f, 0},
        // Broken bytes among the characters: each malformed sequence breaks as one character would.
        {"깨진\xE3\x81글자\xED\xA0\x80사이\xF0\x9F 끊긴\x80말\xC0\xAF과 \xF8끝", 40.f, 0},
    };
    for (const Case& c : cases) {
        for (bool byByte : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (byByte ? " (byte by byte)" : ""));
            Label* typed = Label::createWithTTF("", FONT, 34, Size(c.width, 0));
            if (c.outline > 0)
                typed->enableOutline(Color4B(0, 0, 0, 255), c.outline);
            const std::string text = c.text;
            for (size_t end = 1; end <= text.size(); ++end) {
                // Typing moves by whole characters; a byte at a time cuts them, and must still come out the same.
                if (!byByte && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    continue;
                const std::string prefix = text.substr(0, end);
                typed->setString(prefix);
                Label* whole = Label::createWithTTF(prefix, FONT, 34, Size(c.width, 0));
                if (c.outline > 0)
                    whole->enableOutline(Color4B(0, 0, 0, 255), c.outline);
                ASSERT_EQ(typed->getLines(), whole->getLines()) << prefix;
                ASSERT_EQ(typed->getContentSize(), whole->getContentSize()) << prefix;
            }
        }
    }
}

TEST_F(LabelTest, TypingAfterTheTextWasReplacedStartsFromTheNewText) {
    Label* label = Label::createWithTTF("", FONT, 34, Size(200, 0));
    label->setString("띄어쓰기없이아주길게");
    label->setString("새 줄"); // not a continuation: laid out whole
    label->setString("새 줄이 이어지며아주길게이어지는말");
    EXPECT_EQ(label->getLines(),
              Label::createWithTTF("새 줄이 이어지며아주길게이어지는말", FONT, 34, Size(200, 0))->getLines());
    label->setDimensions(120, 0);
    label->setString("새 줄이 이어지며아주길게이어지는말 더");
    EXPECT_EQ(label->getLines(),
              Label::createWithTTF("새 줄이 이어지며아주길게이어지는말 더", FONT, 34, Size(120, 0))->getLines());
}

// The dialogue box as it types: every frame's picture is the one a whole-text label draws.
TEST_F(LabelTest, TypedTextDrawsAsTheWholeText) {
    const std::string text = "%s님 안녕하세요 띄어쓰기없이아주길게이어지는한국어문장은글자사이에서끊어져요";
    Scene* scene = Scene::create();
    Label* typed = Label::createWithTTF("", FONT, 34, Size(638, 194), TextHAlignment::Left, TextVAlignment::Center);
    typed->setPosition(360, 900);
    scene->addChild(typed);
    engine::Director::getInstance()->runWithScene(scene);
    Label* whole = nullptr;
    for (size_t end = 0; end < text.size();) {
        end += 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        typed->setString(text.substr(0, end));
        if (whole)
            whole->removeFromParent();
        whole = Label::createWithTTF(text.substr(0, end), FONT, 34, Size(638, 194), TextHAlignment::Left,
                                     TextVAlignment::Center);
        whole->setPosition(360, 400);
        scene->addChild(whole);
        if (end % 9 != 0 && end < text.size())
            continue;
        h().frames(1);
        const Image frame = h().screenshot();
        int ink = 0;
        for (int y = 0; y < 194; ++y) {
            for (int x = 0; x < 638; ++x) {
                const Vec2 at(41.f + static_cast<float>(x) + 0.5f, 803.f + static_cast<float>(y) + 0.5f);
                const Color4B shown = Harness::pixelAt(frame, at);
                ASSERT_EQ(shown, Harness::pixelAt(frame, at - Vec2(0, 500))) << end;
                ink += shown.r > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 0) << end;
    }
}

TEST_F(LabelTest, ContentSizeFollowsTheTextOrTheBox) {
    Label* free = Label::createWithTTF("게임 모드", FONT, 50);
    const Size one = free->getContentSize();
    EXPECT_EQ(one.width, static_cast<float>(measured(free, "게임 모드")));
    EXPECT_GT(one.height, 40.f);
    EXPECT_LT(one.height, 80.f);

    free->setString("게임 모드\n게임");
    EXPECT_EQ(free->getContentSize(), Size(one.width, one.height * 2));
    free->setString("");
    EXPECT_EQ(free->getContentSize(), Size(0, 0));

    Label* boxed =
        Label::createWithTTF("짧은 말", FONT, 34, Size(638, 194), TextHAlignment::Left, TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(638, 194));
    EXPECT_EQ(boxed->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Every system font name is the bundled face.
    Label* system = Label::createWithSystemFont("게임 모드", "Arial", 50);
    EXPECT_EQ(system->getContentSize(), one);
}

// Where the ink lands in a 600 x 300 box, for each alignment.
TEST_F(LabelTest, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float inkX, inkY; // expected ink centre, as a fraction of the box (y up)
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.f, 1.f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1.f, 0.f},
    };
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Label* label = Label::createWithTTF("가나다", FONT, 40, Size(600, 300), c.h, c.v);
        // With the anchor at zero the box starts at (60, 400) and spans x 60 to 660 and y 400 to
        // 700, which is the area scanned below.
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(60, 400);
        scene->addChild(label);
        h().run(scene);
        const Image frame = h().screenshot();
        double sx = 0, sy = 0, n = 0;
        for (int y = 400; y < 700; ++y) {
            for (int x = 60; x < 660; ++x) {
                // Adding 0.5 samples the middle of a pixel. Bright red counts as ink, which relies
                // on light text over a dark background.
                if (Harness::pixelAt(frame, Vec2(x + 0.5f, y + 0.5f)).r > 128) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        // This must stop the test before n is used as a divisor below.
        ASSERT_GT(n, 100) << "no ink";
        const float text = static_cast<float>(measured(label, "가나다"));
        const float line = static_cast<float>(FontRasterizer::current()->lineHeight(label->getFontPath(), 40));
        // The ink's centre lies near the centre of where the line should sit.
        const double expectX = 60 + c.inkX * (600 - text) + text / 2;
        // The fraction shares out the space left over by the line. At the top, 400 + 1 * (300 -
        // line) + line / 2 gives 700 - line / 2; at the bottom it gives 400 + line / 2.
        const double expectY = 400 + c.inkY * (300 - line) + line / 2;
        // A quarter of the text width is allowed because the ink is not spread evenly over the
        // measured width.
        EXPECT_NEAR(sx / n, expectX, text / 4) << static_cast<int>(c.h);
        EXPECT_NEAR(sy / n, expectY, line / 4) << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, TextColourIsMultipliedByTheNodeTint) {
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("가나다라", FONT, 60);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 0, 255));
    label->setPosition(360, 640);
    scene->addChild(label);
    h().run(scene);
    const Image frame = h().screenshot();
    int red = 0;
    int other = 0;
    for (int y = 600; y < 680; ++y) {
        for (int x = 200; x < 520; ++x) {
            const Color4B p = Harness::pixelAt(frame, Vec2(x + 0.5f, y + 0.5f));
            if (p.r > 200 && p.g < 30 && p.b < 30)
                ++red;
            if (p.g > 30 || p.b > 30)
                ++other;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

// The columns from x0 to x1 (design units) of the band of rows from y0 to y1 that hold ink, and the tallest run of
// ink rows found in any of them.
struct Ink {
    int rightmost = -1;
    int tallestRun = 0;
};
Ink inkIn(const Image& frame, int x0, int x1, int y0, int y1) {
    Ink ink;
    for (int x = x0; x < x1; ++x) {
        int run = 0;
        for (int y = y0; y < y1; ++y) {
            if (Harness::pixelAt(frame, Vec2(x + 0.5f, y + 0.5f)).r > 128) {
                ink.rightmost = x;
                ink.tallestRun = std::max(ink.tallestRun, ++run);
            } else {
                run = 0;
            }
        }
    }
    return ink;
}

// A label given a width to fit draws its lines that are wider narrowed to it, whole: the full stops stay low and
// the bar that ends the line is still there at its right end; a line that fits is drawn as without the width.
TEST_F(LabelTest, AFitWidthNarrowsOnlyTheLinesWiderThanIt) {
    const std::string wide = "..............................|";
    const std::string narrow = "가나";
    // Read now: this label is in no scene, so it is gone after the first frame.
    Label* plain = Label::createWithTTF(wide + "\n" + narrow, FONT, 32);
    const Size natural = plain->getContentSize();
    const int line = FontRasterizer::current()->lineHeight(plain->getFontPath(), 32);
    ASSERT_GT(natural.width, 200.f);

    const struct {
        float fit;
        float width;
    } cases[] = {{0.f, natural.width},
                 {natural.width + 40, natural.width},
                 {natural.width * 0.8f, std::floor(natural.width * 0.8f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fit);
        Scene* scene = Scene::create();
        Label* fitted = Label::createWithTTF(wide + "\n" + narrow, FONT, 32);
        fitted->setFitWidth(c.fit);
        EXPECT_EQ(fitted->getContentSize(), Size(c.width, natural.height));
        Label* reference = Label::createWithTTF(wide + "\n" + narrow, FONT, 32);
        for (Label* label : {fitted, reference})
            label->setAnchorPoint(Vec2::ZERO);
        fitted->setPosition(40, 800);
        reference->setPosition(40, 400);
        scene->addChild(fitted);
        scene->addChild(reference);
        h().run(scene);
        const Image frame = h().screenshot();

        // The first line (the upper one): no ink beyond the width, and its last tenth still holds the tall bar.
        const int top = 800 + line;
        const Ink all = inkIn(frame, 40, 40 + static_cast<int>(natural.width) + 20, top, top + line);
        EXPECT_LE(all.rightmost, 40 + static_cast<int>(c.width));
        const Ink end =
            inkIn(frame, 40 + static_cast<int>(c.width * 0.9f), 40 + static_cast<int>(c.width), top, top + line);
        EXPECT_GT(end.tallestRun, line / 2) << "the bar at the line's end is gone";
        // The second line is the reference's, pixel for pixel.
        for (int y = 0; y < line; ++y)
            for (int x = 0; x < 100; ++x) {
                const Vec2 at(40.f + static_cast<float>(x) + 0.5f, 800.f + static_cast<float>(y) + 0.5f);
                ASSERT_EQ(Harness::pixelAt(frame, at), Harness::pixelAt(frame, at - Vec2(0, 400))) << x << "," << y;
            }
    }
}

} // namespace
