// Every asset path written in the game's code is one the asset list knows, so the checks above cover it.
#include "AssetCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

using namespace assetcheck;

namespace {

bool isComment(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && (line.compare(first, 2, "//") == 0 || line.compare(first, 1, "*") == 0);
}

// True when the literal is listed, or, for a numbered family ("...%d.png"), when some number of it is.
bool known(const std::set<std::string>& listed, const std::string& literal) {
    const auto hole = literal.find("%d");
    if (hole == std::string::npos) {
        return listed.count(literal) > 0;
    }
    for (int n = 0; n <= 30; ++n) {
        const std::string path = literal.substr(0, hole) + std::to_string(n) + literal.substr(hole + 2);
        if (listed.count(path)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(GameCodePaths, EveryPathInTheCodeIsListed) {
    std::string error;
    const auto entries = readAssetList(error);
    ASSERT_TRUE(error.empty()) << error;
    std::set<std::string> listed;
    for (const auto& entry : entries) {
        listed.insert(entry.path);
    }
    const std::filesystem::path code = std::filesystem::path(MORVANLIT_SOURCE_DIR) / "Classes";
    // The game's code has a home by now: were it moved, this check would pass having read nothing.
    ASSERT_TRUE(std::filesystem::is_directory(code)) << "no game code at " << code;
    // Whole paths only: names the code builds from pieces are covered by the family entries.
    const std::regex literal(R"re("((?:images|sounds|fonts)/[^"]*\.(?:png|mp3|wav|ttf))")re");
    int seen = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(code)) {
        const auto ext = file.path().extension();
        if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h")) {
            continue;
        }
        std::ifstream in(file.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (isComment(line)) {
                continue;
            }
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                ++seen;
                const std::string path = (*it)[1];
                EXPECT_TRUE(known(listed, path))
                    << file.path().lexically_relative(code).string() << ":" << number << " names " << path
                    << ", which tests/assets/asset_paths.txt does not list";
            }
        }
    }
    EXPECT_GT(seen, 0) << "found no asset paths under " << code;
}
