#pragma once
// What both SDL backends start with: SDL's video subsystem, SDL_image, and the engine's codec and fonts.

namespace engine {

/// Initialises SDL video (the dummy driver when headless), SDL_image and SDL_ttf, and installs the SDL image
/// codec and font rasterizer; undoes it all on destruction.
class SdlServices {
public:
    /// Starts the services; headless selects the dummy video driver (no window, no display needed).
    explicit SdlServices(bool headless);
    ~SdlServices();
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    /// True when SDL started.
    bool isReady() const { return m_ready; }

private:
    bool m_ready = false;
};

} // namespace engine
