#pragma once
// Small helpers for tests that need files: a temporary directory, captured log lines, generated PNGs.

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Log.h"

namespace harness {

/// A fresh directory under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory, ending in "/".
    const std::string& path() const { return m_path; }
    /// path() + name.
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

/// Collects every engine log line while it lives (and restores standard error after).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines logged so far.
    std::vector<std::string> lines() const;
    /// How many lines contain text.
    int count(const std::string& text) const;
};

/// Writes a PNG of width x height whose pixel (x, y) (row 0 at the top) is pixel(x, y); needs a running
/// harness (for the image codec). Creates missing parent directories.
bool writePng(const std::string& path, int width, int height, const std::function<engine::Color4B(int, int)>& pixel);

} // namespace harness
