/*
 * Gives tests a temporary directory, a record of log lines and a way to write generated PNGs. The
 * directory lives as long as its object, while captured lines sit in one file-wide list behind a
 * mutex, so every LogCapture reads and clears the same list.
 */
#include "TestFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/Image.h"

namespace fs = std::filesystem;

namespace harness {

TempDir::TempDir() {
    // mkdtemp rewrites the X characters in place, so it needs a writable buffer. On failure the
    // path stays empty.
    std::string pattern = (fs::temp_directory_path() / "morvanlit-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_path = std::string(made) + "/";
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}

namespace {
std::mutex g_linesMutex;
std::vector<std::string> g_lines;
} // namespace

LogCapture::LogCapture() {
    {
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.clear();
    }
    engine::setLogSink([](engine::LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(g_linesMutex);
        g_lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(g_linesMutex);
    return g_lines;
}

int LogCapture::count(const std::string& text) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding text twice adds one.
    for (const std::string& line : lines())
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

bool writePng(const std::string& path, int width, int height, const std::function<engine::Color4B(int, int)>& pixel) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            // Rows are packed with 4 bytes a pixel: at width 3, pixel (1, 2) starts at (2 * 3 + 1)
            // * 4 = 28.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    engine::Image image;
    return image.initWithRawData(width, height, std::move(rgba)) && image.saveToFile(path);
}

} // namespace harness
