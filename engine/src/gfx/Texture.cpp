/*
 * Holds a picture as four bytes per pixel and lets it be decoded away from the thread that asked
 * for it. createDecoding() gives a texture of known size whose pixels are still owed by a shared
 * Decoding; decode() fills that on whichever thread gets there first, and adoptDecoding() moves
 * the result into the texture or paints a checkerboard instead. Once the renderer has its handle
 * the pixels may be dropped, after which copyPixels() and isOpaqueAt() fall back on readAgain().
 */
#include "engine/Texture.h"

#include <condition_variable>
#include <mutex>

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"

namespace engine {

// Shared by a texture and the thread decoding for it, so either may let go first. The state only
// moves forward, from Waiting to Running to Done, under the mutex. At Done an empty error means
// the pixels are good.
struct Texture::Decoding {
    enum class State { Waiting, Running, Done };

    std::mutex mutex;
    std::condition_variable done;
    State state = State::Waiting;
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string error;
};

std::shared_ptr<Texture::Decoding> Texture::encoded(std::vector<uint8_t> bytes) {
    auto decoding = std::make_shared<Decoding>();
    decoding->bytes = std::move(bytes);
    return decoding;
}

void Texture::decode(Decoding& decoding) {
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> lock(decoding.mutex);
        // Whoever moves the state off Waiting owns the job. A later caller returns at once, even
        // while the picture is still Running, so a return from here does not mean that the pixels
        // are ready.
        if (decoding.state != Decoding::State::Waiting)
            return;
        decoding.state = Decoding::State::Running;
        bytes.swap(decoding.bytes);
    }
    // Straight from the codec, so the pixels are never copied on their way.
    const std::shared_ptr<ImageCodec> codec = ImageCodec::current();
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // Stands as the reason when the codec is never called: none installed, or no bytes.
    std::string error = codec ? "unreadable" : "no image codec installed";
    // The buffer must match the size exactly, 20000 bytes for a 100 by 50 picture, because later
    // code indexes it by width and height alone.
    const bool decoded = codec && !bytes.empty() &&
                         codec->decode(bytes.data(), bytes.size(), width, height, pixels, error) && width > 0 &&
                         height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // Swapping with an empty temporary frees the encoded bytes now; clear() would keep their
    // capacity.
    std::vector<uint8_t>().swap(bytes);
    std::lock_guard<std::mutex> lock(decoding.mutex);
    if (decoded) {
        decoding.width = width;
        decoding.height = height;
        decoding.pixels = std::move(pixels);
    } else {
        // An empty error reads as success in adoptDecoding(), so a failure has to leave some text.
        decoding.error = error.empty() ? "bad pixel data" : error;
    }
    decoding.state = Decoding::State::Done;
    decoding.done.notify_all();
}

Texture* Texture::createDecoding(const std::shared_ptr<Decoding>& decoding, const std::string& fullPath, int width,
                                 int height) {
    Texture* texture = decoding ? make(width, height, fullPath, Source::File) : nullptr;
    if (texture)
        texture->m_decoding = decoding;
    return texture;
}

// Never waits for a decoding under way: false means it is not Done yet, true that nothing is owed
// any more.
bool Texture::takeDecodedIfReady() const {
    if (!m_decoding)
        return true;
    {
        std::lock_guard<std::mutex> lock(m_decoding->mutex);
        if (m_decoding->state != Decoding::State::Done)
            return false;
    }
    // The lock above must be gone by now, since adoptDecoding() takes the same non-recursive
    // mutex.
    adoptDecoding();
    return true;
}

// Needs a pending m_decoding, which it uses unchecked and leaves empty. If another thread is
// already Running the job, decode() returns at once and the wait blocks until that thread is Done.
void Texture::adoptDecoding() const {
    // Nobody has begun it yet: this thread is as good as any, and better than waiting.
    decode(*m_decoding);
    std::unique_lock<std::mutex> lock(m_decoding->mutex);
    m_decoding->done.wait(lock, [this] { return m_decoding->state == Decoding::State::Done; });
    const bool sameSize = m_decoding->width == m_width && m_decoding->height == m_height;
    if (m_decoding->error.empty() && sameSize) {
        m_pixels = std::move(m_decoding->pixels);
    } else {
        // Laid out already at the size its header gave: the stand-in keeps that size.
        log(LogLevel::Warning,
            "texture: cannot decode \"" + m_path + "\" (" +
                (m_decoding->error.empty() ? "its size is not the one its header gives" : m_decoding->error) +
                "), showing a placeholder");
        fillCheckerboard(m_width, m_height, m_pixels);
        // From here on readAgain() repaints the checks instead of trying the file.
        m_source = Source::Placeholder;
    }
    // The mutex lives inside the Decoding, which reset() may destroy, so it has to be unlocked
    // first.
    lock.unlock();
    m_decoding.reset();
}

