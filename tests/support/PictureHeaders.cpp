/*
 * Builds PNG and JPEG byte strings whose headers claim any size wanted, and pairs them with the
 * outcome expected from reading those headers. Small writers add big-endian numbers, chunks and
 * segments; pngClaiming() and jpegClaiming() assemble them into files, and pictureHeaderCases()
 * varies, cuts and patches the results. MadeUpPixels replaces the current image codec for as long
 * as a test holds it: it records the bytes it is given and fills in pixels from the header's size,
 * so the claimed files need no real picture data.
 */
#include "PictureHeaders.h"

#include <algorithm>
#include <array>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/ImageHeader.h"

namespace harness {

namespace {

void put32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Keeps only the low 16 bits, so a JPEG side must not exceed 65535. 4097 is written as 0x10 0x01.
void put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// The CRC-32 that PNG uses, taken a byte at a time. The table is built once, on the first call;
// each entry is its index after eight shift steps, so entry 128 reaches 1 after seven shifts and
// becomes 0xEDB88320 on the eighth.
uint32_t crcOf(const std::string& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers the type and the data. type must
// have at least four characters. An empty chunk such as IEND still gets a length of 0 and a
// checksum.
void putChunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, crcOf(typed));
}

void putSegment(std::string& out, uint8_t marker, const std::string& data) {
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(marker));
    // A JPEG segment's length includes its own two bytes but not the marker: 14 bytes of data are
    // written with length 16.
    put16(out, static_cast<uint32_t>(data.size() + 2));
    out += data;
}

// Precision, height, width, then three components of three bytes each.
std::string frameHeader(uint32_t width, uint32_t height) {
    std::string frame(1, '\x08');
    put16(frame, height);
    put16(frame, width);
    // The explicit length is needed because the literal contains a zero byte, which would
    // otherwise end the string early. The whole header comes to 15 bytes.
    frame += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return frame;
}

// keep must not exceed the size, or resize() would append zero bytes instead of cutting.
std::string withoutTail(std::string bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

} // namespace

std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    putChunk(out, "IHDR", header);
    // The same few bytes whatever size is claimed, so a file claiming 60000 a side stays tiny.
    putChunk(out, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    putChunk(out, "IEND", "");
    return out;
}

std::string jpegClaiming(uint32_t width, uint32_t height, uint8_t frameMarker) {
    std::string out("\xFF\xD8", 2);
    putSegment(out, 0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    // A thumbnail's own frame header, inside a segment the reader must step over whole.
    std::string thumbnail("Exif\0\0", 6);
    thumbnail += std::string("\xFF\xC0", 2);
    put16(thumbnail, 17);
    // These sides are over the limit, so a reader that looked inside this segment would refuse
    // even the small pictures that should pass.
    thumbnail += frameHeader(60000, 60000);
    putSegment(out, 0xE1, thumbnail);
    // Written by hand because putSegment() puts exactly one 0xFF before the marker.
    out += std::string("\xFF\xFF\xFF", 3); // fill bytes, then the frame header's marker
    out.push_back(static_cast<char>(frameMarker));
    const std::string frame = frameHeader(width, height);
    put16(out, static_cast<uint32_t>(frame.size() + 2));
    out += frame;
    putSegment(out, 0xDA, std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10));
    out += std::string("\x12\x34\xFF\x00\x56", 5); // scan data, with a stuffed byte
    out += std::string("\xFF\xD9", 2);
    return out;
}

// Encodes a plain one-colour picture in memory; a failure at any stage gives an empty string.
std::string realJpeg(int width, int height, engine::Color4B colour) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    // Four bytes a pixel plus 64 KiB for headers and tables, since the memory stream cannot grow:
    // 8 x 6 gets 65728 bytes.
    std::vector<char> buffer(64 * 1024 + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after out keeps the stream open, so that its position can still be read as the file's
    // length.
    const bool saved = out && IMG_SaveJPG_RW(surface, out, 0, 95) == 0;
    const Sint64 size = saved ? SDL_RWtell(out) : 0;
    if (out)
        SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return size > 0 ? std::string(buffer.data(), static_cast<size_t>(size)) : std::string();
}

