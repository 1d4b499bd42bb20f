#include "engine/platform/UserDefault.h"

#include "engine/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

// lstat does not follow links, so a symbolic link whose target is gone still counts as existing.
bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

long long fileSize(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
}

// The files SQLite keeps beside the store's own: the write-ahead log, its shared-memory index, and the rollback
// journal of stores written before the log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool isSharedMemoryFailure(int rc) {
    return rc == SQLITE_IOERR_SHMOPEN || rc == SQLITE_IOERR_SHMSIZE || rc == SQLITE_IOERR_SHMMAP ||
           rc == SQLITE_IOERR_SHMLOCK;
}

bool isBusy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

int run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The first column of the first row of a one-statement query.
int queryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        text = value ? std::string(value, sqlite3_column_bytes(statement, 0)) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        text.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* store = new UserDefault(); // never destroyed: static destructors may still read it
    return store;
}

UserDefault::~UserDefault() {
    closeDb(Fold::Log);
}

bool UserDefault::init(const std::string& directory) {
    close();
    m_path = directory.empty() || directory.back() == '/' ? directory + fileName : directory + "/" + fileName;
    int rc = openFile(Locking::Shared);
    // Where the log's shared-memory index cannot be mapped, one connection can keep the index in its own memory.
    if (isSharedMemoryFailure(rc))
        rc = openFile(Locking::Exclusive);
    if (rc == SQLITE_OK)
        return true;
    if (isBusy(rc) || isSharedMemoryFailure(rc)) {
        // The file may well be fine, only held by another program or on a file system that keeps no log:
        // moving it aside would lose it.
        closeDb(Fold::Nothing);
        m_values.clear();
        log(LogLevel::Error, "store: cannot use " + m_path + " (" + sqlite3_errstr(rc) +
                                 "); values set now last only until the game ends");
        return false;
    }
    const int primary = rc & 0xff;
    if ((primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) && fileSize(m_path) >= 0 && loadReadOnly()) {
        // A folder that takes no new file (for the log) still lets the stored values be read.
        log(LogLevel::Error, "store: " + m_path + " can only be read here (" + sqlite3_errstr(rc) +
                                 "); values set now last only until the game ends");
        return false;
    }
    if (fileExists(m_path)) {
        moveAside(m_db ? sqlite3_errmsg(m_db) : "cannot be opened");
        if (openFile(Locking::Shared) == SQLITE_OK)
            return true;
    }
    closeDb(Fold::Nothing);
    m_values.clear();
    log(LogLevel::Error, "store: cannot keep " + m_path + "; values set now last only until the game ends");
    return false;
}

void UserDefault::close() {
    closeDb(Fold::Log);
    m_values.clear();
    m_path.clear();
    m_writeFailureLogged = false;
}

