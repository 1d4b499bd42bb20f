#pragma once
// Where assets and saved files live: the asset search path and the writable directory.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Resolves asset names ("images/a.png") against the asset search path and owns the writable directory.
/// Absolute paths are used as they are. Thread-safe: the sound worker resolves paths from its own thread.
class FileUtils {
public:
    /// The process-wide instance.
    static FileUtils& getInstance();

    /// Replaces the asset search path with one directory (searched first to last when several are added).
    void setSearchPath(const std::string& directory);
    /// Replaces the asset search path with these directories, searched in order.
    void setSearchPaths(const std::vector<std::string>& directories);
    /// Appends a directory to the asset search path.
    void addSearchPath(const std::string& directory);
    /// The asset search path, each entry ending in "/".
    std::vector<std::string> getSearchPaths() const;
    /// The default asset directory: the Resources/ folder next to the program or in one of its parent folders.
    static std::string defaultResourcesDirectory();

    /// The full path of an existing file: absolute names as they are, relative ones found on the search path;
    /// an empty string when nothing is found.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when the name resolves to an existing regular file.
    bool isFileExist(const std::string& filename) const;
    /// The bytes of a file (resolved like fullPathForFilename); empty when it can't be read.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    /// The file's contents as text; empty when it can't be read.
    std::string getStringFromFile(const std::string& filename) const;
    /// Writes bytes to a path (replacing the file); false when it can't be written.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;

    /// Sets the writable directory (created if missing), made absolute against the current directory; a trailing
    /// "/" is added.
    void setWritablePath(const std::string& directory);
    /// The writable directory, ending in "/"; created if missing. Defaults to $XDG_DATA_HOME/morvanlit/.
    std::string getWritablePath() const;

private:
    FileUtils();

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
