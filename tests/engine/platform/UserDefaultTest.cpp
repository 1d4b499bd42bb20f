#include "engine/platform/UserDefault.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("userdefault-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        setLogSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning)
                m_logged.push_back(line);
        });
    }
    void TearDown() override {
        setLogSink({});
        fs::remove_all(m_dir);
    }

    fs::path storeFile() const { return m_dir / UserDefault::fileName; }

    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            if (entry.path().filename().string().rfind(std::string(UserDefault::fileName) + ".corrupt-", 0) == 0 &&
                entry.path().extension() != ".sqlite-journal") {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    static std::string readAll(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_dir;
    std::vector<std::string> m_logged;
};

TEST_F(UserDefaultTest, ValuesSurviveReopeningAndAbsentOrMistypedKeysGiveTheDefault) {
    const std::string nickname = "모르반 🌙 \"quote\" ' ;--";
    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        store.setIntegerForKey("UDKey_GAME_STAGE", 1);
        store.setIntegerForKey("UDKey_GAME_STAGE", 14); // the later value wins
        store.setIntegerForKey("negative", -7);
        store.setBoolForKey("UDKey_GAME_THANOS", true);
        store.setStringForKey("UDKey_Main_NICKNAME", nickname);
        store.setStringForKey("with zero", std::string("a\0b", 3));
        store.flush();
    }
    UserDefault store;
    ASSERT_TRUE(store.init(m_dir.string()));
    EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 14);
    EXPECT_EQ(store.getIntegerForKey("negative", 0), -7);
    EXPECT_TRUE(store.getBoolForKey("UDKey_GAME_THANOS", false));
    EXPECT_EQ(store.getStringForKey("UDKey_Main_NICKNAME", ""), nickname);
    EXPECT_EQ(store.getStringForKey("with zero", ""), std::string("a\0b", 3));
    EXPECT_EQ(store.getIntegerForKey("UDKey_Main_Review", 1), 1);
    EXPECT_EQ(store.getStringForKey("UDKey_MainPopup_CurPKName", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("UDKey_Main_NICKNAME", 5), 5); // text is not an integer
    EXPECT_TRUE(store.getBoolForKey("negative", true));             // nor a bool
    EXPECT_TRUE(m_logged.empty());
}

TEST_F(UserDefaultTest, TheFileLiesInTheDirectoryWithOneSlashBeforeItsName) {
    for (const std::string& dir : {m_dir.string(), m_dir.string() + "/"}) {
        UserDefault store;
        ASSERT_TRUE(store.init(dir));
        EXPECT_EQ(store.getFilePath(), m_dir.string() + "/" + UserDefault::fileName) << dir;
    }
}

TEST_F(UserDefaultTest, AKillDuringManyWritesLeavesTheLastCommittedValue) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(progress[0]);
        UserDefault store;
        if (!store.init(m_dir.string()))
            ::_exit(3);
        for (int i = 1;; ++i) {
            store.setIntegerForKey("counter", i);
            store.setStringForKey("padding", std::string(static_cast<size_t>(i % 4000), 'p'));
            if (::write(progress[1], &i, sizeof i) != sizeof i)
                ::_exit(4);
        }
    }
    ::close(progress[1]);
    int reported = 0;
    int value = 0;
    while (reported < 40 && ::read(progress[0], &value, sizeof value) == sizeof value)
        reported = value;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports still in the pipe were committed too.
    while (::read(progress[0], &value, sizeof value) == sizeof value)
        reported = value;
    ::close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
    ASSERT_GE(reported, 40);

    UserDefault store;
    ASSERT_TRUE(store.init(m_dir.string()));
    int stored = store.getIntegerForKey("counter", -1);
    // The child reports after each commit, so the store holds the last report or the one commit after it.
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(m_logged.empty());
}

TEST_F(UserDefaultTest, AnUnusableFileIsMovedAsideAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"garbage", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "this is not a database"; }},
        {"a database with a torn page",
         [](const fs::path& file) {
             {
                 UserDefault store;
                 store.init(file.parent_path().string());
                 for (int i = 0; i < 200; ++i)
                     store.setStringForKey("key" + std::to_string(i), std::string(300, 'v'));
             }
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 + 10);
             io << std::string(3000, '\xA5');
         }},
        {"a header only", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "SQLite format 3"; }},
        {"a directory in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(m_dir))
            fs::remove_all(entry.path());
        m_logged.clear();
        c.damage(storeFile());
        std::string before = fs::is_regular_file(storeFile()) ? readAll(storeFile()) : "";

        UserDefault store;
        EXPECT_TRUE(store.init(m_dir.string()));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("key0", 42), 42);
        EXPECT_EQ(store.getStringForKey("key1", "default"), "default");
        ASSERT_EQ(m_logged.size(), 1u);
        EXPECT_NE(m_logged[0].find("moved to"), std::string::npos) << m_logged[0];
        std::vector<fs::path> aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        if (!before.empty()) {
            EXPECT_EQ(readAll(aside[0]), before) << "the damaged file must be kept as it was";
        }

        store.setIntegerForKey("UDKey_GAME_STAGE", 3);
        UserDefault reopened;
        EXPECT_TRUE(reopened.init(m_dir.string()));
        EXPECT_EQ(reopened.getIntegerForKey("UDKey_GAME_STAGE", 1), 3);
        EXPECT_EQ(m_logged.size(), 1u);
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeKeptWorksInMemoryForThisRun) {
    std::ofstream(m_dir / "plain-file") << "x";
    const std::string places[] = {(m_dir / "no" / "such" / "dir").string(), (m_dir / "plain-file").string()};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        m_logged.clear();
        UserDefault store;
        EXPECT_FALSE(store.init(place));
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(m_logged.size(), 1u);
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 1);
        store.setIntegerForKey("UDKey_GAME_STAGE", 9);
        store.setStringForKey("UDKey_Main_NICKNAME", "하늘");
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 9);
        EXPECT_EQ(store.getStringForKey("UDKey_Main_NICKNAME"), "하늘");
        EXPECT_EQ(m_logged.size(), 1u) << "writes in memory log nothing more";
    }
}

TEST_F(UserDefaultTest, AWriteThatFailsKeepsTheValueInMemoryAndLosesNothingStored) {
    // The child runs out of file size (as on a full disk) after its first value; the exit status reports back.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        UserDefault store;
        if (!store.init(m_dir.string()))
            ::_exit(10);
        store.setStringForKey("UDKey_Main_NICKNAME", "before");
        struct stat info;
        if (::stat(storeFile().c_str(), &info) != 0)
            ::_exit(11);
        rlimit limit{static_cast<rlim_t>(info.st_size), static_cast<rlim_t>(info.st_size)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(200000, 'x');
        store.setStringForKey("big", big);
        store.setIntegerForKey("UDKey_GAME_STAGE", 5);
        if (store.getStringForKey("big") != big || store.getIntegerForKey("UDKey_GAME_STAGE", 1) != 5)
            ::_exit(12);
        ::_exit(m_logged.size() == 1 && m_logged[0].find("cannot write") != std::string::npos ? 0 : 13);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 init, 11 stat, 12 reads in memory, 13 not exactly one log line";

    UserDefault store;
    ASSERT_TRUE(store.init(m_dir.string()));
    EXPECT_EQ(store.getStringForKey("UDKey_Main_NICKNAME"), "before");
    EXPECT_EQ(store.getStringForKey("big", "absent"), "absent");
    EXPECT_TRUE(asideFiles().empty()) << "a failed write must not damage the file";
    EXPECT_TRUE(m_logged.empty());
}

} // namespace
