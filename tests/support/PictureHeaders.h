#pragma once
// Pictures as a hostile or careless server could send them, by what their headers claim: PNG and JPEG at the
// longest side the game takes and one pixel over it, sizes no phone could hold, headers cut off or malformed, and
// formats whose headers the game does not read. The bytes are made here, so no test needs a real picture of
// 60000 x 60000; a codec that only makes up pixels of the header's size tells whether anything reached it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ImageCodec.h"

namespace harness {

/// A PNG whose every chunk is whole and checksummed (header, one data chunk, end) and whose header gives
/// width x height; its data chunk holds no real pixels.
std::string pngClaiming(uint32_t width, uint32_t height);
/// A baseline JPEG whose frame header gives width x height, after a JFIF segment, an embedded thumbnail's frame
/// header of 60000 x 60000 inside an APP1 segment (skipped by its length), and fill bytes before the frame header.
std::string jpegClaiming(uint32_t width, uint32_t height, uint8_t frameMarker = 0xC0);

/// A real JPEG of width x height in one colour, made by the JPEG encoder the backend's image library carries;
/// empty when it has none. Needs a running harness.
std::string realJpeg(int width, int height, engine::Color4B colour);

/// One header case: what the bytes are and what reading their header gives.
struct PictureHeaderCase {
    const char* name;
    std::string bytes;
    bool accepted;
    int width;       // when accepted
    int height;      // when accepted
    const char* why; // when refused: text the reason contains
};

/// A case is named by its name alone in a test's report.
inline void PrintTo(const PictureHeaderCase& c, std::ostream* os) {
    *os << c.name;
}

/// Every case, accepted and refused.
const std::vector<PictureHeaderCase>& pictureHeaderCases();

/// Stands in for the installed codec while it lives: it decodes nothing, but gives pixels of the size the header
/// gave, one colour, and counts how often it was asked; saving goes to the codec it replaced.
class MadeUpPixels : public engine::ImageCodec {
public:
    MadeUpPixels();
    ~MadeUpPixels() override;
    MadeUpPixels(const MadeUpPixels&) = delete;
    MadeUpPixels& operator=(const MadeUpPixels&) = delete;

    /// Installs a new one, remembering the one it replaces; the destructor of the returned holder puts that back.
    static std::shared_ptr<MadeUpPixels> install();

    /// How many pictures reached the decoder.
    int decoded() const;
    /// How many times these very bytes reached the decoder.
    int decodedOf(const std::string& bytes) const;
    /// From now on the pixels come out this many columns wider than the header says.
    void widenBy(int columns) { m_widen = columns; }

    bool savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) override;

protected:
    bool decodePixels(const uint8_t* data, size_t size, const engine::ImageHeader& header, int& width, int& height,
                      std::vector<uint8_t>& rgba, std::string& error) override;

private:
    std::shared_ptr<engine::ImageCodec> m_replaced;
    // Pictures decode on several threads at once.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
    std::atomic<int> m_widen{0};
};

} // namespace harness
