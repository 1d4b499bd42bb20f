/*
 * Builds autoreleased textures held as pixel bytes in memory, either from a decoded image or as a
 * magenta and black checkerboard marked as a placeholder. Both creators return null for a size
 * that is not positive, so a caller that wants to keep the result must check and retain it.
 */
#include "engine/Texture.h"

#include "engine/Image.h"

namespace engine {

Texture* Texture::createWithImage(const Image& image, const std::string& path) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) return nullptr;
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->m_width = image.getWidth();
    texture->m_height = image.getHeight();
    texture->m_pixels = image.getData();
    texture->m_path = path;
    texture->autorelease();
    return texture;
}

Texture* Texture::createPlaceholder(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->m_width = width;
    texture->m_height = height;
    // Widened before multiplying, so a large size does not overflow int.
    texture->m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Big checks, so a missing picture is obvious on screen at any size.
    constexpr int check = 8;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (8, 0) gives 1 + 0, odd, so black; pixel (8, 8) gives 1 + 1, even, so magenta.
            const bool magenta = ((x / check) + (y / check)) % 2 == 0;
            uint8_t* p = &texture->m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    }
    texture->m_path = path;
    texture->m_placeholder = true;
    texture->autorelease();
    return texture;
}

} // namespace engine
