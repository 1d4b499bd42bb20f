// The list of every asset the game loads (tests/assets/asset_paths.txt), and where the build put them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace assetcheck {

/// One line of the asset list: how the game loads the file, and its path under Resources/.
struct AssetEntry {
    std::string kind;
    std::string path;
};

/// The build tree's Resources directory, with a trailing slash.
inline std::string resourcesDir() {
    std::string dir = MORVANLIT_RESOURCES_DIR;
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    return dir;
}

/// The full path of an asset under Resources/.
inline std::string resourcePath(const std::string& path) {
    return resourcesDir() + path;
}

/// Reads the asset list; an unreadable or malformed list yields an empty vector and a message in error.
inline std::vector<AssetEntry> readAssetList(std::string& error) {
    std::vector<AssetEntry> entries;
    const std::string file = std::string(MORVANLIT_SOURCE_DIR) + "/tests/assets/asset_paths.txt";
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return {};
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        AssetEntry entry;
        words >> entry.kind >> entry.path;
        if (entry.path.empty() ||
            (entry.kind != "image" && entry.kind != "music" && entry.kind != "effect" && entry.kind != "font")) {
            error = file + ":" + std::to_string(number) + ": expected 'KIND PATH', got '" + line + "'";
            return {};
        }
        entries.push_back(entry);
    }
    return entries;
}

/// The paths of one kind.
inline std::vector<std::string> pathsOfKind(const std::vector<AssetEntry>& entries, const std::string& kind) {
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        if (entry.kind == kind) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

} // namespace assetcheck
