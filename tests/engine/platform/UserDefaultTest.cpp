#include "engine/platform/UserDefault.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs in parallel apart, and the removal below
        // clears leftovers of an earlier process that had the same id.
        m_dir = fs::temp_directory_path() / ("userdefault-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The sink captures this, so TearDown must replace it before the fixture is gone. A forked
        // child works on its own copy of m_logged, and its lines do not reach the parent's.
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
            // rfind from position 0 tests for the prefix only. Journals are left out so that one
            // set aside next to its database does not count as a second file.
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
    // Holds multi-byte text, both kinds of quote, a semicolon and an SQL comment mark, so a value
    // pasted into a statement instead of bound to it would not come back intact.
    const std::string nickname = "모르반 🌙 \"quote\" ' ;--";
    {
        // This store is destroyed at the end of the inner scope, so the reads further down come
        // from the file and not from its memory.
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
    // Falling back to a default is ordinary behaviour and must not be logged as a warning.
    EXPECT_TRUE(m_logged.empty());
}

TEST_F(UserDefaultTest, TheFileLiesInTheDirectoryWithOneSlashBeforeItsName) {
    for (const std::string& dir : {m_dir.string(), m_dir.string() + "/"}) {
        UserDefault store;
        ASSERT_TRUE(store.init(dir));
        EXPECT_EQ(store.getFilePath(), m_dir.string() + "/" + UserDefault::fileName) << dir;
    }
}

// The keys the story keeps, with the kind of value each holds.
enum class Kind { Integer, Bool, Text };
struct StoryKey {
    const char* key;
    Kind kind;
};
const StoryKey kStoryKeys[] = {
    {"UDKey_GAME_STAGE", Kind::Integer},       {"UDKey_GAME_THANOS", Kind::Bool},
    {"UDKey_Main_NICKNAME", Kind::Text},       {"UDKey_MainPopup_CNT", Kind::Integer},
    {"UDKey_MainPopup_CurPKName", Kind::Text}, {"UDKey_MainPopup_FirstPKName", Kind::Text},
    {"UDKey_Main_Review", Kind::Integer},
};
constexpr int kKeyCount = static_cast<int>(std::size(kStoryKeys));

// Write number n goes to key n % kKeyCount. Texts grow and shrink by up to a few pages, so a write cut short can
// leave any number of pages half done.
std::string storedTextOf(int n) {
    switch (kStoryKeys[n % kKeyCount].kind) {
    case Kind::Integer:
        return std::to_string(n);
    case Kind::Bool:
        return n % 2 ? "true" : "false";
    case Kind::Text:
        break;
    }
    return "닉네임-" + std::to_string(n) + std::string(static_cast<size_t>(n * 1237 % 9000), 'x');
}

void writeNumber(UserDefault& store, int n) {
    const StoryKey& key = kStoryKeys[n % kKeyCount];
    switch (key.kind) {
    case Kind::Integer:
        store.setIntegerForKey(key.key, n);
        break;
    case Kind::Bool:
        store.setBoolForKey(key.key, n % 2 != 0);
        break;
    case Kind::Text:
        store.setStringForKey(key.key, storedTextOf(n));
        break;
    }
}

std::string storedText(const UserDefault& store, const StoryKey& key) {
    return store.getStringForKey(key.key, "<absent>");
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

// A file system layer over SQLite's usual one, installed as the default for the stores a test opens: it can
// refuse to map a log's shared-memory index (as some file systems do) and calls a hook before each write to a
// write-ahead log, so that a writer can be stopped between the start of a commit and its end.
class HookedFiles {
public:
    // Called before each write of amount bytes at offset into a log; data is what is about to be written.
    static inline std::function<void(const unsigned char* data, int amount, sqlite3_int64 offset)> beforeLogWrite;
    static inline bool refuseSharedMemory = false;
    // Syncs of any of the store's files since the count was last set to 0.
    static inline int syncs = 0;

    // Installs the layer for as long as it lives.
    struct Installed {
        Installed() { install(); }
        ~Installed() { uninstall(); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

    static void install() {
        if (!s_real) {
            s_real = sqlite3_vfs_find(nullptr);
            s_vfs = *s_real;
            s_vfs.zName = "hooked";
            s_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
            s_vfs.xOpen = open;
        }
        sqlite3_vfs_register(&s_vfs, 1);
    }
    static void uninstall() {
        sqlite3_vfs_register(s_real, 1);
        beforeLogWrite = {};
        refuseSharedMemory = false;
        syncs = 0;
    }

private:
    struct File {
        sqlite3_file base;
        bool isLog;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        File* hooked = of(file);
        hooked->base.pMethods = nullptr;
        int rc = s_real->xOpen(s_real, name, hooked->real(), flags, outFlags);
        if (hooked->real()->pMethods) {
            hooked->isLog = (flags & SQLITE_OPEN_WAL) != 0;
            s_methods = *hooked->real()->pMethods;
            s_methods.xClose = close;
            s_methods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
                return real(f)->pMethods->xRead(real(f), d, n, o);
            };
            s_methods.xWrite = write;
            s_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
                return real(f)->pMethods->xTruncate(real(f), n);
            };
            s_methods.xSync = [](sqlite3_file* f, int how) {
                ++syncs;
                return real(f)->pMethods->xSync(real(f), how);
            };
            s_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
                return real(f)->pMethods->xFileSize(real(f), n);
            };
            s_methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
            s_methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
            s_methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return real(f)->pMethods->xCheckReservedLock(real(f), r);
            };
            s_methods.xFileControl = [](sqlite3_file* f, int op, void* a) {
                return real(f)->pMethods->xFileControl(real(f), op, a);
            };
            s_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            s_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f)->pMethods->xDeviceCharacteristics(real(f));
            };
            s_methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
                if (refuseSharedMemory)
                    return SQLITE_IOERR_SHMMAP;
                return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
            };
            s_methods.xShmLock = [](sqlite3_file* f, int o, int n, int how) {
                return real(f)->pMethods->xShmLock(real(f), o, n, how);
            };
            s_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            s_methods.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
            s_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return real(f)->pMethods->xFetch(real(f), o, n, p);
            };
            s_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return real(f)->pMethods->xUnfetch(real(f), o, p);
            };
            hooked->base.pMethods = &s_methods;
        }
        return rc;
    }
    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (of(f)->isLog && beforeLogWrite)
            beforeLogWrite(static_cast<const unsigned char*>(data), amount, offset);
        return real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }

    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_io_methods s_methods{};
};

