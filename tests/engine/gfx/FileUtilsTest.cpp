// Asset lookup along the search path and the writable directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestFiles.h"
#include "engine/FileUtils.h"

using engine::FileUtils;
using harness::TempDir;

namespace {

// Checks file lookup and writing against real files in temporary directories. FileUtils is reached
// through one shared instance, so a search path set by one test would still be in force in the
// next; the fixture saves the list before each test and puts it back after. The writable directory
// is not covered by this, so tests that change it restore it themselves.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = FileUtils::getInstance().getSearchPaths(); }
    void TearDown() override { FileUtils::getInstance().setSearchPaths(m_saved); }

    // Parent directories are made first because an ofstream does not create them. The stream is a
    // temporary, closed at the end of its statement, so the text is on disk before any lookup.
    static void put(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }

    std::vector<std::string> m_saved;
};

TEST_F(FileUtilsTest, NamesResolveAlongTheSearchPathInOrderAndAbsolutePathsAsTheyAre) {
    TempDir first, second;
    put(first.file("images/both.png"), "first");
    put(second.file("images/both.png"), "second");
    put(second.file("sounds/only.mp3"), "only");
    auto& files = FileUtils::getInstance();
    files.setSearchPath(first.path());
    files.addSearchPath(second.path().substr(0, second.path().size() - 1)); // a missing "/" is added

    struct Case {
        std::string name;
        std::string found;
    };
    // Both directories hold both.png, and the bare name must give the first one's copy; only.mp3
    // is missing from the first, so the search goes on to the second. The absolute path to the
    // second copy must come back unchanged, although the first directory would win by name.
    const Case cases[] = {
        {"images/both.png", first.file("images/both.png")},
        {"sounds/only.mp3", second.file("sounds/only.mp3")},
        {second.file("images/both.png"), second.file("images/both.png")},
        {"images/none.png", ""},
        {"images", ""}, // a directory is not a file
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.fullPathForFilename(c.name), c.found) << c.name;
        // An empty result is how a failed lookup shows, so the two calls must agree for every
        // name.
        EXPECT_EQ(files.isFileExist(c.name), !c.found.empty()) << c.name;
    }
    EXPECT_EQ(files.getStringFromFile("images/both.png"), "first");
    EXPECT_TRUE(files.getDataFromFile("images/none.png").empty());
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedAndEndsInASlash) {
    TempDir root;
    auto& files = FileUtils::getInstance();
    const std::string before = files.getWritablePath();
    // Neither "a" nor "a/b" exists yet, and the path is given without its final slash.
    files.setWritablePath(root.file("a/b"));
    EXPECT_EQ(files.getWritablePath(), root.file("a/b/"));
    EXPECT_TRUE(std::filesystem::is_directory(root.file("a/b")));
    EXPECT_TRUE(files.writeDataToFile({'o', 'k'}, files.getWritablePath() + "x.txt"));
    EXPECT_EQ(files.getStringFromFile(root.file("a/b/x.txt")), "ok");
    // Writing does not create parent directories: the write fails.
    EXPECT_FALSE(files.writeDataToFile({'n'}, root.file("missing/dir/x.txt")));
    files.setWritablePath(before);
}

// Saved pictures are looked up by their full path; a relative one would be searched for among the assets.
TEST_F(FileUtilsTest, ARelativeWritableDirectoryIsTakenFromTheCurrentDirectory) {
    TempDir root;
    auto& files = FileUtils::getInstance();
    const std::string before = files.getWritablePath();
    const std::filesystem::path cwd = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is switched only around the call.
    // The checks run after it is put back, so they pass only if the path was made absolute when it
    // was set.
    std::filesystem::current_path(root.path());
    files.setWritablePath("relsave");
    std::filesystem::current_path(cwd);
    const std::string writable = files.getWritablePath();
    // Compared in canonical form, since the same directory can be spelled differently, for
    // instance through a symbolic link.
    EXPECT_EQ(std::filesystem::canonical(writable), std::filesystem::canonical(root.file("relsave")));
    EXPECT_EQ(writable.front(), '/');
    EXPECT_TRUE(files.writeDataToFile({'o', 'k'}, writable + "icon.png"));
    EXPECT_EQ(files.fullPathForFilename(writable + "icon.png"), writable + "icon.png");
    files.setWritablePath(before);
}

} // namespace
