#pragma once
// The game's small persistent settings: progress, answers, the nickname.

#include <functional>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A key-value store kept in one SQLite file in the writable directory. Every set is its own committed
/// transaction with synchronous writes, so it is on disk when the call returns. A file that is corrupt, not a
/// database or unreadable is moved aside (userdefault.sqlite.corrupt-<time>) and the store starts from defaults;
/// a directory where no file can be kept leaves the store in memory for this run. Either way one line is logged.
/// Main thread only.
class UserDefault {
public:
    /// Name of the store's file inside the writable directory.
    static constexpr const char* fileName = "userdefault.sqlite";

    /// The game's store (in memory until init is called).
    static UserDefault* getInstance();

    /// An empty store in memory.
    UserDefault() = default;
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    /// Opens (or creates) the store in directory; values set before are dropped. False when it stays in memory.
    bool init(const std::string& directory);
    /// Closes the file; the store is empty and in memory again.
    void close();
    /// True while values are being written to a file.
    bool isPersistent() const { return m_db != nullptr; }
    /// Path of the store's file ("" before init).
    const std::string& getFilePath() const { return m_path; }

    /// The integer under key, or defaultValue when absent or not an integer.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    /// The bool under key, or defaultValue when absent or not a bool.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// The text under key, or defaultValue when absent.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores an integer under key.
    void setIntegerForKey(const std::string& key, int value);
    /// Stores a bool under key.
    void setBoolForKey(const std::string& key, bool value);
    /// Stores a text under key.
    void setStringForKey(const std::string& key, const std::string& value);
    /// Makes every value durable; each set already is, so this only exists for callers that ask.
    void flush();
    /// Hears every value set, as the text it is stored as ("true"/"false" for bools), after it is stored
    /// (the headless player traces them). An empty function stops it.
    void setWriteListener(std::function<void(const std::string& key, const std::string& value)> listener);

private:
    bool openFile();
    bool loadAll();
    void moveAside(const char* why);
    void closeDb();
    void write(const std::string& key, const std::string& value);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_writeFailureLogged = false;
    std::function<void(const std::string&, const std::string&)> m_writeListener;
};

} // namespace engine