// A child writes the story's keys one after another and reports each number over a pipe once its set returned,
// so the parent knows what was committed when it kills the child. Half the kills come after a seeded number of
// commits and a seeded pause; the other half stop the child inside a write's transaction, before a seeded one of
// the writes that put its commit into the store's log (the commit's last write at the latest), and kill it
// there. Every reopen must pass the integrity check and hold every committed value; a value whose set was cut
// short is there whole or not at all.
TEST_F(UserDefaultTest, KillsAtSeededMomentsKeepEveryCommittedValue) {
    constexpr unsigned kSeed = 20261231;
    constexpr int kRounds = 36;
    std::mt19937 random(kSeed);
    std::map<std::string, std::string> committed; // what the store must hold, by key
    int next = 0;
    int killedInsideATransaction = 0;

    for (int round = 0; round < kRounds; ++round) {
        const bool insideTransaction = round % 2 == 1;
        const int commitsFirst = std::uniform_int_distribution<int>(0, 12)(random);
        const int pauseMicros = std::uniform_int_distribution<int>(0, 3000)(random);
        const int stopBeforeWrite = std::uniform_int_distribution<int>(0, 5)(random);
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", round " + std::to_string(round) +
                     (insideTransaction ? ", inside a transaction before its log write " +
                                              std::to_string(stopBeforeWrite) + " or its last"
                                        : ", after a pause of " + std::to_string(pauseMicros) + " us") +
                     ", after " + std::to_string(commitsFirst) + " commits");
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            // A log write is a frame's 24-byte header, whose bytes 4-7 are non-zero on a commit's frame, or its
            // page. The child stops itself before the chosen write of the transaction after its first commits.
            bool armed = false;
            int writesSeen = 0;
            bool commitHeaderWritten = false;
            if (insideTransaction) {
                HookedFiles::install();
                HookedFiles::beforeLogWrite = [&](const unsigned char* data, int amount, sqlite3_int64 offset) {
                    if (!armed || offset < 32)
                        return; // the log's own header
                    const bool commitsPage = commitHeaderWritten && amount != 24;
                    if (writesSeen++ == stopBeforeWrite || commitsPage)
                        ::raise(SIGSTOP);
                    if (amount == 24 && (data[4] | data[5] | data[6] | data[7]) != 0)
                        commitHeaderWritten = true;
                };
            }
            UserDefault store;
            if (!store.init(m_dir.string()))
                ::_exit(3);
            for (int n = next;; ++n) {
                armed = insideTransaction && n - next == commitsFirst;
                writeNumber(store, n);
                if (armed)
                    ::_exit(5); // the set returned without writing its commit to the log
                if (::write(progress[1], &n, sizeof n) != sizeof n)
                    ::_exit(4);
            }
        }
        ::close(progress[1]);
        int last = next - 1;
        int value = 0;
        for (int seen = 0; seen < commitsFirst && ::read(progress[0], &value, sizeof value) == sizeof value; ++seen)
            last = value;
        if (!insideTransaction) {
            ::usleep(static_cast<useconds_t>(pauseMicros));
            ::kill(child, SIGKILL);
        } else {
            // The child stops itself inside the transaction; one that ends instead shows in its status below.
            int stopped = 0;
            ::waitpid(child, &stopped, WUNTRACED);
            if (WIFSTOPPED(stopped))
                ++killedInsideATransaction;
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Reports still in the pipe were committed too.
        while (::read(progress[0], &value, sizeof value) == sizeof value)
            last = value;
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;
        for (int n = next; n <= last; ++n)
            committed[kStoryKeys[n % kKeyCount].key] = storedTextOf(n);

        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        EXPECT_EQ(integrityOf(storeFile()), "ok");
        // The one write in flight may have reached its commit before the kill; it is whole or absent.
        const int inFlight = last + 1;
        const StoryKey& inFlightKey = kStoryKeys[inFlight % kKeyCount];
        for (const StoryKey& key : kStoryKeys) {
            const std::string expected = committed.count(key.key) ? committed[key.key] : "<absent>";
            const std::string stored = storedText(store, key);
            if (&key == &inFlightKey && stored == storedTextOf(inFlight) && !insideTransaction)
                committed[key.key] = stored;
            else
                EXPECT_EQ(stored, expected) << key.key << " (write " << inFlight << " was in flight)";
        }
        store.close();
        // The next child numbers on past the write in flight, so every number is written at most once.
        next = inFlight + 1;
    }
    EXPECT_EQ(killedInsideATransaction, kRounds / 2) << "every child asked to stop inside a transaction did";
    EXPECT_GT(next, kRounds) << "the children wrote something";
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
                 // Builds a real database first. 200 values of 300 bytes make 60000 bytes, so the
                 // file reaches well beyond the stretch overwritten below.
                 store.init(file.parent_path().string());
                 for (int i = 0; i < 200; ++i)
                     store.setStringForKey("key" + std::to_string(i), std::string(300, 'v'));
             }
             // Opening for both input and output keeps the existing content; output alone would
             // empty the file.
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             // Damages bytes 4106 to 7105 and leaves the start of the file with its header intact,
             // so it still looks like a database from the outside.
             io.seekp(4096 + 10);
             io << std::string(3000, '\xA5');
         }},
        {"a header only", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "SQLite format 3"; }},
        {"a directory in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the file set aside by the case before, so the count below belongs to this
        // case alone.
        for (const auto& entry : fs::directory_iterator(m_dir))
            fs::remove_all(entry.path());
        m_logged.clear();
        c.damage(storeFile());
        // Stays empty for the directory case, which has no bytes to compare.
        std::string before = fs::is_regular_file(storeFile()) ? readAll(storeFile()) : "";

        UserDefault store;
        EXPECT_TRUE(store.init(m_dir.string()));
        EXPECT_TRUE(store.isPersistent());
        // key0 and key1 do exist in the torn database, so getting the defaults shows that the new
        // store takes nothing over from the damaged one.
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
        // Opened while store is still alive and without a flush, so the write must already be
        // visible to a second connection.
        UserDefault reopened;
        EXPECT_TRUE(reopened.init(m_dir.string()));
        EXPECT_EQ(reopened.getIntegerForKey("UDKey_GAME_STAGE", 1), 3);
        // Still the one line from the first opening: the replacement file is sound and the second
        // opening has nothing to report.
        EXPECT_EQ(m_logged.size(), 1u);
    }
}

