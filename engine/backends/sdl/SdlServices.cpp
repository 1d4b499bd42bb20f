/*
 * Starts SDL video and SDL_image, then installs the image codec and font rasterizer; destruction
 * withdraws both before the libraries shut down.
 */
#include "SdlServices.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "SdlFontRasterizer.h"
#include "SdlImageCodec.h"
#include "engine/Log.h"

namespace engine {

SdlServices::SdlServices(bool headless) {
    // SDL picks its driver during video start, so the hint must come first.
    if (headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(LogLevel::Error, std::string("sdl: cannot start video: ") + SDL_GetError());
        return;
    }
    m_ready = true;
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    // If only PNG loads, the JPG bit is missing: this warns, but start-up continues.
    if ((IMG_Init(wanted) & wanted) != wanted)
        log(LogLevel::Warning, std::string("sdl: SDL_image: ") + IMG_GetError());
    ImageCodec::install(std::make_shared<SdlImageCodec>());
    FontRasterizer::install(std::make_shared<SdlFontRasterizer>());
}

SdlServices::~SdlServices() {
    FontRasterizer::install(nullptr);
    ImageCodec::install(nullptr);
    // Subsystem starts are counted, so a failed one must not be matched by a quit.
    if (!m_ready)
        return;
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace engine
