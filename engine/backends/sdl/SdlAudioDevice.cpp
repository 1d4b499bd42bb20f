/*
 * Plays sound effects and music through SDL_mixer, loading each file on first use and keeping it
 * cached under its path. Preload and play share the same two lookup functions, so a preloaded file
 * starts without another load. Public calls do nothing or return false unless the constructor got
 * the mixer open. An effect is tied to its mixer channel by the id stored at play time, which is
 * how it is found again to be stopped.
 */
#include "SdlAudioDevice.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <thread>

namespace engine {

namespace {

constexpr int channelCount = 32;

// SDL keeps per-thread error text for every thread that calls it and frees it only for its own threads. The
// sound worker is ours, so it gives that storage back when it ends.
struct ThreadStorageCleanup {
    ~ThreadStorageCleanup() { SDL_TLSCleanup(); }
};

// The thread-local object is built on a thread's first call and destroyed when that thread exits;
// further calls on the same thread add nothing.
void cleanUpWhenThisThreadEnds() {
    thread_local ThreadStorageCleanup cleanup;
}

} // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogLevel::Warning, std::string("audio: no sound output (") + SDL_GetError() + "); playing silently");
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(LogLevel::Warning, std::string("audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
        // Undoes the steps that succeeded, in reverse, and leaves m_open false so the destructor
        // has nothing to release.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(channelCount);
    // One entry per mixer channel, so a channel number indexes the vector directly.
    m_channelIds.assign(channelCount, 0);
    // Set last, once the mixer and the channel table are both ready.
    m_open = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!m_open)
        return;
    // Playback stops before the sounds are freed, and the sounds are freed before the mixer that
    // loaded them closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks)
        Mix_FreeChunk(entry.second);
    for (auto& entry : m_music)
        Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0)
        SDL_Quit(); // the last part of SDL in use: let it free its own bookkeeping too
}

// The returned chunk belongs to m_chunks and stays valid until unloadEffect or the destructor. A
// failed load is not cached, so the next request tries the file and logs again.
Mix_Chunk* SdlAudioDevice::chunkFor(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it != m_chunks.end())
        return it->second;
    // Registered before loading, because the load itself can make SDL allocate error storage for
    // this thread.
    if (std::this_thread::get_id() != m_ownerThread)
        cleanUpWhenThisThreadEnds();
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        log(LogLevel::Warning, "audio: cannot load effect " + file + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    m_chunks[file] = chunk;
    return chunk;
}

// Works like chunkFor, except that loaded music stays cached until the destructor.
Mix_Music* SdlAudioDevice::musicFor(const std::string& file) {
    auto it = m_music.find(file);
    if (it != m_music.end())
        return it->second;
    if (std::this_thread::get_id() != m_ownerThread)
        cleanUpWhenThisThreadEnds();
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        log(LogLevel::Warning, "audio: cannot load music " + file + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    m_music[file] = music;
    return music;
}

bool SdlAudioDevice::preloadEffect(const std::string&, const std::string& file) {
    return m_open && chunkFor(file) != nullptr;
}

void SdlAudioDevice::unloadEffect(const std::string&, const std::string& file) {
    if (!m_open)
        return;
    auto it = m_chunks.find(file);
    if (it == m_chunks.end())
        return;
    // Channels holding this chunk are halted before its memory goes. Unloading a file that was
    // never loaded is a no-op.
    for (int channel = 0; channel < channelCount; ++channel) {
        if (Mix_GetChunk(channel) == it->second)
            Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

bool SdlAudioDevice::playEffect(unsigned id, const std::string&, const std::string& file, bool loop, float, float pan,
                                float gain) {
    if (!m_open)
        return false;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk)
        return false;
    // The first -1 asks for any free channel. The last argument counts repeats, so 0 plays once;
    // Mix_PlayMusic below counts plays, so there once is 1.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= channelCount)
        return false; // every channel busy: the effect is dropped
    m_channelIds[channel] = id;
    // Volume and panning belong to the channel, so both are set on each start to replace what the
    // previous effect left. A gain of 0.5 gives volume 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0.5 gives left 127 and right 255, -1 gives left 255 and
    // right 0, and 0 leaves both at 255.
    auto left = static_cast<Uint8>(255 * (p > 0 ? 1 - p : 1));
    auto right = static_cast<Uint8>(255 * (p < 0 ? 1 + p : 1));
    Mix_SetPanning(channel, left, right);
    return true;
}

void SdlAudioDevice::stopEffect(unsigned id) {
    if (!m_open)
        return;
    for (int channel = 0; channel < channelCount; ++channel) {
        // A channel that has moved on to a later effect keeps playing that one.
        if (m_channelIds[channel] == id && Mix_Playing(channel))
            Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::stopAllEffects() {
    if (m_open)
        Mix_HaltChannel(-1);
}

void SdlAudioDevice::pauseAllEffects() {
    if (m_open)
        Mix_Pause(-1);
}

void SdlAudioDevice::resumeAllEffects() {
    if (m_open)
        Mix_Resume(-1);
}

bool SdlAudioDevice::preloadMusic(const std::string&, const std::string& file) {
    return m_open && musicFor(file) != nullptr;
}

bool SdlAudioDevice::playMusic(const std::string&, const std::string& file, bool loop) {
    if (!m_open)
        return false;
    Mix_Music* music = musicFor(file);
    if (!music) {
        Mix_HaltMusic(); // the new track replaces the old one even when it cannot be heard
        return false;
    }
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlAudioDevice::stopMusic() {
    if (m_open)
        Mix_HaltMusic();
}

void SdlAudioDevice::pauseMusic() {
    if (m_open)
        Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
    if (m_open)
        Mix_ResumeMusic();
}

bool SdlAudioDevice::isMusicPlaying() {
    // SDL_mixer counts paused music as playing, so this stays true between pauseMusic and
    // resumeMusic.
    return m_open && Mix_PlayingMusic() != 0;
}

} // namespace engine