// The sets of a session wait for no disk: between opening and closing, whatever the store did before (a fresh
// file, one a killed game left with its log, one closed cleanly), nothing is synced, and what was set is there
// in the next open.
TEST_F(UserDefaultTest, SetsSyncNothingBetweenOpeningAndClosing) {
    HookedFiles::Installed hooked;
    struct Case {
        const char* name;
        bool killedBefore;
    };
    for (const Case& c : {Case{"a fresh file", false}, Case{"a file closed cleanly", false},
                          Case{"a file a killed game left with its log", true}}) {
        SCOPED_TRACE(c.name);
        if (c.killedBefore) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                UserDefault store;
                store.init(m_dir.string());
                store.setStringForKey("left in the log", "yes");
                ::kill(::getpid(), SIGKILL);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(fs::exists(storeFile().string() + "-wal"));
        }
        {
            UserDefault store;
            ASSERT_TRUE(store.init(m_dir.string()));
            HookedFiles::syncs = 0;
            for (int n = 0; n < 120; ++n)
                writeNumber(store, n);
            store.flush();
            EXPECT_EQ(HookedFiles::syncs, 0);
        }
        UserDefault reopened;
        ASSERT_TRUE(reopened.init(m_dir.string()));
        for (int n = 120 - kKeyCount; n < 120; ++n)
            EXPECT_EQ(storedText(reopened, kStoryKeys[n % kKeyCount]), storedTextOf(n));
        if (c.killedBefore) {
            EXPECT_EQ(reopened.getStringForKey("left in the log"), "yes");
        }
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(m_logged.empty());
}

