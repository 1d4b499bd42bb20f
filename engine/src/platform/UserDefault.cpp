#include "engine/platform/UserDefault.h"

#include "engine/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* store = new UserDefault(); // never destroyed: static destructors may still read it
    return store;
}

UserDefault::~UserDefault() {
    closeDb();
}

bool UserDefault::init(const std::string& directory) {
    close();
    m_path = directory.empty() || directory.back() == '/' ? directory + fileName : directory + "/" + fileName;
    if (openFile() && loadAll())
        return true;
    if (fileExists(m_path)) {
        moveAside(m_db ? sqlite3_errmsg(m_db) : "cannot be opened");
        if (openFile() && loadAll())
            return true;
    }
    closeDb();
    m_values.clear();
    log(LogLevel::Error, "store: cannot keep " + m_path + "; values set now last only until the game ends");
    return false;
}

void UserDefault::close() {
    closeDb();
    m_values.clear();
    m_path.clear();
    m_writeFailureLogged = false;
}

bool UserDefault::openFile() {
    closeDb();
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(m_db, 2000);
    // Synchronous FULL with the rollback journal: a set that returned is on disk, and a write cut short by a
    // crash or a kill is rolled back at the next open, leaving the last committed value.
    const char* setup = "PRAGMA synchronous=FULL;"
                        "PRAGMA journal_mode=DELETE;"
                        "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    return sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1, &m_upsert, nullptr) ==
           SQLITE_OK;
}

bool UserDefault::loadAll() {
    // quick_check reads every page, so damage anywhere in the file is found now rather than mid-game.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy)
        return false;

    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM data", -1, &all, nullptr) != SQLITE_OK)
        return false;
    std::map<std::string, std::string> values;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        if (key && value) {
            values[std::string(key, sqlite3_column_bytes(all, 0))] = std::string(value, sqlite3_column_bytes(all, 1));
        }
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE)
        return false;
    m_values = std::move(values);
    return true;
}

void UserDefault::moveAside(const char* why) {
    std::string reason = why ? why : "unknown";
    closeDb();
    std::string aside = m_path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 1; fileExists(aside); ++n)
        aside = m_path + ".corrupt-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(n);
    if (std::rename(m_path.c_str(), aside.c_str()) == 0) {
        // A journal left beside a broken file belongs to it, not to the fresh store.
        std::rename((m_path + "-journal").c_str(), (aside + "-journal").c_str());
        log(LogLevel::Warning,
            "store: " + m_path + " was unusable (" + reason + "); moved to " + aside + ", starting from defaults");
    } else {
        log(LogLevel::Warning, "store: " + m_path + " was unusable (" + reason + ") and cannot be moved aside");
    }
}

void UserDefault::closeDb() {
    if (m_upsert)
        sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

void UserDefault::setWriteListener(std::function<void(const std::string&, const std::string&)> listener) {
    m_writeListener = std::move(listener);
}

void UserDefault::write(const std::string& key, const std::string& value) {
    m_values[key] = value;
    if (m_db) {
        sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(m_upsert);
        sqlite3_reset(m_upsert);
        sqlite3_clear_bindings(m_upsert);
        if (rc != SQLITE_DONE && !m_writeFailureLogged) {
            // Keep playing on what is in memory; what was already stored stays as it was.
            m_writeFailureLogged = true;
            log(LogLevel::Error, "store: cannot write " + m_path + " (" + sqlite3_errmsg(m_db) +
                                     "); later values last only until the game ends");
        }
    }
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
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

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

void UserDefault::flush() {}

} // namespace engine