int UserDefault::openFile(Locking locking) {
    closeDb(Fold::Nothing); // an attempt that failed
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    if (locking == Locking::Exclusive && (rc = run(m_db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
        return rc;
    // A write-ahead log with normal syncing: a commit is written to the log, that is handed to the system, before
    // the set returns, so a killed game loses nothing; only a power cut can take the last commits back, and a
    // commit cut short is never seen. The log is synced only when it is folded into the file (a checkpoint).
    std::string mode;
    if ((rc = queryText(m_db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return rc;
    if (mode != "wal")
        return SQLITE_IOERR_SHMOPEN; // a file system layer without shared memory refuses the log outright
    const char* setup = "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if ((rc = run(m_db, setup)) != SQLITE_OK)
        return rc;
    if ((rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1, &m_upsert,
                                 nullptr)) != SQLITE_OK)
        return rc;
    if ((rc = loadAll()) != SQLITE_OK)
        return rc;
    // Fold what the last run logged into the file now, before anything is on screen. A log that starts afresh
    // syncs its header with its first commit, so that commit is made here too (rewriting the header's user
    // version as it is); the game's own sets then only append to the log. Both are best effort: another
    // program reading the store may hold the log, and the sets go on either way.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::string version;
    if (queryText(m_db, "PRAGMA user_version", version) == SQLITE_OK)
        run(m_db, ("PRAGMA user_version=" + version).c_str());
    return SQLITE_OK;
}

bool UserDefault::loadReadOnly() {
    std::string uri = "file:";
    for (char c : m_path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    // Read-only, a log left beside the file is still read through its index; where neither can be opened, the
    // file is read as it is (a store that was closed has nothing in a log).
    for (const char* how : {"?mode=ro", "?immutable=1"}) {
        closeDb(Fold::Nothing);
        if (sqlite3_open_v2((uri + how).c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
            loadAll() == SQLITE_OK) {
            closeDb(Fold::Nothing);
            return true;
        }
    }
    closeDb(Fold::Nothing);
    return false;
}

int UserDefault::loadAll() {
    // quick_check reads every page, so damage anywhere in the file is found now rather than mid-game.
    std::string verdict;
    int rc = queryText(m_db, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK)
        return rc;
    if (verdict != "ok")
        return SQLITE_CORRUPT;

    sqlite3_stmt* all = nullptr;
    if ((rc = sqlite3_prepare_v2(m_db, "SELECT key, value FROM data", -1, &all, nullptr)) != SQLITE_OK)
        return rc;
    std::map<std::string, std::string> values;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        if (key && value) {
            values[std::string(key, sqlite3_column_bytes(all, 0))] = std::string(value, sqlite3_column_bytes(all, 1));
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE)
        return rc;
    m_values = std::move(values);
    return SQLITE_OK;
}

void UserDefault::moveAside(const char* why) {
    std::string reason = why ? why : "unknown";
    closeDb(Fold::Nothing);
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = m_path + ".corrupt-" + stamp;
    for (int n = 1; fileExists(aside) || fileExists(aside + "-wal"); ++n)
        aside = m_path + ".corrupt-" + stamp + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        // A log (with its index) or a journal left beside a broken file belongs to it: the fresh store must not
        // replay them. They go with it, under the names that let them be opened together; empty ones, as the
        // attempt to open it leaves, hold nothing and are removed.
        const bool logHoldsCommits = fileSize(m_path + "-wal") > 0;
        for (const char* companion : kCompanions) {
            const std::string path = m_path + companion;
            const bool keep = std::string(companion) == "-journal" ? fileSize(path) > 0 : logHoldsCommits;
            if (keep)
                std::rename(path.c_str(), (aside + companion).c_str());
            else if (fileExists(path))
                std::remove(path.c_str());
        }
        log(LogLevel::Warning,
            "store: " + m_path + " was unusable (" + reason + "); moved to " + aside + ", starting from defaults");
    } else {
        log(LogLevel::Warning, "store: " + m_path + " was unusable (" + reason + ") and cannot be moved aside");
    }
}

void UserDefault::closeDb(Fold fold) {
    if (m_upsert)
        sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    if (!m_db)
        return;
    // Closing folds the log into the file and removes it, unless asked not to: the log of a file that failed to
    // open must not be written into it, nor lost, before the file is moved aside.
    if (fold == Fold::Nothing)
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

void UserDefault::setWriteListener(std::function<void(const std::string&, const std::string&)> listener) {
    m_writeListener = std::move(listener);
}

// The single path for all setters.
void UserDefault::write(const std::string& key, const std::string& value) {
    // The map is updated first, so getters see the new value even if storing it fails.
    m_values[key] = value;
    if (m_db) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(m_upsert);
        // A stepped statement must be reset before it can be bound again for the next write.
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
        if (rc != SQLITE_DONE && !m_writeFailureLogged) {
            // Keep playing on what is in memory; what was already stored stays as it was.
            m_writeFailureLogged = true;
            log(LogLevel::Error, "store: cannot write " + m_path + " (" + sqlite3_errmsg(m_db) +
                                     "); later values last only until the game ends");
        }
    }
    // The listener hears of each set, including those that did not reach the disk or left the
    // value unchanged.
    if (m_writeListener)
        m_writeListener(key, value);
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    int value = 0;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int. "12" gives 12, while "12a", " 12", an
    // empty text or 99999999999 gives the default.
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

// Only the exact words written by setBoolForKey count; a stored "1" or "True" gives the default.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return defaultValue;
    if (it->second == "true")
        return true;
    if (it->second == "false")
        return false;
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, std::to_string(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, value ? "true" : "false");
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, value);
}

// Nothing is buffered: write has already run its statement by the time a setter returns.
void UserDefault::flush() {}

} // namespace engine