// The table is built on the first call and shared afterwards. The expected messages spell out 4096
// and 4097, so they must change along with ImageHeader::maxSide.
const std::vector<PictureHeaderCase>& pictureHeaderCases() {
    const int limit = engine::ImageHeader::maxSide;
    const uint32_t over = static_cast<uint32_t>(limit) + 1;
    static const std::vector<PictureHeaderCase> cases = [&] {
        const std::string jpeg = jpegClaiming(8, 6);
        // Three 0xFF bytes before the marker single out the real frame header; the thumbnail's has
        // just one.
        const size_t frameAt = jpeg.find(std::string("\xFF\xFF\xFF\xC0", 4));
        std::string scanFirst("\xFF\xD8", 2);
        putSegment(scanFirst, 0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
        std::string noHeight = jpegClaiming(8, 6);
        // Fill bytes, marker, length, precision: then the height, 0 in a file that gives it after its first scan.
        noHeight[frameAt + 7] = 0;
        // Counting from frameAt, the marker is byte 3, the length 4 and 5, the precision 6 and the
        // height 7 and 8. Cutting at frameAt + 9 therefore leaves the height but no width.
        noHeight[frameAt + 8] = 0;
        std::string gif("GIF89a", 6);
        gif += std::string("\x08\x00\x06\x00\x80\x00\x00", 7);
        std::string webp("RIFF\x1a\x00\x00\x00WEBPVP8 ", 16);
        // The other cuts are placed too. 20 bytes of PNG are the signature, the chunk's length and
        // type, and the width, without the height; 30 bytes of JPEG end six bytes into the
        // thumbnail segment's data.
        return std::vector<PictureHeaderCase>{
            {"png_wide_at_the_limit", pngClaiming(over - 1, 3), true, limit, 3, nullptr},
            {"png_tall_at_the_limit", pngClaiming(3, over - 1), true, 3, limit, nullptr},
            {"png_one_pixel_too_wide", pngClaiming(over, 3), false, 0, 0, "4097 x 3 pixels, over the 4096 a side"},
            {"png_one_pixel_too_tall", pngClaiming(3, over), false, 0, 0, "3 x 4097 pixels, over the 4096 a side"},
            {"png_claiming_60000_a_side", pngClaiming(60000, 60000), false, 0, 0, "60000 x 60000 pixels"},
            {"png_claiming_the_largest_side_it_can", pngClaiming(0xFFFFFFFFu, 1), false, 0, 0, "over the 4096"},
            {"png_of_no_width", pngClaiming(0, 3), false, 0, 0, "no size"},
            {"png_cut_off_in_its_header", pngClaiming(8, 6).substr(0, 20), false, 0, 0, "cut off"},
            {"png_signature_alone", pngClaiming(8, 6).substr(0, 5), false, 0, 0, "cut off"},
            {"jpeg_wide_at_the_limit", jpegClaiming(over - 1, 3), true, limit, 3, nullptr},
            {"jpeg_tall_at_the_limit", jpegClaiming(3, over - 1), true, 3, limit, nullptr},
            {"jpeg_progressive", jpegClaiming(8, 6, 0xC2), true, 8, 6, nullptr},
            {"jpeg_one_pixel_too_wide", jpegClaiming(over, 3), false, 0, 0, "4097 x 3 pixels, over the 4096"},
            {"jpeg_one_pixel_too_tall", jpegClaiming(3, over), false, 0, 0, "3 x 4097 pixels, over the 4096"},
            {"jpeg_claiming_60000_a_side", jpegClaiming(60000, 60000), false, 0, 0, "60000 x 60000 pixels"},
            {"jpeg_progressive_too_wide", jpegClaiming(over, 3, 0xC2), false, 0, 0, "over the 4096"},
            {"jpeg_height_given_after_the_scan", noHeight, false, 0, 0, "no size"},
            {"jpeg_cut_off_in_a_segment", withoutTail(jpeg, 30), false, 0, 0, "cut off"},
            {"jpeg_cut_off_in_its_frame_header", withoutTail(jpeg, frameAt + 9), false, 0, 0, "cut off"},
            {"jpeg_cut_off_after_a_fill_byte", withoutTail(jpeg, frameAt + 2), false, 0, 0, "cut off"},
            {"jpeg_scan_before_any_frame_header", scanFirst, false, 0, 0, "malformed"},
            {"jpeg_start_alone", std::string("\xFF\xD8", 2), false, 0, 0, "cut off"},
            {"gif", gif, false, 0, 0, "not a PNG or JPEG"},
            {"bmp", std::string("BM\x46\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14), false, 0, 0,
             "not a PNG or JPEG"},
            {"webp", webp, false, 0, 0, "not a PNG or JPEG"},
            {"tga_which_has_no_signature", std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x08\x00", 14),
             false, 0, 0, "not a PNG or JPEG"},
            {"text", "<html>not a picture</html>", false, 0, 0, "not a PNG or JPEG"},
        };
    }();
    return cases;
}

// Remembers the current codec, so the object must be created before it is installed itself.
MadeUpPixels::MadeUpPixels() : m_replaced(engine::ImageCodec::current()) {}

MadeUpPixels::~MadeUpPixels() = default;

// The caller must keep the returned pointer: dropping it puts the old codec back at once.
std::shared_ptr<MadeUpPixels> MadeUpPixels::install() {
    auto codec = std::make_shared<MadeUpPixels>();
    engine::ImageCodec::install(codec);
    // The holder puts the replaced codec back when the test lets go of it.
    return std::shared_ptr<MadeUpPixels>(codec.get(), [codec](MadeUpPixels*) mutable {
        // The captured codec keeps the object alive up to here. It is let go only after
        // m_replaced, which lives inside it, has been installed again.
        engine::ImageCodec::install(codec->m_replaced);
        codec.reset();
    });
}

// Saving is passed on to the replaced codec, so PNG files written during a test hold the caller's
// pixels.
bool MadeUpPixels::savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    if (!m_replaced) {
        error = "no codec to save with";
        return false;
    }
    return m_replaced->savePng(path, width, height, rgba, error);
}

int MadeUpPixels::decoded() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_seen.size());
}

// Compares whole files, so the same bytes decoded twice count as two.
int MadeUpPixels::decodedOf(const std::string& bytes) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count(m_seen.begin(), m_seen.end(), bytes));
}

bool MadeUpPixels::decodePixels(const uint8_t* data, size_t size, const engine::ImageHeader& header, int& width,
                                int& height, std::vector<uint8_t>& rgba, std::string&) {
    {
        // The lock covers just the record shared with the counting methods, not the filling of a
        // possibly large buffer below.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.emplace_back(reinterpret_cast<const char*>(data), size);
    }
    // m_widen makes the result differ from the header: a header of 8 x 6 with m_widen at 2 gives
    // 10 x 6 and 240 bytes, each of them 0xC0, alpha included.
    width = header.width + m_widen.load();
    height = header.height;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0xC0);
    return true;
}

} // namespace harness
