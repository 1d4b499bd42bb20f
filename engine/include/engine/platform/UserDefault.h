#pragma once
// The game's small persistent settings: progress, answers, the nickname.

#include <functional>
#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A key-value store kept in one SQLite file in the writable directory. Every set is its own committed
/// transaction, written to the file's write-ahead log before the call returns: handed to the system at once, so a
/// game that is killed loses nothing, without waiting for the disk (only a power cut can lose the last sets). The
/// log is folded into the file, with the disk syncs that takes, when the store opens and closes, and by itself
/// only after some thousand pages of sets. A file that is corrupt, not a database or unreadable is moved aside
/// (userdefault.sqlite.corrupt-<time>, its log and index beside it as -wal and -shm) and the store starts from
/// defaults; a directory where no file can be kept, or a file another program holds, leaves the store in memory
/// for this run (a directory that takes no new file still gives the values stored there). Either way one line is
/// logged. Main thread only.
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
    /// Every set is already handed to the system when it returns, so this only exists for callers that ask.
    void flush();
    /// Hears every value set, as the text it is stored as ("true"/"false" for bools), after it is stored
    /// (the headless player traces them). An empty function stops it.
    void setWriteListener(std::function<void(const std::string& key, const std::string& value)> listener);

private:
    enum class Locking { Shared, Exclusive };
    /// Opens the file and loads it; an SQLite result code (extended), SQLITE_OK when the store is ready.
    int openFile(Locking locking);
    int loadAll();
    /// Loads the values of a file that cannot be written here into memory; false when it cannot be read either.
    bool loadReadOnly();
    void moveAside(const char* why);
    enum class Fold { Log, Nothing };
    void closeDb(Fold fold);
    void write(const std::string& key, const std::string& value);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::string m_path;
    std::map<std::string, std::string> m_values;
    bool m_writeFailureLogged = false;
    std::function<void(const std::string&, const std::string&)> m_writeListener;
};

} // namespace engine
