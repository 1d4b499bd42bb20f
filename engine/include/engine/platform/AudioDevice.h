#pragma once
// What the audio engine needs from a sound output: the SDL_mixer device on the desktop, a recorder headless.

#include <string>

namespace engine {

/// A sound output driven by the AudioEngine, which serialises every call (implementations need no lock of
/// their own for the engine's sake). `asset` is the path the game names; `file` is where it lies on disk.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Loads an effect so its first play starts at once; false if it cannot be loaded.
    virtual bool preloadEffect(const std::string& asset, const std::string& file) = 0;
    /// Frees a loaded effect, stopping it where it plays.
    virtual void unloadEffect(const std::string& asset, const std::string& file) = 0;
    /// Starts an effect under the engine's id; false if it cannot play.
    virtual bool playEffect(unsigned id, const std::string& asset, const std::string& file, bool loop, float pitch,
                            float pan, float gain) = 0;
    /// Stops the effect with that id; ids unknown or already finished are ignored.
    virtual void stopEffect(unsigned id) = 0;
    /// Stops every effect.
    virtual void stopAllEffects() = 0;
    /// Pauses every playing effect.
    virtual void pauseAllEffects() = 0;
    /// Resumes every paused effect.
    virtual void resumeAllEffects() = 0;

    /// Loads a music track so it starts at once; false if it cannot be loaded.
    virtual bool preloadMusic(const std::string& asset, const std::string& file) = 0;
    /// Starts a track on the one music channel, replacing the current one; false if it cannot play.
    virtual bool playMusic(const std::string& asset, const std::string& file, bool loop) = 0;
    /// Stops the music; loaded tracks stay loaded.
    virtual void stopMusic() = 0;
    /// Pauses the music.
    virtual void pauseMusic() = 0;
    /// Resumes paused music.
    virtual void resumeMusic() = 0;
    /// True while a track is sounding (or paused); false once stopped or once a track played once has ended.
    virtual bool isMusicPlaying() = 0;
};

} // namespace engine
