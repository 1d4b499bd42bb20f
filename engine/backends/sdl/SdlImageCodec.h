#pragma once
// Image decoding and PNG saving with SDL_image.

#include "engine/ImageCodec.h"

namespace engine {

/// Decodes PNG and JPEG with SDL_image and saves PNG; needs SDL_image initialised (the backends do it).
class SdlImageCodec : public ImageCodec {
public:
    /// Decodes with IMG_Load_RW, converted to RGBA8.
    bool decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error) override;
    /// Saves with IMG_SavePNG.
    bool savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) override;
    /// Frees what SDL keeps for the calling thread (its error text).
    void releaseThreadState() override;
};

} // namespace engine