// A killed game leaves its last commits in the log beside the file. When the file itself is broken where the
// log does not cover it, the log and its index go aside with it: the fresh store starts from defaults, and no
// page of the old log is ever read into it.
TEST_F(UserDefaultTest, ABrokenFileGoesAsideWithTheLogAndIndexBesideIt) {
    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        for (int i = 0; i < 200; ++i)
            store.setStringForKey("key" + std::to_string(i), std::string(300, 'v'));
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault store;
        store.init(m_dir.string());
        for (int n = 0; n < kKeyCount; ++n)
            writeNumber(store, n);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string log = storeFile().string() + "-wal", index = storeFile().string() + "-shm";
    ASSERT_TRUE(fs::exists(log) && fs::exists(index));
    const std::string logBefore = readAll(log);
    {
        std::fstream io(storeFile(), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(4096);
        io << std::string(static_cast<size_t>(fs::file_size(storeFile()) - 4096), '\xA5');
    }
    const std::string fileBefore = readAll(storeFile());

    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        EXPECT_EQ(store.getStringForKey("key0", "default"), "default");
        for (const StoryKey& key : kStoryKeys)
            EXPECT_EQ(storedText(store, key), "<absent>") << key.key;
        ASSERT_EQ(m_logged.size(), 1u);
        std::vector<fs::path> aside = asideFiles();
        std::sort(aside.begin(), aside.end());
        ASSERT_EQ(aside.size(), 3u);
        EXPECT_EQ(readAll(aside[0]), fileBefore);
        EXPECT_EQ(aside[1], aside[0].string() + "-shm");
        EXPECT_EQ(aside[2], aside[0].string() + "-wal");
        EXPECT_EQ(readAll(aside[2]), logBefore) << "the log goes aside as it was";
        store.setIntegerForKey("UDKey_GAME_STAGE", 3);
    }
    UserDefault reopened;
    ASSERT_TRUE(reopened.init(m_dir.string()));
    EXPECT_EQ(reopened.getIntegerForKey("UDKey_GAME_STAGE", 1), 3);
    EXPECT_EQ(storedText(reopened, kStoryKeys[1]), "<absent>");
    EXPECT_EQ(m_logged.size(), 1u);
}

// A sound file that another program holds locked is not broken: it stays where it is, untouched.
TEST_F(UserDefaultTest, AFileHeldByAnotherProgramStaysWhereItIsAndTheStoreKeepsToMemory) {
    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        store.setIntegerForKey("UDKey_GAME_STAGE", 12);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        UserDefault store;
        EXPECT_FALSE(store.init(m_dir.string()));
        EXPECT_FALSE(store.isPersistent());
        ASSERT_EQ(m_logged.size(), 1u);
        EXPECT_NE(m_logged[0].find("locked"), std::string::npos) << m_logged[0];
        store.setIntegerForKey("UDKey_GAME_STAGE", 13);
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 13);
    }
    sqlite3_close(holder);
    EXPECT_TRUE(asideFiles().empty());
    UserDefault store;
    ASSERT_TRUE(store.init(m_dir.string()));
    EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 12);
    EXPECT_EQ(m_logged.size(), 1u);
}

