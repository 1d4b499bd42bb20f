#pragma once
// The desktop sound output through SDL_mixer.

#include "engine/platform/AudioDevice.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// An AudioDevice on SDL_mixer: one mixer channel per effect, MP3 and WAV decoded by SDL_mixer. Without a
/// usable sound card it logs once and stays silent (music then never reports playing). Pitch is not supported
/// by the mixer and is ignored; pan and gain are applied per channel.
class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the mixer (44.1 kHz stereo).
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// True when the mixer opened and sound is heard.
    bool isOpen() const { return m_open; }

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
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);

    bool m_open = false;
    std::thread::id m_ownerThread = std::this_thread::get_id();
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_music;
    std::vector<unsigned> m_channelIds; // the effect id last started on each channel
};

} // namespace engine
