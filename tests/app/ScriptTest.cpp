/*
 * Checks how script text becomes commands: the arguments each command keeps, the ranges its
 * numbers must stay in, and what a refusal says. Two helpers wrap the parser, one expecting
 * success and returning the commands, the other expecting failure and returning the message.
 * Messages are matched by line number and key phrase, except where the exact echo of the refused
 * line is the point. The last test goes one level up and loads scripts from a file or from
 * standard input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Script.h"
#include "TestFiles.h"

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

// Scenes are left empty by callers that test something else; those rows then reach the message
// about the number even though they name a scene.
std::string parseError(const std::string& text, const std::vector<std::string>& scenes = {}) {
    std::istringstream in(text);
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(morvanlit::parseScript(in, out, error, scenes)) << text;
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
    // The opening comment line yields no command, and lines holding several \n-separated commands
    // count each one, which gives 21.
    ASSERT_EQ(c.size(), 21u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 3.1);
    EXPECT_EQ(c[1].kind, Kind::Tap);
    // Line numbers start at 1 and include comment lines: the tap is the second command but stands
    // on the third line.
    EXPECT_EQ(c[1].line, 3);
    EXPECT_DOUBLE_EQ(c[1].y, 200);
    EXPECT_EQ(c[6].kind, Kind::TapImage);
    EXPECT_EQ(c[6].text, "images/main/main_start_btn_n.png");
    // The trailing number picks among pictures with the same path; it counts from 1, as the
    // refusal of 0 below shows.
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
    // "loop" is not a number, so the whole rest of the line is text and the default limit applies.
    EXPECT_DOUBLE_EQ(c[14].seconds, morvanlit::kDefaultUntilSeconds);
    // Quotes end the text explicitly: the 12 stays inside it and the 5 after it is the limit.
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

// Numbers that could never end the run, or mean nothing on the screen, are refused before it starts.
TEST(Script, RefusesNumbersThatCannotEndOrMeanNothing) {
    // The tap limits reach one 720 x 1280 screen beyond each edge: 720 + 720 = 1440 and 1280 +
    // 1280 = 2560. NaN compares false with every bound, so a check that only asks "too small or
    // too large" would let it through, and 1e400 does not even fit in a double. Where several
    // values are given, the last one is tested too, as in "tilt 0 0 -4.5".
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait inf\n", "0 to 86400"},
        {"wait nan\n", "0 to 86400"},
        {"wait 1e308\n", "0 to 86400"},
        {"wait 1e400\n", "0 to 86400"},
        {"wait 86400.5\n", "0 to 86400"},
        {"tap nan nan\n", "-720 to 1440"},
        {"down 1441 0\n", "-720 to 1440"},
        {"move 0 -1281\n", "-1280 to 2560"},
        {"up -inf 0\n", "-720 to 1440"},
        {"tilt inf nan 1e308\n", "-4 to 4"},
        {"tilt 0 0 -4.5\n", "-4 to 4"},
        {"tapimage a.png nan\n", "1 to 1000"},
        {"tapimage a.png 1e308\n", "1 to 1000"},
        {"tapimage a.png 2.5\n", "1 to 1000"},
        {"until scene MainScene 1e308\n", "up to 86400"},
        {"until scene MainScene inf\n", "up to 86400"},
        {"until trace music 1e308\n", "up to 86400"},
        {"until trace \"seat 12\" nan\n", "up to 86400"},
    };
    for (const auto& c : cases) {
        const std::string error = parseError(std::string("wait 1\n") + c.script);
        EXPECT_NE(error.find("line 2: "), std::string::npos) << c.script << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.script << error;
    }
}

TEST(Script, TakesTheEdgesOfEveryRange) {
    // The unquoted "music nan" is accepted here, while a nan after quoted text is refused above:
    // after a closing quote only a limit can follow.
    const auto c = parse("wait 0\nwait 86400\ntap -720 -1280\ntap 1440 2560\ntilt -4 4 0\ntapimage a.png 1000\n"
                         "until scene MainScene 86400\nuntil trace music nan\n");
    ASSERT_EQ(c.size(), 8u);
    EXPECT_DOUBLE_EQ(c[1].seconds, 86400);
    EXPECT_DOUBLE_EQ(c[3].y, 2560);
    EXPECT_EQ(c[5].index, 1000);
    EXPECT_EQ(c[7].text, "music nan") << "a last word that is no number stays part of the text";
    EXPECT_DOUBLE_EQ(c[7].seconds, morvanlit::kDefaultUntilSeconds);
}

TEST(Script, WaitsOnlyForScenesTheGameHas) {
    // The numbers have a gap on purpose; the range shown in the message goes from the first to the
    // last numbered scene.
    const std::vector<std::string> scenes = {"IntroScene", "MainScene", "GameScene1", "GameScene2", "GameScene18"};
    for (const char* name : {"IntroScene", "GameScene18"}) {
        std::istringstream in(std::string("until scene ") + name + "\n");
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_TRUE(morvanlit::parseScript(in, out, error, scenes)) << error;
    }
    // A name has to match whole and in the same case: "Main" is only a beginning and "gamescene1"
    // differs in its capitals.
    for (const char* name : {"GameScene19", "GameScene0", "gamescene1", "Main", "TestScene"}) {
        std::istringstream in(std::string("wait 1\n\nuntil scene ") + name + " 5\n");
        std::vector<ScriptCommand> out;
        std::string error;
        EXPECT_FALSE(morvanlit::parseScript(in, out, error, scenes)) << name;
        EXPECT_NE(error.find("line 3: no scene is called " + std::string(name)), std::string::npos) << error;
        EXPECT_NE(error.find("IntroScene, MainScene, GameScene1 ... GameScene18"), std::string::npos) << error;
    }
}

// A refused line is echoed for the user to find it, not replayed to the terminal: cut short, nothing raw in it.
TEST(Script, EchoesARefusedLineShortAndEscaped) {
    const std::string huge = parseError("wait 1\njump " + std::string(10 << 20, 'x') + "\n");
    // The echo keeps 80 characters, "jump " plus 75 of the x's. The size given is that of the
    // whole line: 5 + 10 x 1048576 = 10485765 bytes.
    EXPECT_EQ(huge, "line 2: unknown command: jump " + std::string(75, 'x') + "… (10485765 bytes)");

    const std::string raw = parseError("type ok\njump \x1b[2J\x1b[3J\a\tthere\n");
    // The escape byte comes out as the four visible characters \x1b, the bell as \x07 and the tab
    // as \t, so none of them reaches the terminal raw.
    EXPECT_EQ(raw, "line 2: unknown command: jump \\x1b[2J\\x1b[3J\\x07\\tthere");

    // The scene name gets its own check because its message also lists the known scenes. The bound
    // of 300 leaves room for that list but not for the 1000 letters.
    const std::string scene =
        parseError("until scene " + std::string(1000, 'S') + "\x1b[2J\n", {"IntroScene", "MainScene"});
    EXPECT_LT(scene.size(), 300u) << scene;
    EXPECT_EQ(scene.find('\x1b'), std::string::npos) << scene;
}

TEST(Script, LoadsAFileOrStandardInputButNoFolder) {
    harness::TempDir dir;
    std::ofstream(dir.file("menu.script")) << "until scene MainScene 30\nquit\n";
    std::filesystem::create_directory(dir.file("scripts"));
    // The stream is also handed to the file load below, which has to leave it unread for the "-"
    // load that follows.
    std::istringstream standardInput("wait 2\n");
    std::vector<ScriptCommand> out;
    std::string error;

    ASSERT_TRUE(morvanlit::loadScript(dir.file("menu.script"), standardInput, out, error)) << error;
    EXPECT_EQ(out.size(), 2u);
    ASSERT_TRUE(morvanlit::loadScript("-", standardInput, out, error)) << error;
    // One command, not three: a load replaces what the vector held before.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_DOUBLE_EQ(out[0].seconds, 2);

    // On Linux a folder can be opened as a file stream and fails only when read, so it needs a
    // check and a message of its own.
    const struct {
        std::string path;
        const char* says;
    } refused[] = {
        {dir.file("scripts"), "is a folder, not a file"},
        {dir.path(), "is a folder, not a file"},
        {dir.file("missing.script"), "cannot read the script"},
    };
    for (const auto& c : refused) {
        // Cleared so that each row is judged by its own message.
        error.clear();
        EXPECT_FALSE(morvanlit::loadScript(c.path, standardInput, out, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}
