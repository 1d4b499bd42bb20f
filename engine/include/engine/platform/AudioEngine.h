#pragma once
// Sound effects and the one music channel, safe to call from the sound worker as well as the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AudioDevice;

/// The game's audio: effects with ids and one music channel over an AudioDevice. Every call takes one lock, so
/// the sound worker may preload and stop while the main thread plays. Before init (or without a device) every
/// call does nothing and play returns 0.
class AudioEngine {
public:
    /// Maps an asset path such as "sounds/sound_bus.mp3" to the file to load.
    using PathResolver = std::function<std::string(const std::string&)>;

    /// The process-wide engine.
    static AudioEngine* getInstance();

    /// Starts output through device, with resolver (an empty one uses asset paths as they are).
    void init(std::shared_ptr<AudioDevice> device, PathResolver resolver);
    /// Stops everything and lets go of the device.
    void end();
    /// The device in use (null before init).
    std::shared_ptr<AudioDevice> getDevice() const;

    /// Plays an effect; returns its id (from 1 upwards), or 0 when it cannot play.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    /// Stops one effect; 0 and ids unknown or finished do nothing.
    void stopEffect(unsigned id);
    /// Stops every effect.
    void stopAllEffects();
    /// Pauses every effect.
    void pauseAllEffects();
    /// Resumes every paused effect.
    void resumeAllEffects();
    /// Loads an effect so that its first play starts without delay.
    void preloadEffect(const std::string& path);
    /// Frees a loaded effect.
    void unloadEffect(const std::string& path);

    /// Starts a track, replacing the current one; loop false plays it once.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// Stops the music without freeing the track.
    void stopBackgroundMusic();
    /// Pauses the music.
    void pauseBackgroundMusic();
    /// Resumes the music.
    void resumeBackgroundMusic();
    /// True while a track plays, including a track played once that has not yet ended.
    bool isBackgroundMusicPlaying();
    /// Loads a track so that it starts without delay.
    void preloadBackgroundMusic(const std::string& path);

private:
    AudioEngine() = default;
    std::string resolve(const std::string& path) const;

    mutable std::mutex m_mutex;
    std::shared_ptr<AudioDevice> m_device;
    PathResolver m_resolver;
    unsigned m_nextId = 1;
};

} // namespace engine
