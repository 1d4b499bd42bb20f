#include "SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/ImageHeader.h"

namespace engine {

bool SdlImageCodec::decodePixels(const uint8_t* data, size_t size, const ImageHeader& header, int& width, int& height,
                                 std::vector<uint8_t>& rgba, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    // Straight to the loader of the format the header was read as: SDL_image left to itself would try every
    // format it knows, some of them without a header to read at all.
    SDL_Surface* loaded = header.format == ImageHeader::Format::Jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[rowBytes * static_cast<size_t>(y)],
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return width > 0 && height > 0;
}

bool SdlImageCodec::savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

// A failed decode leaves its error text with the thread, which SDL frees only for threads it started itself.
void SdlImageCodec::releaseThreadState() {
    SDL_TLSCleanup();
}

} // namespace engine
