/*
 * Finds files by name along an ordered list of search directories, reads and writes them whole,
 * and provides a directory for saved files. Lookups go through fullPathForFilename, where an empty
 * string means not found. The mutex guards the search list and the writable path; file access
 * happens after it is released.
 */
#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// An empty directory stays empty, so joining it with "a.png" gives a relative name and not
// "/a.png".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path) {
    // The error code keeps a missing or unreadable path from throwing; it counts as no file.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// "/home/u/.local/share/morvanlit/".
std::string defaultWritableDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return withSlash(std::string(xdg) + "/morvanlit");
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/morvanlit");
    return withSlash((fs::temp_directory_path() / "morvanlit").string());
}

void createDirectory(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        log(LogLevel::Warning, "cannot create the writable directory " + dir + ": " + ec.message());
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    const std::string resources = defaultResourcesDirectory();
    if (!resources.empty())
        m_searchPaths.push_back(resources);
}

std::string FileUtils::defaultResourcesDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's directory to the root: for /opt/game/bin/app it tries
        // /opt/game/bin, /opt/game, /opt and then /, and the nearest Resources wins.
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "Resources", ec))
                return withSlash((dir / "Resources").string());
            // The parent of the root is the root itself, so without this the loop would not end.
            if (dir == dir.root_path())
                break;
        }
    }
    if (fs::is_directory("Resources", ec))
        return withSlash(fs::absolute("Resources", ec).string());
    return {};
}

void FileUtils::setSearchPath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces the whole list, the default resources directory included.
    m_searchPaths.assign(1, withSlash(directory));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& directories) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& dir : directories)
        m_searchPaths.push_back(withSlash(dir));
}

void FileUtils::addSearchPath(const std::string& directory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.push_back(withSlash(directory));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return {};
    // Absolute names bypass the search list, which is how files under the writable path are found
    // again.
    if (filename.front() == '/')
        return isRegularFile(filename) ? filename : std::string();
    // Works on a copy of the list, so the disk is checked without holding the mutex. Earlier
    // directories win when several have the file.
    for (const std::string& dir : getSearchPaths()) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// A missing, unreadable or empty file gives the same empty result; isFileExist tells a missing one
// apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<uint8_t> data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushed before the answer, so a write that fails only when buffered bytes reach the disk
    // still returns false.
    return static_cast<bool>(out.flush());
}

void FileUtils::setWritablePath(const std::string& directory) {
    // Kept absolute: a relative one would be looked up on the asset search path like any asset name, and files
    // saved there could never be found again.
    std::error_code ec;
    // An empty directory is stored as empty, which makes getWritablePath use the default again.
    const fs::path absolute = directory.empty() ? fs::path() : fs::absolute(directory, ec);
    const std::string dir = withSlash(ec ? directory : absolute.string());
    createDirectory(dir);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = dir;
}

std::string FileUtils::getWritablePath() const {
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dir = m_writablePath.empty() ? defaultWritableDirectory() : m_writablePath;
    }
    std::error_code ec;
    // Checked on each call, so a directory deleted in the meantime is created again. A failure is
    // only logged, and the path is returned all the same.
    if (!fs::is_directory(dir, ec))
        createDirectory(dir);
    return dir;
}

} // namespace engine