Texture* Texture::createWithImage(const Image& image, const std::string& path) {
    // Marked as Memory, so readAgain() refuses it: there is no file to go back to.
    Texture* texture = make(image.getWidth(), image.getHeight(), path, Source::Memory);
    if (texture)
        texture->m_pixels = image.getData();
    return texture;
}

Texture* Texture::createWithImageFile(const Image& image, const std::string& fullPath) {
    Texture* texture = createWithImage(image, fullPath);
    if (texture)
        texture->m_source = Source::File;
    return texture;
}

void Texture::fillCheckerboard(int width, int height, std::vector<uint8_t>& out) {
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Big checks, so a missing picture is obvious on screen at any size.
    constexpr int check = 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (9, 3) lies in check (1, 0), an odd sum, so it is black; (9, 9) lies in (1, 1)
            // and is magenta.
            const bool magenta = ((x / check) + (y / check)) % 2 == 0;
            uint8_t* p = &out[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
}

Texture* Texture::createPlaceholder(const std::string& path, int width, int height) {
    Texture* texture = make(width, height, path, Source::Placeholder);
    if (!texture)
        return nullptr;
    fillCheckerboard(width, height, texture->m_pixels);
    return texture;
}

// The factories above all end here, so none makes a texture without a positive size. The result is
// autoreleased: whoever keeps it must retain it, as the cache does in store().
Texture* Texture::make(int width, int height, const std::string& path, Source source) {
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* texture = new (std::nothrow) Texture();
    if (!texture)
        return nullptr;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_path = path;
    texture->m_source = source;
    texture->autorelease();
    return texture;
}

void Texture::setHandle(std::unique_ptr<TextureHandle> handle) const {
    takeDecoded();
    m_handle = std::move(handle);
    // The renderer has its copy; what can be read again need not stay in memory twice.
    if (m_handle && canReadAgain())
        std::vector<uint8_t>().swap(m_pixels);
}

// Rebuilds the pixels in out and leaves the texture as it is. On false, out is empty.
bool Texture::readAgain(std::vector<uint8_t>& out) const {
    out.clear();
    if (m_source == Source::Placeholder) {
        fillCheckerboard(m_width, m_height, out);
        return true;
    }
    if (m_source != Source::File)
        return false;
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(m_path);
    Image image;
    std::string error = "unreadable";
    if (bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size(), error)) {
        log(LogLevel::Warning, "texture: cannot read \"" + m_path + "\" again (" + error + ")");
        return false;
    }
    // A file replaced by a picture of another size is not this texture any more.
    if (image.getWidth() != m_width || image.getHeight() != m_height) {
        log(LogLevel::Warning, "texture: \"" + m_path + "\" changed size since it was loaded");
        return false;
    }
    out = image.getData();
    return true;
}

bool Texture::copyPixels(std::vector<uint8_t>& out) const {
    takeDecoded();
    if (!hasPixels())
        return readAgain(out);
    out = m_pixels;
    return true;
}

bool Texture::isOpaqueAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    takeDecoded();
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    if (hasPixels())
        return m_pixels[index * 4 + 3] > 0;
    if (m_opaqueMask.empty()) {
        // Rounds up to whole bytes: 10 pixels need 17 / 8 = 2. The mask is sized before the read
        // because a non-empty mask is what keeps later calls from reading the file again.
        const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
        // A picture that cannot be read again counts as transparent from then on (readAgain logged why).
        m_opaqueMask.assign((count + 7) / 8, 0);
        std::vector<uint8_t> rgba;
        if (!readAgain(rgba))
            return false;
        for (size_t i = 0; i < count; ++i) {
            if (rgba[i * 4 + 3] > 0)
                m_opaqueMask[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        }
    }
    // Pixel 10 is bit 2 of byte 1, the layout the loop above writes.
    return (m_opaqueMask[index / 8] >> (index % 8)) & 1u;
}

} // namespace engine