// Some file systems cannot map the log's shared index; the store then keeps the index in its own memory (and
// the file to itself) rather than taking the file for broken.
TEST_F(UserDefaultTest, WithoutSharedMemoryTheStoreKeepsTheLogIndexToItself) {
    {
        UserDefault store; // a file made where shared memory worked
        ASSERT_TRUE(store.init(m_dir.string()));
        store.setIntegerForKey("UDKey_GAME_STAGE", 6);
    }
    HookedFiles::Installed hooked;
    HookedFiles::refuseSharedMemory = true;
    for (int open = 0; open < 2; ++open) {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 6 + open);
        HookedFiles::syncs = 0;
        store.setIntegerForKey("UDKey_GAME_STAGE", 7);
        EXPECT_EQ(HookedFiles::syncs, 0);
        EXPECT_FALSE(fs::exists(storeFile().string() + "-shm"));
    }
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(m_logged.empty());
}

// A file cut to nothing (a kill before its first page reached the disk) is an empty store, not a damaged one.
TEST_F(UserDefaultTest, AZeroLengthFileIsAnEmptyStoreThatKeepsWhatIsSetNext) {
    std::ofstream(storeFile(), std::ios::binary).close();
    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 1);
        store.setIntegerForKey("UDKey_GAME_STAGE", 4);
    }
    UserDefault reopened;
    ASSERT_TRUE(reopened.init(m_dir.string()));
    EXPECT_EQ(reopened.getIntegerForKey("UDKey_GAME_STAGE", 1), 4);
    EXPECT_EQ(integrityOf(storeFile()), "ok");
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(m_logged.empty());
}

TEST_F(UserDefaultTest, AStoreThatCannotBeKeptWorksInMemoryForThisRun) {
    std::ofstream(m_dir / "plain-file") << "x";
    // The first place lacks its parent directories as well, and the second is a regular file where
    // a directory is needed. In both, init returns false but the store stays usable.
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

// A folder that takes no new file has no room for the log, but what was stored there is still read and the file
// stays as it is.
TEST_F(UserDefaultTest, AFolderThatCannotBeWrittenStillGivesTheStoredValues) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through permissions";
    {
        UserDefault store;
        ASSERT_TRUE(store.init(m_dir.string()));
        store.setIntegerForKey("UDKey_GAME_STAGE", 8);
    }
    const std::string fileBefore = readAll(storeFile());
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        UserDefault store;
        EXPECT_FALSE(store.init(m_dir.string()));
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 8);
        store.setIntegerForKey("UDKey_GAME_STAGE", 10);
        EXPECT_EQ(store.getIntegerForKey("UDKey_GAME_STAGE", 1), 10);
        EXPECT_EQ(m_logged.size(), 1u);
    }
    EXPECT_EQ(readAll(storeFile()), fileBefore);
    EXPECT_TRUE(asideFiles().empty());
    fs::permissions(m_dir, fs::perms::owner_all);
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
        // Soft and hard limit both equal the present file size, so the database cannot grow by a
        // single byte. Because SIGXFSZ is ignored, a write past the limit returns an error the
        // store can handle instead of ending the process.
        rlimit limit{static_cast<rlim_t>(info.st_size), static_cast<rlim_t>(info.st_size)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Far more than a file with one short value has room for, so storing it has to extend the
        // file.
        const std::string big(200000, 'x');
        store.setStringForKey("big", big);
        // A second write after the failure must read back too, and must not add a second log line.
        store.setIntegerForKey("UDKey_GAME_STAGE", 5);
        if (store.getStringForKey("big") != big || store.getIntegerForKey("UDKey_GAME_STAGE", 1) != 5)
            ::_exit(12);
        ::_exit(m_logged.size() == 1 && m_logged[0].find("cannot write") != std::string::npos ? 0 : 13);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by itself, hence this check first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 init, 11 stat, 12 reads in memory, 13 not exactly one log line";

    // The limit applied to the child alone, so this opening is an ordinary one and shows what the
    // failed write left on disk.
    UserDefault store;
    ASSERT_TRUE(store.init(m_dir.string()));
    EXPECT_EQ(store.getStringForKey("UDKey_Main_NICKNAME"), "before");
    EXPECT_EQ(store.getStringForKey("big", "absent"), "absent");
    EXPECT_TRUE(asideFiles().empty()) << "a failed write must not damage the file";
    EXPECT_TRUE(m_logged.empty());
}

} // namespace
