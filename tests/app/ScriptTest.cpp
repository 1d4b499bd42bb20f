/*
 * Checks the script parser from text to commands: one long script covers accepted forms and a
 * table of bad lines covers refusals. The two helpers feed a string through parseScript and check
 * that it succeeds or fails as expected, so the tests look only at the commands or the error text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Script.h"

using morvanlit::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {
std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_TRUE(morvanlit::parseScript(in, out, error)) << error;
    return out;
}

std::string parseError(const std::string& text) {
    std::istringstream in(text);
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(morvanlit::parseScript(in, out, error)) << text;
    return error;
}
} // namespace

TEST(Script, ReadsEveryCommandWithItsArguments) {
    const auto c = parse("# play the first chapter\n"
                         "wait 3.1\n"
                         "tap 360 200   # the dialogue box\n"
                         "down 1 2\nmove 3 4\nup 5 6\ncancel\n"
                         "tapimage images/main/main_start_btn_n.png 2\n"
                         "taplabel 확인\n"
                         "type 김철수#1 # a comment\n"
                         "enter\nkey back\ntilt 0.5 -0.25 0\nread\n"
                         "until scene GameScene1 30\n"
                         "until trace music play sounds/a.mp3 loop\n"
                         "until trace \"seat 12\" 5\n"
                         "alert done\nalert cancel\nhost start\nshot out/first.png\nquit\n");
    // The script has 22 lines, but the first is only a comment and gives no command. ASSERT stops
    // the test here, since the checks below index into the list.
    ASSERT_EQ(c.size(), 21u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 3.1);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_DOUBLE_EQ(c[1].y, 200);
    EXPECT_EQ(c[6].kind, Kind::TapImage);
    EXPECT_EQ(c[6].text, "images/main/main_start_btn_n.png");
    EXPECT_EQ(c[6].index, 2);
    EXPECT_EQ(c[7].text, "확인");
    EXPECT_EQ(c[8].kind, Kind::Type);
    EXPECT_EQ(c[8].text, "김철수#1") << "a # inside a word is text; one that begins a word starts a comment";
    EXPECT_EQ(c[11].kind, Kind::Tilt);
    EXPECT_DOUBLE_EQ(c[11].y, -0.25);
    EXPECT_EQ(c[13].kind, Kind::UntilScene);
    EXPECT_EQ(c[13].text, "GameScene1");
    EXPECT_DOUBLE_EQ(c[13].seconds, 30);
    EXPECT_EQ(c[14].text, "music play sounds/a.mp3 loop");
    // The line ends in "loop", not a number, so the whole rest is text and the time limit falls
    // back to the default.
    EXPECT_DOUBLE_EQ(c[14].seconds, morvanlit::kDefaultUntilSeconds);
    // The quotes keep the 12 in the text; just the 5 after them is the time limit.
    EXPECT_EQ(c[15].text, "seat 12");
    EXPECT_DOUBLE_EQ(c[15].seconds, 5);
    EXPECT_EQ(c[19].text, "out/first.png");
    EXPECT_EQ(c[20].kind, Kind::Quit);
}

TEST(Script, RefusesBadLinesNamingTheLine) {
    const struct {
        const char* script;
        const char* lineTag;
    } cases[] = {
        {"wait\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"tap 10\n", "line 1"},
        {"wait 1\ntap ten 20\n", "line 2"},
        {"tapimage a.png 0\n", "line 1"},
        {"key home\n", "line 1"},
        {"alert maybe\n", "line 1"},
        {"until scene\n", "line 1"},
        {"until dawn GameScene1\n", "line 1"},
        {"until trace \"unclosed 5\n", "line 1"},
        {"jump 1 2\n", "line 1"},
        {"read now\n", "line 1"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(parseError(c.script).find(c.lineTag), std::string::npos) << c.script;
    }
}
