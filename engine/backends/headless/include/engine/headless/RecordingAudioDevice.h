#pragma once
// The headless sound output: plays nothing, remembers everything, keeps time on the virtual clock.

#include "engine/platform/AudioDevice.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// An AudioDevice that records what the game asks for, for tests and the headless trace. A track or effect
/// played once lasts its file's real length (MP3 frames or WAV data; 0 when the file cannot be read) on the
/// virtual clock that advance() moves, or until endMusic(). Safe to read from any thread.
class RecordingAudioDevice : public AudioDevice {
public:
    /// One effect start, as asked for.
    struct PlayedEffect {
        unsigned id;
        std::string asset;
        bool loop;
        float pitch;
        float pan;
        float gain;
    };

    /// Length in seconds of an MP3 or WAV file, or a negative value when it cannot be read.
    static double soundDuration(const std::string& file);

    /// Receives every event line as it happens ("music play PATH loop", "music stop", "effect PATH", ...).
    void setEventListener(std::function<void(const std::string&)> listener);
    /// Moves the virtual clock on: tracks and effects played once end when their length has passed.
    void advance(double seconds);
    /// Ends the current track as if it had played to its end.
    void endMusic();

    /// The track on the music channel ("" when none is playing or paused).
    std::string currentTrack() const;
    /// Whether the current track loops.
    bool isMusicLooping() const;
    /// Whether the music is paused.
    bool isMusicPaused() const;
    /// Every effect started, in order.
    std::vector<PlayedEffect> playedEffects() const;
    /// Whether the effect with that id is still sounding (or paused).
    bool isEffectActive(unsigned id) const;
    /// Effects preloaded, in call order.
    std::vector<std::string> preloadedEffects() const;
    /// Tracks preloaded, in call order.
    std::vector<std::string> preloadedMusic() const;
    /// Every event line so far, in order.
    std::vector<std::string> events() const;
    /// Forgets the recorded history (not the current state).
    void clearHistory();

    bool preloadEffect(const std::string& asset, const std::string& file) override;
    void unloadEffect(const std::string& asset, const std::string& file) override;
    bool playEffect(unsigned id, const std::string& asset, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool preloadMusic(const std::string& asset, const std::string& file) override;
    bool playMusic(const std::string& asset, const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override;

private:
    /// A sound on the virtual clock.
    struct Voice {
        std::string asset;
        bool loop = false;
        bool paused = false;
        double remaining = 0;
    };

    void record(const std::string& line);
    double durationOf(const std::string& file);

    mutable std::mutex m_mutex;
    std::function<void(const std::string&)> m_listener;
    std::vector<std::string> m_events;
    std::vector<PlayedEffect> m_played;
    std::vector<std::string> m_preloadedEffects;
    std::vector<std::string> m_preloadedMusic;
    std::map<unsigned, Voice> m_effects;
    std::map<std::string, double> m_durations;
    bool m_musicOn = false;
    Voice m_music;
};

} // namespace engine
