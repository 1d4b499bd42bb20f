#pragma once
// Image decoding and PNG saving with SDL_image.

#include "engine/ImageCodec.h"

namespace engine {

/// Decodes PNG and JPEG with SDL_image and saves PNG; needs SDL_image initialised (the backends do it).
class SdlImageCodec : public ImageCodec {
public:
    /// Saves with IMG_SavePNG.
    bool savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) override;
    /// Frees what SDL keeps for the calling thread (its error text).
    void releaseThreadState() override;

protected:
    /// Decodes with the loader of the format the header named, converted to RGBA8.
    bool decodePixels(const uint8_t* data, size_t size, const ImageHeader& header, int& width, int& height,
                      std::vector<uint8_t>& rgba, std::string& error) override;
};

} // namespace engine
