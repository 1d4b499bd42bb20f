/*
 * Checks that command-line arguments become settings or a refusal with a message, that the data
 * folder is made ready or refused, and that the help text covers the options. The parsing tests
 * pass argument lists without a program name and read back the Options object or the error string.
 * The folder tests share a fixture that moves the whole process into a temporary directory,
 * because relative folders are resolved against the current one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Options.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

using morvanlit::Options;

TEST(Options, HeadlessRunWithEverySetting) {
    Options o;
    std::string error;
    ASSERT_TRUE(morvanlit::parseOptions({"--headless", "--script", "-", "--service-url", "http://127.0.0.1:9/",
                                         "--data-dir", "/tmp/d", "--random-const", "3", "--step", "0.001"},
                                        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.serviceUrl, "http://127.0.0.1:9/");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.randomConst, 3u);
    EXPECT_DOUBLE_EQ(o.step, 0.001);
}

TEST(Options, RefusesWhatCannotRun) {
    // Rows about one setting also carry --headless and a script, so that the setting itself is the
    // reason for the refusal.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},             // no script
        {"--script", "a.txt"},      // a script needs --headless
        {"--headless", "--script"}, // missing value
        {"--headless", "--script", "a", "--random-seed", "-1"},
        {"--headless", "--script", "a", "--random-seed", "1", "--random-const", "2"},
        {"--headless", "--script", "a", "--step", "0"},
        {"--headless", "--script", "a", "--step", "fast"},
        {"--headless", "--script", "a", "--step", "1e-12"}, // would run for ever
        {"--headless", "--script", "a", "--step", "0.00009"},
        {"--headless", "--script", "a", "--step", "1.5"},
        {"--headless", "--script", "a", "--step", "nan"},
        {"--headless", "--script", "a", "--step", "inf"},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        // Fresh objects for each row: an error left over from the row before would satisfy the
        // non-empty check below.
        Options o;
        std::string error;
        EXPECT_FALSE(morvanlit::parseOptions(args, o, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

// Both limits belong to the accepted range: 0.0001 passes here while 0.00009 is refused above, and
// 1 passes while 1.5 is refused.
TEST(Options, TakesTheStepsAtTheEdges) {
    for (const char* step : {"0.0001", "1"}) {
        Options o;
        std::string error;
        EXPECT_TRUE(morvanlit::parseOptions({"--headless", "--script", "a", "--step", step}, o, error)) << error;
    }
}

// The data folder is one absolute, writable folder, or the program stops before anything is kept in memory only.
class DataDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The old directory has to be noted before the move, or TearDown would have nowhere to
        // return to.
        m_cwd = fs::current_path();
        fs::current_path(m_dir.path());
        std::ofstream(m_dir.file("a-file")) << "not a folder";
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time m_dir goes away.
    void TearDown() override { fs::current_path(m_cwd); }

    harness::TempDir m_dir;
    fs::path m_cwd;
};

TEST_F(DataDir, ARelativeFolderIsResolvedAgainstTheCurrentDirectoryAndMade) {
    // Nothing is removed between rounds, so the second and third spellings also cover a folder
    // that already exists, and "nested/save" needs two levels made at once.
    for (const char* requested : {"relsave", "relsave/", "./deeper/../relsave", "nested/save"}) {
        SCOPED_TRACE(requested);
        std::string dir, error;
        ASSERT_TRUE(morvanlit::prepareDataDir(requested, dir, error)) << error;
        EXPECT_EQ(dir.front(), '/');
        EXPECT_EQ(dir.back(), '/');
        EXPECT_EQ(dir.find("//"), std::string::npos);
        EXPECT_EQ(dir.find("/./"), std::string::npos);
        // Both sides are resolved through symbolic links, so a temporary directory reached by a
        // link still compares equal. The plain + relies on path() ending in a slash.
        EXPECT_EQ(fs::canonical(dir), fs::weakly_canonical(m_dir.path() + requested));
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0) << "no probe left behind";
    }
}

TEST_F(DataDir, AFolderThatCannotHoldTheSaveIsAOneLineError) {
    const struct {
        std::string requested;
        const char* says;
    } cases[] = {
        {"a-file", "is a file"},
        {m_dir.file("a-file"), "is a file"},
        {"a-file/save", "lies below the file"},
        {"a-file/deeper/save", "lies below the file"},
        // Nobody may make files in a process's own folder, not even root.
        {"/proc/self", "cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        std::string dir, error;
        EXPECT_FALSE(morvanlit::prepareDataDir(c.requested, dir, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The message has to contain the folder as the user typed it, so that it can be matched to
        // the command line.
        EXPECT_NE(error.find(c.requested), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(fs::is_regular_file(m_dir.file("a-file"))) << "the file in the way is left alone";
}

TEST_F(DataDir, AFolderWithoutWritePermissionIsRefused) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through permissions";
    fs::create_directory("locked");
    // Reading and entering stay allowed, which leaves the missing write permission as the only
    // reason to refuse.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::string dir, error;
    // These checks are EXPECTs, not ASSERTs, so the permissions are restored below even when one
    // fails.
    EXPECT_FALSE(morvanlit::prepareDataDir("locked", dir, error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    fs::permissions("locked", fs::perms::owner_all);
}

// --help is where a newcomer learns the program: every option it takes with what it does, the keys, the save.
TEST(Options, HelpSaysWhatEachOptionDoesTheKeysAndWhereTheSaveIs) {
    const std::string help = morvanlit::helpText();
    for (const char* option : {"--service-url URL ", "--data-dir DIR ", "--assets DIR ", "--headless ",
                               "--script FILE|- ", "--random-seed N ", "--random-const N ", "--step SECONDS "}) {
        // The newline and two spaces tie the option to the start of its own line, and the trailing
        // space in each entry asks for something after it.
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option << " has no line of its own";
    }
    for (const char* key : {"mouse", "Escape", "Backspace", "arrow keys", "Enter"})
        EXPECT_NE(help.find(key), std::string::npos) << key;
    EXPECT_NE(help.find("userdefault.sqlite"), std::string::npos);
    // The path is asked from the program at run time, since the help has to name the folder that
    // is really the default.
    EXPECT_NE(help.find(morvanlit::defaultDataDir()), std::string::npos);
}
